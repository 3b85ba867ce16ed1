#include "form4562/schedule_pages.h"
#include "form4562/schedule_printers.h"

namespace tx::form4562 {

namespace {

constexpr Piece kHeadings1[] = {
    {17, "ASSET       DESCRIPTION OF         DATE           COST/           CODE      PERIOD     AMORTIZATION"}};
constexpr Piece kHeadings2[] = {{17, " NO.          PROPERTY           ACQUIRED         BASIS          SECTION"}};
constexpr ScheduleLayout kLayout{
    "FORM 4562 ATTACHMENT: Part II - Amortization", 52, "Page  ", kHeadings1, kHeadings2, 4};

}  // namespace

// Each row is a line of its own; a row that brings the count to 58 goes on
// the next page.
void printAmortizationSchedule(FormPrint& print) {
  SchedulePages pages(print, kLayout);
  ScheduleTotals totals;
  pages.header();
  for (const long recordNumber : print.lines.lists.amortization) {
    pages.countLines(1);
    if (pages.full()) pages.header();
    const AssetValues asset = print.asset(recordNumber);
    print.at(14, asset.assetNumber);
    print.at(26, asset.periodText + "-year property");
    print.at(50, asset.dateText);
    print.amountAt(60, asset.cost);
    print.at(94, asset.periodText);
    print.amountAt(103, asset.currentDepreciation);
    print.endLine();
    totals.costOrBasis += asset.cost;
    totals.deduction += asset.currentDepreciation;
  }
  printFullRule(print);
  print.at(kMargin, "TOTALS:");
  // The cost total stands where the form puts it, three columns right of the
  // cost column.
  print.amountAt(63, totals.costOrBasis.value());
  print.amountAt(103, totals.deduction.value());
  print.endLine();
}

}  // namespace tx::form4562
