#include "form4562/line_assignment.h"

namespace tx::form4562 {

namespace {

constexpr int kNoSlot = 0;

// MACRS recovery classes by period (up to 4 years: 3-year, ...; 31 and above: nonresidential real).
int macrsSlot(int period) {
  if (period <= 4) return 9;
  if (period <= 6) return 10;
  if (period <= 9) return 11;
  if (period <= 14) return 12;
  if (period <= 19) return 13;
  if (period <= 26) return 14;
  if (period <= 30) return 15;
  return 16;
}

int acrsRealPropertySlot(int period) {
  if (period < 18) return 6;
  return period == 18 ? 7 : 8;
}

// ACRS property other than real property; a period of no ACRS class gives no slot.
int acrsOtherSlot(int period) {
  switch (period) {
    case 3: return 1;
    case 5:
    case 12: return 2;
    case 10:
    case 25:
    case 35: return 3;
    case 15:
    case 45: return 4;
    default: return kNoSlot;
  }
}

class Assignment {
 public:
  Assignment(FormLines& lines, const TaxYearWindow& window, const AssetValues& asset)
      : lines_(lines),
        totals_(lines.totals),
        asset_(asset),
        thisYear_(window.thisYear(asset.yearMonth)),
        kept_(asset.keptFor(window)) {}

  // The slot the asset goes to, or kNoSlot when its work ends here.
  int chooseSlot() {
    if (asset_.isMacrs()) {
      if (asset_.isListed()) return listed(totals_.macrsListedSection179);
      if (thisYear_) return onSlotList(macrsSlot(asset_.period));
      return other();  // placed in service before this year: none of the later tests hold
    }
    if (asset_.isAcrs()) {
      if (asset_.isListed()) return listed(totals_.acrsListedSection179);
      if (!thisYear_) return priorAcrs();
      if (asset_.propertyClass == 'R' || asset_.propertyClass == 'H')
        return onSlotList(acrsRealPropertySlot(asset_.period));
      return acrsOtherSlot(asset_.period);
    }
    if (asset_.method == 'I') return thisYear_ ? onSlotList(slot::kLowIncomeHousing) : priorAcrs();
    if ((asset_.method == 'S' || asset_.method == 'O') && asset_.propertyClass == 'A') {
      if (!thisYear_) return slot::kAmortizationBefore;
      append(lines_.lists.amortization);
      totals_.amortizationCost += asset_.cost();
      totals_.amortizationThisYear += asset_.currentDepreciation();
      return slot::kAmortizationThisYear;
    }
    return other();
  }

  void addToSlot(int number) {
    SlotTotals& slot = lines_.slotTotals(number);
    slot.basis += asset_.basis();
    slot.deduction += asset_.currentDepreciation();
  }

  // Returns false when the store ran short after the asset went on the Section 179 list.
  bool section179() {
    if (!thisYear_ || asset_.section179Expense() == 0) return true;
    if (asset_.isMacrs()) {
      append(lines_.lists.section179A);
      addSingle(totals_.section179ExpenseMacrs, asset_.section179Expense());
      totals_.section179CostMacrs += asset_.cost();
    } else if (asset_.isAcrs()) {
      append(lines_.lists.section179);
      addSingle(totals_.section179ExpenseAcrs, asset_.section179Expense());
      totals_.section179CostAcrs += asset_.cost();
      return lines_.lists.store().freeBytes() >= kSpaceAfterSection179;
    }
    return true;
  }

 private:
  // The asset goes on `list` with what the pages print of it.
  void append(LineList& list) { list.append(asset_.recordNumber, kept_); }

  int listed(float& listedSection179) {
    append(lines_.lists.listed);
    if (thisYear_) addSingle(listedSection179, asset_.section179Expense());
    return kNoSlot;
  }

  int onSlotList(int number) {
    append(lines_.lists.slot(number));
    return number;
  }

  int priorAcrs() {
    totals_.priorAcrsDeduction += asset_.currentDepreciation();
    return kNoSlot;
  }

  int other() {
    totals_.otherDepreciation += asset_.currentDepreciation();
    return kNoSlot;
  }

  FormLines& lines_;
  RunningTotals& totals_;
  const AssetValues& asset_;
  const bool thisYear_;
  const KeptAsset kept_;
};

}  // namespace

Assigned assignAsset(FormLines& lines, const TaxYearWindow& window, const AssetValues& asset) {
  if (lines.lists.store().freeBytes() < kSpaceBeforeAsset) return Assigned::NotCounted;
  if (window.afterThisYear(asset.yearMonth) || asset.status == 'I') return Assigned::Done;
  Assignment assignment(lines, window, asset);
  const int slot = assignment.chooseSlot();
  if (slot == kNoSlot) return Assigned::Done;
  assignment.addToSlot(slot);
  return assignment.section179() ? Assigned::Done : Assigned::LastCounted;
}

}  // namespace tx::form4562
