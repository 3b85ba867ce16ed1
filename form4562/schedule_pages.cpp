/*
 * Starts each page of a schedule and prints the totals line that the recovery and amortization
 * schedules share.
 */
#include "form4562/schedule_pages.h"

namespace tx::form4562 {

void SchedulePages::header() {
  out_.pageStart();
  // Must come before page() is read below, or the header would print the previous page's number.
  pages_.newPage();
  out_.at(layout_.titleColumn, layout_.title);
  out_.at(115, layout_.pageLabel);
  out_.number(pages_.page());
  out_.endLine();
  out_.endLine();
  out_.headingLine(layout_.headings1);
  out_.headingLine(layout_.headings2);
  pages_.count(layout_.headerLines);
}

void printCostAndDeductionTotals(FormLayout& out, const ScheduleTotals& totals, int costColumn, int deductionColumn) {
  out.fullRule();
  out.at(kMargin, "TOTALS:");
  out.amountAt(costColumn, totals.costOrBasis.value());
  out.amountAt(deductionColumn, totals.deduction.value());
}

}  // namespace tx::form4562
