#include <array>

#include "form4562/schedule_pages.h"
#include "form4562/schedule_printers.h"

namespace tx::form4562 {

namespace {

constexpr Piece kHeadings1[] = {{29, "ASSET     CLASS OF PROPERTY      DATE IN          COST/             EXPENSE  "}};
constexpr Piece kHeadings2[] = {{29, "  NO.                            SERVICE          BASIS            DEDUCTION "}};
constexpr std::string_view kTwoAmounts = "###,###,###.##     ###,###,###.##";

void twoAmountsAt(FormPrint& print, int column, long double first, long double second) {
  print.printer.moveTo(column);
  const std::array<long double, 2> values{first, second};
  print.printer.masked(kTwoAmounts, values);
}

}  // namespace

// Rows stay open; a page that is full breaks before the next row, and
// before the TOTALS block.
void printSection179Schedule(FormPrint& print, const LineList& list, std::string_view title) {
  const ScheduleLayout layout{title, 24, "Page ", kHeadings1, kHeadings2, 8};
  SchedulePages pages(print, layout);
  ScheduleTotals totals;
  pages.header();
  for (const long recordNumber : list) {
    if (pages.full()) pages.header();
    const AssetValues asset = print.asset(recordNumber);
    print.at(29, asset.assetNumber);
    print.at(35, asset.description);
    print.at(62, asset.dateText);
    twoAmountsAt(print, 73, asset.cost, asset.section179Expense);
    pages.countLines(1);
    totals.costOrBasis += asset.cost;
    totals.section179Expense += asset.section179Expense;
  }
  if (pages.full()) pages.header();
  printFullRule(print);
  print.at(kMargin, "TOTALS:");
  twoAmountsAt(print, 73, totals.costOrBasis.value(), totals.section179Expense.value());
  print.endLine();
}

}  // namespace tx::form4562
