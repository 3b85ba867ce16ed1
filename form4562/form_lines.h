#pragma once
// What the line assignment leaves behind for the printed forms: the line
// slots with their basis and deduction totals, the sixteen line lists (in
// one line list store, each entry with what the pages print of its asset)
// and the running totals. Amount sums that the form adds up are exact (ExactSum), the
// cost sums of the Section 179 lists included; the Section 179 expense amounts are IEEE singles, rounded after every
// operation, as the records hold them.
#include <array>
#include <cstddef>

#include "form4562/line_list_store.h"
#include "frame/exact_sum.h"

namespace tx::form4562 {

// Line slots 1-19 (17 is not used):
//   1-8   Form 4562 line 4(a)-(h): 3-, 5-, 10-year, 15-year public utility,
//         low-income housing, 15-, 18-, 19-year property (ACRS)
//   9-16  Form 4562-A line 7(a)-(h): 3-, 5-, 7-, 10-, 15-, 20-year,
//         residential rental, nonresidential real property (MACRS)
//   18    amortization placed in service this year (Part II line 1)
//   19    amortization placed in service before this year (Part II line 2)
namespace slot {
inline constexpr int kFirstAcrs = 1;
inline constexpr int kLowIncomeHousing = 5;
inline constexpr int kLastAcrs = 8;
inline constexpr int kFirstMacrs = 9;
inline constexpr int kLastMacrs = 16;
inline constexpr int kAmortizationThisYear = 18;
inline constexpr int kAmortizationBefore = 19;
inline constexpr int kFirstWithList = 5;  // slots 5-16 keep a list
inline constexpr int kLastWithList = 16;
inline constexpr int kCount = 19;
}  // namespace slot

// Adds to a single as the records' singles are added: the sum rounded to
// single precision once, after the operation.
inline void addSingle(float& total, long double value) { total = static_cast<float>(total + value); }

struct SlotTotals {
  ExactSum basis;
  ExactSum deduction;  // current-year depreciation
};

// The line lists: Part III listed property, the two Section 179 lists, one
// per slot 5-16, amortization. Every list draws on the one store.
class LineLists {
  LineListStore store_;  // first: the lists are made on it

 public:
  explicit LineLists(std::size_t storeBytes);
  LineLists(const LineLists&) = delete;
  LineLists& operator=(const LineLists&) = delete;

  LineListStore& store() { return store_; }
  const LineListStore& store() const { return store_; }

  LineList listed;        // Form 4562 Part III: MACRS and ACRS listed property, any year
  LineList section179;    // Form 4562 Part I line 1: ACRS, this year, with an expense
  LineList section179A;   // Form 4562-A Part I line 1: MACRS, this year, with an expense
  LineList amortization;  // slot 18
  LineList& slot(int number) { return slots_.at(static_cast<std::size_t>(number - slot::kFirstWithList)); }
  const LineList& slot(int number) const { return slots_.at(static_cast<std::size_t>(number - slot::kFirstWithList)); }

 private:
  std::array<LineList, slot::kLastWithList - slot::kFirstWithList + 1> slots_;
};

struct RunningTotals {
  // Section 179 expenses: singles.
  float acrsListedSection179 = 0;    // ACRS listed property placed in service this year
  float macrsListedSection179 = 0;   // MACRS listed property placed in service this year
  float section179ExpenseAcrs = 0;   // the assets of the Section 179 list
  float section179ExpenseMacrs = 0;  // the assets of the 4562-A Section 179 list
  // Exact sums.
  ExactSum section179CostAcrs;    // the assets of the Section 179 list
  ExactSum section179CostMacrs;   // the assets of the 4562-A Section 179 list
  ExactSum amortizationCost;      // the assets of the amortization list
  ExactSum amortizationThisYear;  // their current-year depreciation
  ExactSum priorAcrsDeduction;    // ACRS placed in service before this year (line 6)
  ExactSum otherDepreciation;     // assets under no other line (part of line 8)
};

struct FormLines {
  explicit FormLines(std::size_t storeBytes) : lists(storeBytes) {}

  std::array<SlotTotals, slot::kCount + 1> slots{};  // by slot number; 0 and 17 unused
  LineLists lists;
  RunningTotals totals;

  SlotTotals& slotTotals(int number) { return slots.at(static_cast<std::size_t>(number)); }
  const SlotTotals& slotTotals(int number) const { return slots.at(static_cast<std::size_t>(number)); }
};

}  // namespace tx::form4562
