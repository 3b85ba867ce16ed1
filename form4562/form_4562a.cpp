#include "form4562/form_4562a.h"

#include <array>
#include <string>
#include <string_view>

#include "form4562/schedule_pages.h"
#include "form4562/section179_line.h"

namespace tx::form4562 {

namespace {

// Line 1 shows up to this many assets; more go on an attachment.
constexpr long kRowsOnForm = 5;

struct ClassRow {
  int slot;
  std::string_view label;
  std::string_view period;
};

constexpr std::array<ClassRow, 8> kClassRows{{
    {9, "7. (a)  3-year property", "3"},
    {10, "(b)  5-year property", "5"},
    {11, "(c)  7-year property", "7"},
    {12, "(d) 10-year property", "10"},
    {13, "(e) 15-year property", "15"},
    {14, "(f) 20-year property", "20"},
    {15, "(g) Residential rental property", "27.5"},
    {16, "(h) Nonresidential real property", "31.5"},
}};

constexpr Piece kLine1Headings[] = {{19, "(a) Description of property"},
                                    {50, "|(b) Date placed in service"},
                                    {80, "|    (c) Cost"},
                                    {99, "|    (d) Expense deduction"}};
constexpr Piece kClassHeadings1[] = {{13, "(a) Class of property"},
                                     {45, "(b) Date placed  (c) Cost or"},
                                     {79, "(d) Recovery  (e) Depreciation"},
                                     {114, "(f) Deduction"}};
constexpr Piece kClassHeadings2[] = {
    {48, "in service"}, {64, "other basis"}, {82, "Period"}, {95, "Method"}, {117, "this year"}};

void printHeading(FormPrint& print) {
  print.at(kMargin, "FORM 4562-A");
  print.at(33, "Depreciation of Property Placed in Service after December 31, 1986");
  print.at(103, "OMB No. 1545-0172");
  print.endLine();
  print.at(35, "(Also use for property placed in service after July 31, 1986 and");
  print.endLine();
  print.at(41, "before January 1, 1987, if special election is made)");
  print.endLine();
  print.at(kMargin, "Page 1");
  print.yearPiece(108);
  print.endLine();
  print.nameLine();
  print.businessLine("Attachment No. 67a");
  print.rule();
  print.at(kMargin, "Part I - Election to Expense Depreciable Assets Placed in Service after December 31, 1986");
  print.endLine();
  print.rule();
}

constexpr int kBarColumns[] = {50, 80, 99};

// Line 1: up to five assets on the form.
void printLine1(FormPrint& print) {
  printHeadingLine(print, kLine1Headings);
  const RunningTotals& totals = print.lines.totals;
  printSection179Line(print, print.lines.lists.section179A,
                      {kBarColumns, kRowsOnForm, kRowsOnForm,
                       [](FormPrint& p, const AssetValues& asset) {
                         p.at(25, asset.description);
                         p.at(50, "|");
                         p.at(60, asset.dateText);
                         p.at(80, "|");
                         p.amountAt(82, asset.cost);
                         p.at(99, "|");
                         p.amountAt(112, asset.section179Expense);
                       },
                       [&totals](FormPrint& p) {
                         p.at(50, "|");
                         p.at(52, "See Attached");
                         p.at(80, "|");
                         p.amountAt(82, totals.section179CostMacrs.value());
                         p.at(99, "|");
                         p.amountAt(112, totals.section179ExpenseMacrs);
                       }});
}

// A numbered line of Part I: its text, the dots, the line number between
// bars and the amount in the last column.
void partILine(FormPrint& print, std::string_view text, int dotCount, char number, long double amount) {
  print.at(kMargin, text);
  print.dots(dotCount);
  print.printer.text(std::string(" | ") + number + " |");
  print.amountAt(112, amount);
  print.endLine();
}

void printPartI(FormPrint& print) {
  printLine1(print);
  const FormTotals& totals = print.totals;
  partILine(print, "2. Listed property (see instructions) ", 46, '2', print.lines.totals.macrsListedSection179);
  print.at(kMargin, "3. Total (add lines 1 and 2, but do not enter more than $10,000) (see instructions   |   |");
  print.endLine();
  partILine(print, "   for other limitations)", 59, '3', totals.line3A);
  partILine(print, "4. Section 179 deduction from Form 4562, Part 1, section A, line 3 ", 17, '4',
            totals.section179Total);
  partILine(print, "5. Add lines 3 and 4, but do not enter more than $10,000 ", 27, '5', totals.line5A);
  partILine(print, "6. Subtract line 4 from line 5 ", 53, '6', totals.line6A);
  print.rule();
}

// The date column of a class row: "See Attached" when the class goes on an
// attachment, the date of its one asset, or stars when it has none.
std::string_view classDate(const FormPrint& print, int slot) {
  const long count = print.lines.lists.slot(slot).count();
  if (count > 1) return "See Attached";
  if (count == 1) return print.lines.firstDates[static_cast<std::size_t>(slot)];
  return "********";
}

// A total line of Part II: the amount follows the line number directly.
void partIITotal(FormPrint& print, std::string_view text, int dotCount, char number, long double amount) {
  print.at(kMargin, text);
  print.dots(dotCount);
  print.printer.text(std::string("| ") + number + " |");
  print.printer.amount(amount);
  print.endLine();
}

void printPartII(FormPrint& print) {
  for (const std::string_view text :
       {"Part II   Depreciation  (Complete this part for property placed in service after 12/31/86, other than "
        "automobiles",
        "and other listed property.",
        "   NOTE:  Also use this part if you elect the new depreciation rules for property placed in service",
        "          after July 31, 1986 and before January 1, 1987."}) {
    print.at(kMargin, text);
    print.endLine();
  }
  print.rule();
  printHeadingLine(print, kClassHeadings1);
  printHeadingLine(print, kClassHeadings2);
  for (const ClassRow& row : kClassRows) {
    const SlotTotals& slot = print.lines.slotTotals(row.slot);
    print.at(row.slot == slot::kFirstMacrs ? kMargin : 13, row.label);
    print.at(47, classDate(print, row.slot));
    print.amountAt(59, slot.basis.value());
    print.at(84, row.period);
    print.amountAt(112, slot.deduction.value());
    print.endLine();
  }
  print.rule();
  partIITotal(print, "8. Total depreciation (add lines 7a through 7h) ", 35, '8', print.totals.macrsDepreciation);
  partIITotal(print, "9. Add lines 6 and 8. Enter here and on Form 4562 Part I, line 9", 19, '9', print.totals.line9);
  print.rule();
  print.at(103, "Form 4562-A (19" + print.sequence.taxYear + ")");
  print.endLine();
}

}  // namespace

void printForm4562A(FormPrint& print) {
  printHeading(print);
  printPartI(print);
  printPartII(print);
}

}  // namespace tx::form4562
