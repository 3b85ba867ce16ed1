#include "form4562/form_data.h"
#include "form4562/schedule_pages.h"
#include "form4562/schedule_printers.h"

namespace tx::form4562 {

namespace {

constexpr Piece kHeadings1[] = {{kMargin, "Asset "}, {20, "Description"}, {48, "Date "},
                                {55, "Business"},    {70, "Cost or"},     {81, "Recovery"},
                                {92, "Method"},      {101, "Deduction"},  {118, "Section 179"}};
constexpr Piece kHeadings2[] = {{45, "Acquired"}, {55, "    %   "}, {70, "Basis "}, {81, "  Period "}};
constexpr ScheduleLayout kLayout{"FORM 4562 ATTACHMENT: Part III Section A - Automobiles and Other Listed Property",
                                 33,
                                 "Page ",
                                 kHeadings1,
                                 kHeadings2,
                                 kHeaderLines};

}  // namespace

// Rows stay open: the next piece or the next header's page-start string
// ends them. The page breaks after the row that brings the count to 58.
void printListedPropertySchedule(FormLayout& out, const LineList& listed) {
  SchedulePages pages(out, kLayout);
  ScheduleTotals totals;
  pages.header();
  forEachListedAsset(listed, [&](const KeptAsset& asset) {
    const ExactValue basis = asset.basis();
    const ExactValue deduction = asset.currentDepreciation.exact();
    out.at(kMargin, asset.assetNumber.view());
    out.at(20, asset.description.view().substr(0, 24));
    out.at(45, asset.dateText.view());
    out.at(58, "100");
    out.amountAt(62, basis);
    out.at(85, asset.periodText.view());
    out.amountAt(98, deduction);
    totals.costOrBasis += basis;
    totals.deduction += deduction;
    if (asset.placedInServiceThisYear) {
      const ExactValue expense = ExactValue::ofSingle(asset.section179Expense);
      out.amountAt(116, expense);
      totals.section179Expense += expense;
    }
    pages.countLines(kRowLines);
    if (pages.full()) pages.header();
  });
  for (int i = 0; i < 3; ++i) out.endLine();  // the first one closes the last row
  pages.countLines(kListedTotalsLines);
  if (pages.lines() > kPageLines) pages.header();
  out.rule();
  // The totals stand where the form puts them, not under their row columns
  // (basis 62, deduction 98).
  out.at(2, "TOTALS:");
  out.amountAt(69, totals.costOrBasis.value());
  out.amountAt(96, totals.deduction.value());
  out.amountAt(116, totals.section179Expense.value());
}

}  // namespace tx::form4562
