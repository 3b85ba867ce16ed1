/*
 * Prints a Section 179 schedule: header, one row per asset, totals block. Each asset's cost and
 * expense go to its row and into running sums, which the totals line prints through the same mask.
 */
#include <array>

#include "form4562/schedule_pages.h"
#include "form4562/schedule_printers.h"

namespace tx::form4562 {

namespace {

constexpr Piece kHeadings1[] = {{29, "ASSET     CLASS OF PROPERTY      DATE IN          COST/             EXPENSE  "}};
constexpr Piece kHeadings2[] = {{29, "  NO.                            SERVICE          BASIS            DEDUCTION "}};
constexpr std::string_view kTwoAmounts = "###,###,###.##     ###,###,###.##";

void twoAmountsAt(FormLayout& out, int column, const ExactValue& first, const ExactValue& second) {
  // One mask sets both amounts: from column 73 the first field and the gap take 14 + 5 characters,
  // so the second field starts at 92.
  const std::array<ExactValue, 2> values{first, second};
  out.maskedAt(column, kTwoAmounts, values);
}

}  // namespace

// Rows stay open; a page that is full breaks before the next row, and
// before the TOTALS block.
void printSection179Schedule(FormLayout& out, const LineList& list, std::string_view title) {
  const ScheduleLayout layout{title, 24, "Page ", kHeadings1, kHeadings2, kSection179HeaderLines};
  SchedulePages pages(out, layout);
  ScheduleTotals totals;
  pages.header();
  for (const KeptAsset& asset : list) {
    // The header leaves 8 and each row adds 1: 50 rows reach 58, and row 51 starts a new page.
    if (pages.full()) pages.header();
    const ExactValue cost = asset.cost.exact();
    const ExactValue expense = ExactValue::ofSingle(asset.section179Expense);
    out.at(29, asset.assetNumber.view());
    out.at(35, asset.description.view());
    out.at(62, asset.dateText.view());
    twoAmountsAt(out, 73, cost, expense);
    pages.countLines(kRowLines);
    totals.costOrBasis += cost;
    totals.section179Expense += expense;
  }
  // With exactly 50 rows the totals move to a new page under their own header.
  if (pages.full()) pages.header();
  out.fullRule();
  out.at(kMargin, "TOTALS:");
  twoAmountsAt(out, 73, totals.costOrBasis.value(), totals.section179Expense.value());
  out.endLine();
}

}  // namespace tx::form4562
