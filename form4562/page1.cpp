/*
 * Prints page 1 from top to bottom out of finished figures; the main choice left here is whether
 * the assets of a list appear on the page or give way to a "See attached" text. The sections must
 * run in form order, since each writes on from the current print position. Within a row the pieces
 * go from left to right, because a piece left of the print position ends the line. The tax year is
 * text put after a printed "19", so "88" comes out as 1988.
 */
#include "form4562/page1.h"

#include <array>
#include <string>

#include "form4562/form_headings.h"
#include "form4562/section179_line.h"

namespace tx::form4562 {

namespace {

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

void heading(FormLayout& out, const FormData& data) {
  out.headingLine(kTitle);
  out.at(kMargin, "Page 1");
  yearPiece(out, data, 108);
  out.endLine();
  nameLine(out, data);
  businessLine(out, data, "Attachment No. 67");
  out.marginLine("Part I - Depreciation");
  out.rule();
}

// Line 1: up to four assets on the form.
constexpr int kBarColumns[] = {80, 100};
// The bars at 80 and 100 continue those of kSection179Headings, and each amount is placed two
// columns after its bar, at 82 and 102. Moving one means moving the others.
constexpr Section179Line kLine1{.barColumns = kBarColumns,
                                .emptyBars = 3,
                                .descriptionColumn = 27,
                                .dateColumn = 0,
                                .seeAttachedColumn = 27,
                                .costColumn = 82,
                                .expenseColumn = 102};

void sectionA(FormLayout& out, const FormData& data) {
  out.at(39, "Section A - Election to Expense Recovery Property (Section 179)");
  out.endLine();
  out.headingLine(kSection179Headings);
  const RunningTotals& totals = data.lines.totals;
  // Both totals grew in the same step that put each asset on the list, so they cover the whole
  // list even when its assets go on an attachment.
  printSection179Line(out, kLine1, data.lines.lists.section179, data.attached.section179,
                      totals.section179CostAcrs.value(), totals.section179ExpenseAcrs);
  out.dottedLine("2 Listed property - Enter total from Part III, Section A, column (h) ", 33,
                 data.totals.listedSection179);
  out.marginLine("3 Total (see instructions for limitations). (Partnerships or S corporations - see the ");
  // Held to 5,000, so this can be less than the amounts above it add up to.
  out.dottedLine("  Schedule K and Schedule K-1 Instructions of Form 1065 or 1120S) ", 36, data.totals.section179Total);
  out.rule();
}

// Indexed by slot number less one, so the order must match the slots the line assignment hands
// out: real property with an 18-year period goes to slot 7 and prints under (g).
constexpr std::array<std::string_view, 8> kAcrsLabels = {
    "(a)  3-year property",   "(b)  5-year property", "(c) 10-year property", "(d) 15-year public utility",
    "(e) Low income housing", "(f) 15-year property", "(g) 18-year property", "(h) 19-year property"};

// The date column of a line 4 row: slots 1-4 keep no list; 5-8 show their
// one asset's date, or "See attached" for more; the (h) row puts its date
// four columns further left and shows nothing when empty.
void acrsDatePiece(FormLayout& out, const FormData& data, int slotNumber) {
  // Returns before a list is looked up, since these slots carry totals alone.
  if (slotNumber < slot::kFirstWithList) {
    out.at(49, kNoDate);
    return;
  }
  const bool lastRow = slotNumber == slot::kLastAcrs;
  if (slotOnAttachment(data.lines, slotNumber)) out.at(45, "See attached");
  else if (const auto date = singleAssetDate(data.lines, slotNumber)) out.at(lastRow ? 45 : 49, *date);
  else if (!lastRow) out.at(49, kNoDate);
}

void acrsRows(FormLayout& out, const FormData& data) {
  for (int n = slot::kFirstAcrs; n <= slot::kLastAcrs; ++n) {
    out.at(13, kAcrsLabels.at(static_cast<std::size_t>(n - 1)));
    // The label of slot 4 takes two lines. Ending the first one here puts the date and the amounts
    // beside "property" on the second.
    if (n == 4) {
      out.endLine();
      out.at(17, "property");
    }
    acrsDatePiece(out, data, n);
    const SlotTotals& slot = data.lines.slotTotals(n);
    out.amountAt(59, slot.basis.value());
    // The recovery-period column: its table of figures is never filled in,
    // so every row shows 0 there.
    out.maskedAt(84, "##", 0);
    out.amountAt(112, slot.deduction.value());
    out.endLine();
  }
}

void sectionB(FormLayout& out, const FormData& data) {
  const std::string& year = data.sequence.taxYear;
  out.at(48, "Section B - Depreciation of Recovery Property");
  out.endLine();
  out.headingLine(kRecoveryHeadings1);
  out.headingLine(kRecoveryHeadings2);
  out.marginLine("4 Accelerated Cost Recovery System (ACRS) (see instructions):");
  out.marginLine("  For assets placed in service ONLY during taxable year beginning in 19" + year + ".");
  acrsRows(out, data);
  out.dottedLine("5 Listed property - Enter total from Part III, Section A, column (g) ", 32,
                 data.totals.listedDeduction);
  out.marginLine(
      "6 ACRS deduction for assets other than automobiles and other listed property placed in service prior "
      "to 19" +
      year + ".");
  // Low-income housing of earlier years (method 'I') is added in here with the earlier ACRS
  // property, not in row (e).
  out.dottedLine("  (see instructions) ", 80, data.lines.totals.priorAcrsDeduction.value());
  out.rule();
}

void sectionsCAndD(FormLayout& out, const FormData& data) {
  out.at(44, "Section C. - Depreciation of Nonrecovery Property");
  out.endLine();
  out.dottedLine("7 Property subject to section 168(e)(2) election (see instructions) ", 33, data.totals.line7);
  // Besides the amount of the sequence file, this takes in MACRS property of earlier years that is
  // not listed, and assets that meet none of the assignment's tests.
  out.dottedLine("8 Other Depreciation (see instructions) ", 61, data.totals.line8);
  out.rule();
  out.at(56, "Section D. - Summary");
  out.endLine();
  out.dottedLine("9  Depreciation from Form 4562-A (see instructions) ", 49, data.totals.line9);
  out.marginLine(
      "10 Total (Add deductions on lines 3 through 9). Enter here and on the Depreciation line of your return");
  out.dottedLine("(Partnerships and S corporations - DO NOT include any amounts entered on line 3.) ", 19,
                 data.totals.line10);
  out.rule();
}

// Line 1 of Part II: the amortization assets on the form, else one "See
// Attached" row with the totals of the list.
void amortizationRows(FormLayout& out, const FormData& data) {
  const LineList& list = data.lines.lists.amortization;
  // The cost and the deduction are added up as each asset joins the list, so this one row stands
  // for the whole list.
  if (data.attached.amortization) {
    out.at(48, "See Attached");
    out.amountAt(60, data.lines.totals.amortizationCost.value());
    out.amountAt(110, data.lines.totals.amortizationThisYear.value());
    out.endLine();
    return;
  }
  for (const KeptAsset& asset : list) {
    // Both stored characters are used, so a blank in the period prints too.
    const std::string period(asset.periodText.view());
    out.at(16, period + "-year property");
    out.at(50, asset.dateText.view());
    out.amountAt(60, asset.cost.value());
    out.at(97, period + " years");
    out.amountAt(110, asset.currentDepreciation.value());
    out.endLine();
  }
  // Fills the unused rows so that the lines below keep their place: one asset leaves
  // kAmortizationOnPage1 - 1 blank lines, a full list none.
  for (long n = list.count(); n < kAmortizationOnPage1; ++n) out.endLine();
}

void partII(FormLayout& out, const FormData& data) {
  const std::string& year = data.sequence.taxYear;
  out.marginLine("Part II - Amortization");
  out.headingLine(kAmortizationHeadings1);
  out.headingLine(kAmortizationHeadings2);
  out.endLine();
  out.marginLine("1 Amortization for property placed in service only during the tax year beginning in 19" + year + ".");
  amortizationRows(out, data);
  // Amortization of earlier years has a slot total but no list, so there is one figure and no
  // rows. It shares column 110 with the deductions above.
  out.dottedLine("2 Amortization for property placed in service prior to 19" + year, 41,
                 data.lines.slotTotals(slot::kAmortizationBefore).deduction.value(), 110);
  out.dottedLine("3. Total Enter here and on Other Deductions or Other Expenses line of your return", 19,
                 data.totals.amortizationTotal, 110);
  out.rule();
  out.at(kMargin, "See Paperwork Reduction Act Notice on page 1 of the separate instructions.");
  out.at(103, "Form 4562 (19" + year + ")");
  out.endLine();
}

}  // namespace

void printPage1(FormLayout& out, const FormData& data) {
  heading(out, data);
  sectionA(out, data);
  sectionB(out, data);
  sectionsCAndD(out, data);
  partII(out, data);
}

}  // namespace tx::form4562
