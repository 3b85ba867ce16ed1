#include <array>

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

// More than one asset in any slot of the range.
bool anySlotAttached(const LineLists& lists, int firstSlot, int lastSlot) {
  for (int slot = firstSlot; slot <= lastSlot; ++slot)
    if (lists.slot(slot).count() > 1) return true;
  return false;
}

}  // namespace

// One header over all groups; a row that brings the count to 58 goes on the
// next page. The rows' basis is cost less the Section 179 expense only.
void printRecoverySchedule(FormPrint& print, std::string_view title, int firstSlot, int lastSlot) {
  if (!anySlotAttached(print.lines.lists, firstSlot, lastSlot)) return;
  const ScheduleLayout layout{title, 33, "Page ", kHeadings1, kHeadings2, 4};
  SchedulePages pages(print, layout);
  ScheduleTotals totals;
  pages.header();
  for (int slot = firstSlot; slot <= lastSlot; ++slot) {
    const LineList& list = print.lines.lists.slot(slot);
    if (list.count() <= 1) continue;  // a single asset is on the form itself
    for (const long recordNumber : list) {
      pages.countLines(1);
      if (pages.full()) pages.header();
      const AssetValues asset = print.asset(recordNumber);
      print.at(21, asset.assetNumber);
      print.at(30, kClassLabels[static_cast<std::size_t>(slot - slot::kFirstWithList)]);
      print.at(54, asset.dateText);
      print.amountAt(63, asset.basisBeforeCredit);
      print.at(85, asset.periodText);
      print.amountAt(100, asset.currentDepreciation);
      totals.costOrBasis += asset.basisBeforeCredit;
      totals.deduction += asset.currentDepreciation;
    }
  }
  printFullRule(print);
  print.at(kMargin, "TOTALS:");
  print.amountAt(63, totals.costOrBasis.value());
  print.amountAt(100, totals.deduction.value());
}

}  // namespace tx::form4562
