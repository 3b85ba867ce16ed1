#include "form4562/page1.h"

#include <array>
#include <string>

#include "form4562/schedule_pages.h"
#include "form4562/section179_line.h"

namespace tx::form4562 {

namespace {

constexpr std::string_view kNoDate = "********";

constexpr Piece kTitle[] = {{kMargin, "FORM 4562"}, {52, "Depreciation and Amortization"}, {103, "OMB No. 1545-0172"}};
constexpr Piece kSection179Headings[] = {
    {25, "(a) Class of property"}, {80, "|    (b) Cost"}, {100, "|    (c) Expense deduction"}};
constexpr Piece kRecoveryHeadings1[] = {{13, "(a) Class of property"},
                                        {45, "(b) Date placed  (c) Cost or"},
                                        {79, "(d) Recovery  E. Depreciation"},
                                        {114, "F. Deduction"}};
constexpr Piece kRecoveryHeadings2[] = {
    {49, "in service"}, {65, "other basis"}, {83, "Period"}, {96, "Method"}, {118, "this year"}};
constexpr Piece kAmortizationHeadings1[] = {{13, "(a) Class of property"},
                                            {45, "(b) Date placed  (c) Cost or"},
                                            {79, "(d) Code      (e) Amortization"},
                                            {114, "(f) Amortization"}};
constexpr Piece kAmortizationHeadings2[] = {
    {49, "in service"}, {65, "other basis"}, {83, "Section"}, {96, "Period"}, {118, "this year"}};

void heading(FormPrint& p) {
  printHeadingLine(p, kTitle);
  p.at(kMargin, "Page 1");
  p.yearPiece(108);
  p.endLine();
  p.nameLine();
  p.businessLine("Attachment No. 67");
  p.at(kMargin, "Part I - Depreciation");
  p.endLine();
  p.rule();
}

constexpr int kBarColumns[] = {80, 100};

// Line 1: up to four assets on the form.
void section179Rows(FormPrint& p) {
  const RunningTotals& totals = p.lines.totals;
  printSection179Line(p, p.lines.lists.section179,
                      {kBarColumns, 4, 3,
                       [](FormPrint& print, const AssetValues& asset) {
                         print.at(27, asset.description);
                         print.at(80, "|");
                         print.amountAt(82, asset.cost);
                         print.at(100, "|");
                         print.amountAt(102, asset.section179Expense);
                       },
                       [&totals](FormPrint& print) {
                         print.at(27, "See Attached");
                         print.at(80, "|");
                         print.amountAt(82, totals.section179CostAcrs.value());
                         print.at(100, "|");
                         print.amountAt(102, totals.section179ExpenseAcrs);
                       }});
}

void sectionA(FormPrint& p) {
  p.at(39, "Section A - Election to Expense Recovery Property (Section 179)");
  p.endLine();
  printHeadingLine(p, kSection179Headings);
  section179Rows(p);
  p.at(kMargin, "2 Listed property - Enter total from Part III, Section A, column (h) ");
  p.dots(33);
  p.amountAt(112, p.totals.listedSection179);
  p.endLine();
  p.at(kMargin, "3 Total (see instructions for limitations). (Partnerships or S corporations - see the ");
  p.endLine();
  p.at(kMargin, "  Schedule K and Schedule K-1 Instructions of Form 1065 or 1120S) ");
  p.dots(36);
  p.amountAt(112, p.totals.section179Total);
  p.endLine();
  p.rule();
}

constexpr std::array<std::string_view, 8> kAcrsLabels = {
    "(a)  3-year property",   "(b)  5-year property", "(c) 10-year property", "(d) 15-year public utility",
    "(e) Low income housing", "(f) 15-year property", "(g) 18-year property", "(h) 19-year property"};

// The date column of a line 4 row: slots 1-4 keep no list; 5-8 show their
// one asset's date, or "See attached" for more; the (h) row puts its date
// four columns further left and shows nothing when empty.
void acrsDatePiece(FormPrint& p, int slotNumber) {
  const long count = slotNumber >= slot::kFirstWithList ? p.lines.lists.slot(slotNumber).count() : 0;
  const bool lastRow = slotNumber == slot::kLastAcrs;
  if (count > 1) p.at(45, "See attached");
  else if (count == 1) p.at(lastRow ? 45 : 49, p.lines.firstDates.at(static_cast<std::size_t>(slotNumber)));
  else if (!lastRow) p.at(49, kNoDate);
}

void acrsRows(FormPrint& p) {
  for (int n = slot::kFirstAcrs; n <= slot::kLastAcrs; ++n) {
    p.at(13, kAcrsLabels.at(static_cast<std::size_t>(n - 1)));
    if (n == 4) {
      p.endLine();
      p.at(17, "property");
    }
    acrsDatePiece(p, n);
    const SlotTotals& slot = p.lines.slotTotals(n);
    p.amountAt(59, slot.basis.value());
    // The recovery-period column: its table of figures is never filled in,
    // so every row shows 0 there.
    p.printer.moveTo(84);
    p.printer.masked("##", 0);
    p.amountAt(112, slot.deduction.value());
    p.endLine();
  }
}

void sectionB(FormPrint& p) {
  const std::string& year = p.sequence.taxYear;
  p.at(48, "Section B - Depreciation of Recovery Property");
  p.endLine();
  printHeadingLine(p, kRecoveryHeadings1);
  printHeadingLine(p, kRecoveryHeadings2);
  p.at(kMargin, "4 Accelerated Cost Recovery System (ACRS) (see instructions):");
  p.endLine();
  p.at(kMargin, "  For assets placed in service ONLY during taxable year beginning in 19" + year + ".");
  p.endLine();
  acrsRows(p);
  p.at(kMargin, "5 Listed property - Enter total from Part III, Section A, column (g) ");
  p.dots(32);
  p.amountAt(112, p.totals.listedDeduction);
  p.endLine();
  p.at(kMargin,
       "6 ACRS deduction for assets other than automobiles and other listed property placed in service prior to 19" +
           year + ".");
  p.endLine();
  p.at(kMargin, "  (see instructions) ");
  p.dots(80);
  p.amountAt(112, p.lines.totals.priorAcrsDeduction.value());
  p.endLine();
  p.rule();
}

void sectionsCAndD(FormPrint& p) {
  p.at(44, "Section C. - Depreciation of Nonrecovery Property");
  p.endLine();
  p.at(kMargin, "7 Property subject to section 168(e)(2) election (see instructions) ");
  p.dots(33);
  p.amountAt(112, p.totals.line7);
  p.endLine();
  p.at(kMargin, "8 Other Depreciation (see instructions) ");
  p.dots(61);
  p.amountAt(112, p.totals.line8);
  p.endLine();
  p.rule();
  p.at(56, "Section D. - Summary");
  p.endLine();
  p.at(kMargin, "9  Depreciation from Form 4562-A (see instructions) ");
  p.dots(49);
  p.amountAt(112, p.totals.line9);
  p.endLine();
  p.at(kMargin,
       "10 Total (Add deductions on lines 3 through 9). Enter here and on the Depreciation line of your return");
  p.endLine();
  p.at(kMargin, "(Partnerships and S corporations - DO NOT include any amounts entered on line 3.) ");
  p.dots(19);
  p.amountAt(112, p.totals.line10);
  p.endLine();
  p.rule();
}

// Line 1 of Part II: up to two amortization assets on the form, else one
// "See Attached" row with the totals of the list.
void amortizationRows(FormPrint& p) {
  const LineList& list = p.lines.lists.amortization;
  if (list.count() >= 3) {
    p.at(48, "See Attached");
    p.amountAt(60, p.lines.totals.amortizationCost.value());
    p.amountAt(110, p.lines.totals.amortizationThisYear.value());
    p.endLine();
    return;
  }
  for (long record : list) {
    const AssetValues asset = p.asset(record);
    p.at(16, asset.periodText + "-year property");
    p.at(50, asset.dateText);
    p.amountAt(60, asset.cost);
    p.at(97, asset.periodText + " years");
    p.amountAt(110, asset.currentDepreciation);
    p.endLine();
  }
  for (long n = list.count(); n < 2; ++n) p.endLine();
}

void partII(FormPrint& p) {
  const std::string& year = p.sequence.taxYear;
  p.at(kMargin, "Part II - Amortization");
  p.endLine();
  printHeadingLine(p, kAmortizationHeadings1);
  printHeadingLine(p, kAmortizationHeadings2);
  p.endLine();
  p.at(kMargin, "1 Amortization for property placed in service only during the tax year beginning in 19" + year + ".");
  p.endLine();
  amortizationRows(p);
  p.at(kMargin, "2 Amortization for property placed in service prior to 19" + year);
  p.dots(41);
  p.amountAt(110, p.lines.slotTotals(slot::kAmortizationBefore).deduction.value());
  p.endLine();
  p.at(kMargin, "3. Total Enter here and on Other Deductions or Other Expenses line of your return");
  p.dots(19);
  p.amountAt(110, p.totals.amortizationTotal);
  p.endLine();
  p.rule();
  p.at(kMargin, "See Paperwork Reduction Act Notice on page 1 of the separate instructions.");
  p.at(103, "Form 4562 (19" + year + ")");
  p.endLine();
}

}  // namespace

void printPage1(FormPrint& print) {
  heading(print);
  sectionA(print);
  sectionB(print);
  sectionsCAndD(print);
  partII(print);
}

}  // namespace tx::form4562
