#include <string>

#include "form4562/schedule_pages.h"
#include "form4562/schedule_printers.h"

namespace tx::form4562 {

namespace {

constexpr Piece kHeadings1[] = {
    {17, "ASSET       DESCRIPTION OF         DATE           COST/           CODE      PERIOD     AMORTIZATION"}};
constexpr Piece kHeadings2[] = {{17, " NO.          PROPERTY           ACQUIRED         BASIS          SECTION"}};
constexpr ScheduleLayout kLayout{
    "FORM 4562 ATTACHMENT: Part II - Amortization", 52, "Page  ", kHeadings1, kHeadings2, kHeaderLines};

}  // namespace

// Each row is a line of its own; a row that brings the count to 58 goes on
// the next page.
void printAmortizationSchedule(FormLayout& out, const LineList& amortization) {
  SchedulePages pages(out, kLayout);
  ScheduleTotals totals;
  pages.header();
  for (const KeptAsset& asset : amortization) {
    pages.countLines(kRowLines);
    if (pages.full()) pages.header();
    const ExactValue cost = asset.cost.exact();
    const ExactValue deduction = asset.currentDepreciation.exact();
    out.at(14, asset.assetNumber.view());
    out.at(26, std::string(asset.periodText.view()) + "-year property");
    out.at(50, asset.dateText.view());
    out.amountAt(60, cost);
    out.at(94, asset.periodText.view());
    out.amountAt(103, deduction);
    out.endLine();
    totals.costOrBasis += cost;
    totals.deduction += deduction;
  }
  // The cost total stands where the form puts it, three columns right of the
  // cost column.
  printCostAndDeductionTotals(out, totals, 63, 103);
  out.endLine();
}

}  // namespace tx::form4562
