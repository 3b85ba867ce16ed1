#include <array>

#include "form4562/form_data.h"
#include "form4562/schedule_pages.h"
#include "form4562/schedule_printers.h"

namespace tx::form4562 {

namespace {

constexpr Piece kHeadings1[] = {
    {21, "ASSET     CLASS OF PROPERTY      DATE IN          COST/      RECOVERY METHOD       DEDUCTION"}};
constexpr Piece kHeadings2[] = {{21, "  NO.                            SERVICE          BASIS       PERIOD"}};

// The class printed on each row, by slot (5 to 16).
constexpr std::array<std::string_view, slot::kLastWithList - slot::kFirstWithList + 1> kClassLabels{
    "15-year property", "15-year property", "18-year property",   "19-year property",
    "3-year property",  "5-year property",  "7-year property",    "10-year property",
    "15-year property", "20-year property", "27.5-year property", "31.5-year property"};

}  // namespace

// One header over all groups; a row that brings the count to 58 goes on the
// next page. The rows' basis is cost less the Section 179 expense only.
void printRecoverySchedule(FormLayout& out, const FormLines& lines, std::string_view title, int firstSlot,
                           int lastSlot) {
  const ScheduleLayout layout{title, 33, "Page ", kHeadings1, kHeadings2, kHeaderLines};
  SchedulePages pages(out, layout);
  ScheduleTotals totals;
  pages.header();
  for (int slot = firstSlot; slot <= lastSlot; ++slot) {
    if (!slotOnAttachment(lines, slot)) continue;  // a single asset is on the form itself
    for (const KeptAsset& asset : lines.lists.slot(slot)) {
      pages.countLines(kRowLines);
      if (pages.full()) pages.header();
      const ExactValue basis = asset.basisBeforeCredit();
      const ExactValue deduction = asset.currentDepreciation.exact();
      out.at(21, asset.assetNumber.view());
      out.at(30, kClassLabels[static_cast<std::size_t>(slot - slot::kFirstWithList)]);
      out.at(54, asset.dateText.view());
      out.amountAt(63, basis);
      out.at(85, asset.periodText.view());
      out.amountAt(100, deduction);
      totals.costOrBasis += basis;
      totals.deduction += deduction;
    }
  }
  printCostAndDeductionTotals(out, totals, 63, 100);
}

}  // namespace tx::form4562
