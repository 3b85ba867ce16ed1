/*
 * Prints the page of Form 4562-A: a heading, the Section 179 expense of Part I, then the class
 * table and totals of Part II. No figure is worked out here; the functions read FormData, which is
 * complete beforehand, and write through FormLayout. Pieces of a line go out in rising column
 * order, because a column already passed would end the line first. The page-start string is left
 * to the caller.
 */
#include "form4562/form_4562a.h"

#include <array>
#include <string>
#include <string_view>

#include "form4562/form_headings.h"
#include "form4562/section179_line.h"

namespace tx::form4562 {

namespace {

struct ClassRow {
  int slot;
  std::string_view label;
  std::string_view period;
};

// The slot picks both the totals and the list of a row, so it must be one that keeps a list (5 to
// 16); slot() throws outside that range. The first label carries the line number: printed at
// column 10, its "(a)" lands on column 13, where the other labels start.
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

// The bars at 50, 80 and 99 repeat kBarColumns, so a column moved here has to move there too.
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

void printHeading(FormLayout& out, const FormData& data) {
  out.at(kMargin, "FORM 4562-A");
  out.at(33, "Depreciation of Property Placed in Service after December 31, 1986");
  out.at(103, "OMB No. 1545-0172");
  out.endLine();
  out.at(35, "(Also use for property placed in service after July 31, 1986 and");
  out.endLine();
  out.at(41, "before January 1, 1987, if special election is made)");
  out.endLine();
  out.at(kMargin, "Page 1");
  yearPiece(out, data, 108);
  out.endLine();
  nameLine(out, data);
  businessLine(out, data, "Attachment No. 67a");
  out.rule();
  out.marginLine("Part I - Election to Expense Depreciable Assets Placed in Service after December 31, 1986");
  out.rule();
}

// Line 1: up to five assets on the form.
constexpr int kBarColumns[] = {50, 80, 99};
constexpr Section179Line kLine1{.barColumns = kBarColumns,
                                .emptyBars = 5,
                                .descriptionColumn = 25,
                                .dateColumn = 60,
                                .seeAttachedColumn = 52,
                                .costColumn = 82,
                                .expenseColumn = 112};

void printLine1(FormLayout& out, const FormData& data) {
  out.headingLine(kLine1Headings);
  const RunningTotals& totals = data.lines.totals;
  // The attachment flag is set from the sixth asset on. The cost is an exact sum turned into a
  // value here, the expense a single that is already rounded.
  printSection179Line(out, kLine1, data.lines.lists.section179A, data.attached.section179A,
                      totals.section179CostMacrs.value(), totals.section179ExpenseMacrs);
}

// A numbered line of Part I: its text, the dots, the line number between
// bars and the amount in the last column.
void partILine(FormLayout& out, std::string_view text, int dotCount, char number, long double amount) {
  out.at(kMargin, text);
  out.dots(dotCount);
  out.text(std::string(" | ") + number + " |");
  out.amountAt(112, amount);
  out.endLine();
}

void printPartI(FormLayout& out, const FormData& data) {
  printLine1(out, data);
  const FormTotals& totals = data.totals;
  partILine(out, "2. Listed property (see instructions) ", 46, '2', data.lines.totals.macrsListedSection179);
  out.marginLine("3. Total (add lines 1 and 2, but do not enter more than $10,000) (see instructions   |   |");
  partILine(out, "   for other limitations)", 59, '3', totals.line3A);
  partILine(out, "4. Section 179 deduction from Form 4562, Part 1, section A, line 3 ", 17, '4',
            totals.section179Total);
  partILine(out, "5. Add lines 3 and 4, but do not enter more than $10,000 ", 27, '5', totals.line5A);
  partILine(out, "6. Subtract line 4 from line 5 ", 53, '6', totals.line6A);
  out.rule();
}

// The date column of a class row: "See Attached" when the class goes on an
// attachment, the date of its one asset, or stars when it has none.
std::string_view classDate(const FormData& data, int slot) {
  // With more than one asset ruled out here, a missing date below can only mean an empty slot,
  // which gets the stars.
  if (slotOnAttachment(data.lines, slot)) return "See Attached";
  return singleAssetDate(data.lines, slot).value_or(kNoDate);
}

// A total line of Part II: the amount follows the line number directly.
void partIITotal(FormLayout& out, std::string_view text, int dotCount, char number, long double amount) {
  out.at(kMargin, text);
  out.dots(dotCount);
  out.text(std::string("| ") + number + " |");
  out.amount(amount);
  out.endLine();
}

void printPartII(FormLayout& out, const FormData& data) {
  for (const std::string_view text :
       {"Part II   Depreciation  (Complete this part for property placed in service after 12/31/86, other than "
        "automobiles",
        "and other listed property.",
        "   NOTE:  Also use this part if you elect the new depreciation rules for property placed in service",
        "          after July 31, 1986 and before January 1, 1987."})
    out.marginLine(text);
  out.rule();
  out.headingLine(kClassHeadings1);
  out.headingLine(kClassHeadings2);
  for (const ClassRow& row : kClassRows) {
    const SlotTotals& slot = data.lines.slotTotals(row.slot);
    // slot:: still means the namespace, as lookup before :: passes over the local variable slot.
    out.at(row.slot == slot::kFirstMacrs ? kMargin : 13, row.label);
    // "See Attached" fills columns 47 to 58, so the basis at 59 still fits on the line; a longer
    // text would push it to the next.
    out.at(47, classDate(data, row.slot));
    out.amountAt(59, slot.basis.value());
    out.at(84, row.period);
    out.amountAt(112, slot.deduction.value());
    out.endLine();
  }
  out.rule();
  partIITotal(out, "8. Total depreciation (add lines 7a through 7h) ", 35, '8', data.totals.macrsDepreciation);
  partIITotal(out, "9. Add lines 6 and 8. Enter here and on Form 4562 Part I, line 9", 19, '9', data.totals.line9);
  out.rule();
  out.at(103, "Form 4562-A (19" + data.sequence.taxYear + ")");
  out.endLine();
}

}  // namespace

void printForm4562A(FormLayout& out, const FormData& data) {
  printHeading(out, data);
  printPartI(out, data);
  printPartII(out, data);
}

}  // namespace tx::form4562
