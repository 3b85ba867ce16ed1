/*
 * Checks how assets are sorted onto the lines of the form and how those lines add up to its
 * totals. The assignment tests build an asset with asset(), run it through assignAsset with a
 * tax-year window and read what changed in a FormLines: slot totals, lists, running sums and the
 * returned Assigned value. The table test does this through placeOf, which turns the outcome into
 * one short text. The FormTotalsTest cases skip the assignment and fill the sums by hand before
 * calling formTotals. The LowMemoryTest cases size the store to the byte, so that a space check
 * trips at a chosen asset.
 */
#include "form4562/line_assignment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form4562/form_totals.h"

namespace tx::form4562 {
namespace {

// Months are numbers of the form year * 100 + month, so this window runs from 8601 to 8612 and
// plain integer comparison puts months in time order.
const TaxYearWindow kCalendar86 = TaxYearWindow::of("86", 12);

// An amount as the records store it.
StoredAmount amount(long double value) { return StoredAmount(mbf::encodeDouble(value)); }

// An asset of record 1 with the given codes, placed in service in `yearMonth`:
// cost 1,000, Section 179 expense 100 (basis 900), depreciation 100.
AssetValues asset(char method, int period, int yearMonth, char listed = ' ', char propertyClass = ' ') {
  AssetValues a;
  a.recordNumber = 1;
  a.method = method;
  a.period = period;
  a.yearMonth = yearMonth;
  a.listedCode = listed;
  a.propertyClass = propertyClass;
  // The date text stays the same whatever `yearMonth` is given. Placement follows `yearMonth`: the
  // table's 8701 asset lands nowhere although its text says March 86.
  a.kept.dateText = std::string_view("03/15/86");
  a.kept.cost = amount(1000);
  a.kept.currentDepreciation = amount(100);
  a.kept.section179Expense = 100;
  return a;
}

// The record number belongs to the iterator, not to the entry it points at, so this needs an
// explicit iterator loop; a range-for would yield the entries alone.
std::vector<long> recordNumbers(const LineList& list) {
  std::vector<long> numbers;
  for (auto entry = list.begin(); entry != list.end(); ++entry) numbers.push_back(entry.recordNumber());
  return numbers;
}

// Where one asset ended up: "slot N" (slot totals), "listed", "prior", "other", "nothing",
// with "+179" / "+179A" when it went on a Section 179 list too.
std::string placeOf(const AssetValues& a, const TaxYearWindow& window = kCalendar86) {
  // Each call starts from empty lines, so what is found afterwards comes from this one asset. The
  // store is large enough that no space check stops the assignment, hence Done is expected.
  FormLines lines(1 << 16);
  EXPECT_EQ(assignAsset(lines, window, a), Assigned::Done);
  std::string place = "nothing";
  // A slot is recognised by its deduction, so the asset must carry a depreciation other than zero.
  // The checks overwrite one another from here down: an asset counted in slot 10 and also in other
  // depreciation would read "other" and fail its row.
  for (int n = 1; n <= slot::kCount; ++n)
    if (!lines.slotTotals(n).deduction.isZero()) place = "slot " + std::to_string(n);
  if (lines.lists.listed.count() == 1) place = "listed";
  if (!lines.totals.priorAcrsDeduction.isZero()) place = "prior";
  if (!lines.totals.otherDepreciation.isZero()) place = "other";
  // The suffix is added whatever the place is. An expense listed for an asset that reached no line
  // would read "nothing +179", which the ACRS period 7 row would catch.
  if (lines.lists.section179.count() == 1) place += " +179";
  if (lines.lists.section179A.count() == 1) place += " +179A";
  // A slot with a list holds the asset there, and only there.
  for (int n = slot::kFirstWithList; n <= slot::kLastWithList; ++n)
    EXPECT_EQ(lines.lists.slot(n).count(),
              place.starts_with("slot " + std::to_string(n) + " ") || place == "slot " + std::to_string(n));
  return place;
}

TEST(TaxYearWindowTest, CalendarAndFiscalYears) {
  EXPECT_EQ(kCalendar86.firstMonth, 8601);
  EXPECT_EQ(kCalendar86.lastMonth, 8612);
  // A fiscal year takes the number of the calendar year it starts in: year 86 ending in month 6
  // runs from July 1986 to June 1987, so its last month carries the next year's number.
  const TaxYearWindow june = TaxYearWindow::of("86", 6);
  EXPECT_EQ(june.firstMonth, 8607);
  EXPECT_EQ(june.lastMonth, 8706);
  EXPECT_TRUE(june.thisYear(8706));
  EXPECT_FALSE(june.thisYear(8606) || june.afterThisYear(8606));  // before it
  EXPECT_TRUE(kCalendar86.afterThisYear(8701));
  EXPECT_EQ(TaxYearWindow::of("xx", 12).firstMonth, 1);  // text that is no number is year 0
}

// `place` is written in the notation of placeOf and compared as a whole, so a missing or an extra
// Section 179 suffix fails the row as surely as a wrong line does. `what` is printed with a
// failure.
struct PlaceCase {
  const char* what;
  AssetValues asset;
  const char* place;
};

TEST(LineAssignmentTest, EachAssetGoesToTheLineItsCodesGive) {
  // The rows run against the calendar year 86: 8603 lies in it, 8512 before it and 8701 after it.
  // Periods are chosen at the edges of their ranges, such as 14 and 15, which must part into slots
  // 12 and 13.
  const PlaceCase cases[] = {
      {"MACRS 3-year", asset('Z', 3, 8603), "slot 9 +179A"},
      {"MACRS period 0", asset('V', 0, 8603), "slot 9 +179A"},
      {"MACRS 5-6", asset('Z', 6, 8603), "slot 10 +179A"},
      {"MACRS 7-9", asset('Z', 7, 8603), "slot 11 +179A"},
      {"MACRS 10-14", asset('Z', 14, 8603), "slot 12 +179A"},
      {"MACRS 15-19", asset('Z', 15, 8603), "slot 13 +179A"},
      {"MACRS 20-26", asset('Z', 26, 8603), "slot 14 +179A"},
      {"MACRS 27-30", asset('Z', 27, 8603), "slot 15 +179A"},
      {"MACRS 31 on", asset('Z', 40, 8603), "slot 16 +179A"},
      {"MACRS before this year: other depreciation only", asset('Z', 5, 8512), "other"},
      {"MACRS listed, before this year", asset('V', 5, 8512, 'A'), "listed"},
      {"ACRS listed beats real property", asset('A', 5, 8603, 'L', 'R'), "listed"},
      {"ACRS 3-year", asset('A', 3, 8603), "slot 1 +179"},
      {"ACRS 5-year", asset('M', 5, 8603), "slot 2 +179"},
      {"ACRS 12 is 5-year", asset('L', 12, 8603), "slot 2 +179"},
      {"ACRS 10-year", asset('T', 35, 8603), "slot 3 +179"},
      {"ACRS 15-year public utility", asset('A', 45, 8603), "slot 4 +179"},
      {"ACRS period 7: on no line, its expense not counted", asset('A', 7, 8603), "nothing"},
      {"ACRS real below 18", asset('A', 0, 8603, ' ', 'R'), "slot 6 +179"},
      {"ACRS real 18", asset('A', 18, 8603, ' ', 'H'), "slot 7 +179"},
      {"ACRS real 19 on", asset('A', 35, 8603, ' ', 'R'), "slot 8 +179"},
      {"ACRS before this year", asset('A', 5, 8512, ' ', 'R'), "prior"},
      {"low-income housing, listed code ignored", asset('I', 15, 8603, 'A'), "slot 5"},
      {"low-income housing before this year", asset('I', 15, 8512), "prior"},
      {"amortization this year", asset('S', 5, 8603, ' ', 'A'), "slot 18"},
      {"amortization before this year", asset('O', 5, 8512, ' ', 'A'), "slot 19"},
      {"amortizable class with an ACRS method is ACRS", asset('A', 5, 8603, ' ', 'A'), "slot 2 +179"},
      {"S without class A", asset('S', 5, 8603), "other"},
      {"unknown method", asset('X', 5, 8603), "other"},
      {"after the tax year", asset('Z', 5, 8701), "nothing"},
  };
  for (const PlaceCase& c : cases) EXPECT_EQ(placeOf(c.asset), c.place) << c.what;
  AssetValues inactive = asset('Z', 5, 8603);
  // The same asset with its default status belongs in slot 10, so the status alone keeps it off
  // the form.
  inactive.status = 'I';
  EXPECT_EQ(placeOf(inactive), "nothing");
}

TEST(LineAssignmentTest, FiscalYearEndingJune) {
  const TaxYearWindow june = TaxYearWindow::of("86", 6);
  // Both months would be placed otherwise under the calendar window: 8706 would lie after the year
  // and 8606 in it. The results therefore depend on the window passed in.
  EXPECT_EQ(placeOf(asset('A', 5, 8706), june), "slot 2 +179");  // 06/15/87
  EXPECT_EQ(placeOf(asset('A', 5, 8606), june), "prior");        // 06/30/86
}

TEST(LineAssignmentTest, SlotTotalsListsTheirDatesAndSection179) {
  FormLines lines(1 << 16);
  // Period 18 with class R leads to slot 7, which keeps a list, so totals and entries can both be
  // checked. The two assets differ in record number, date and expense, but share the depreciation
  // of 100 each.
  AssetValues first = asset('A', 18, 8603, ' ', 'R');
  first.recordNumber = 4;
  AssetValues second = first;
  second.recordNumber = 9;
  second.kept.dateText = std::string_view("11/30/86");
  second.kept.section179Expense = 0;
  ASSERT_EQ(assignAsset(lines, kCalendar86, first), Assigned::Done);
  ASSERT_EQ(assignAsset(lines, kCalendar86, second), Assigned::Done);
  EXPECT_EQ(recordNumbers(lines.lists.slot(7)), (std::vector<long>{4, 9}));
  EXPECT_EQ(lines.lists.slot(7).begin()->dateText.view(), "03/15/86");
  EXPECT_EQ(lines.slotTotals(7).basis.value(), 900 + 1000);  // the second has no expense to take off its cost
  EXPECT_EQ(lines.slotTotals(7).deduction.value(), 200);
  // Only the first had an expense: its basis is in the slot and its expense in Section 179.
  EXPECT_EQ(recordNumbers(lines.lists.section179), (std::vector<long>{4}));
  EXPECT_EQ(lines.totals.section179ExpenseAcrs, 100.0f);
  EXPECT_EQ(lines.totals.section179CostAcrs.value(), 1000);

  AssetValues car = asset('Z', 5, 8603, 'A');
  car.kept.section179Expense = 250;
  ASSERT_EQ(assignAsset(lines, kCalendar86, car), Assigned::Done);
  // If this second expense were counted, the listed MACRS sum below would be 500 instead of 250.
  car.yearMonth = 8511;  // before this year: listed, but its expense is not counted
  ASSERT_EQ(assignAsset(lines, kCalendar86, car), Assigned::Done);
  ASSERT_EQ(lines.lists.listed.count(), 2);
  // The entries keep whether the pages print the expense.
  auto entry = lines.lists.listed.begin();
  EXPECT_TRUE(entry->placedInServiceThisYear);
  EXPECT_FALSE((++entry)->placedInServiceThisYear);
  EXPECT_EQ(lines.totals.macrsListedSection179, 250.0f);
  EXPECT_EQ(lines.totals.acrsListedSection179, 0.0f);

  AssetValues amortized = asset('S', 5, 8603, ' ', 'A');
  ASSERT_EQ(assignAsset(lines, kCalendar86, amortized), Assigned::Done);
  // Amortization takes the full cost of 1,000: the expense of 100 that asset() sets is not taken
  // off, as it would be for a slot's basis of 900.
  EXPECT_EQ(lines.totals.amortizationCost.value(), 1000);
  EXPECT_EQ(lines.totals.amortizationThisYear.value(), 100);
  EXPECT_EQ(lines.lists.section179.count(), 1);  // amortization never goes on a Section 179 list
}

TEST(LineAssignmentTest, Section179ExpensesAddUpAsSinglesAndCostsExactly) {
  FormLines lines(1 << 16);
  AssetValues a = asset('A', 5, 8603);
  a.kept.section179Expense = 0.1f;
  a.kept.cost = amount(16777216);  // 2^24: adding 1 to it in single precision is lost
  ASSERT_EQ(assignAsset(lines, kCalendar86, a), Assigned::Done);
  a.kept.cost = amount(1);
  ASSERT_EQ(assignAsset(lines, kCalendar86, a), Assigned::Done);
  // The method change moves the next two assets from the ACRS sums to the MACRS sums. There the
  // small cost comes first and the large one second, so exactness is checked in both orders: 0.5 +
  // 16,777,216 must keep its half.
  a.method = 'Z';
  a.kept.cost = amount(0.5);
  ASSERT_EQ(assignAsset(lines, kCalendar86, a), Assigned::Done);
  a.kept.cost = amount(16777216);
  ASSERT_EQ(assignAsset(lines, kCalendar86, a), Assigned::Done);
  EXPECT_EQ(lines.totals.section179ExpenseAcrs, 0.1f + 0.1f);
  EXPECT_EQ(lines.totals.section179ExpenseMacrs, 0.1f + 0.1f);
  EXPECT_EQ(lines.totals.section179CostAcrs.value(), 16777217);
  EXPECT_EQ(lines.totals.section179CostMacrs.value(), 16777216.5L);
}

struct LimitCase {
  float expenseAcrs, listedAcrs, expenseMacrs, listedMacrs;
  float line3, line3A, line5A, line6A;
};

TEST(FormTotalsTest, Section179Limits) {
  const LimitCase cases[] = {
      {4000, 2000, 8000, 0, 5000, 8000, 10000, 5000},
      {0, 0, 12000, 0, 0, 10000, 10000, 10000},
      {1000, 500, 2000, 1000, 1500, 3000, 4500, 3000},
      {0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const LimitCase& c : cases) {
    FormLines lines(1 << 16);
    lines.totals.section179ExpenseAcrs = c.expenseAcrs;
    lines.totals.acrsListedSection179 = c.listedAcrs;
    lines.totals.section179ExpenseMacrs = c.expenseMacrs;
    lines.totals.macrsListedSection179 = c.listedMacrs;
    lines.slotTotals(9).deduction += 700;
    const FormTotals t = formTotals(lines, ListedTotals{}, 0, 0);
    EXPECT_EQ(t.section179Total, c.line3);
    EXPECT_EQ(t.line3A, c.line3A);
    EXPECT_EQ(t.line5A, c.line5A);
    EXPECT_EQ(t.line6A, c.line6A);
    EXPECT_EQ(t.line9, 700 + c.line6A);
  }
}

TEST(FormTotalsTest, LinesAddUpExactly) {
  FormLines lines(1 << 16);
  lines.slotTotals(2).deduction += 0.1L;
  lines.slotTotals(13).deduction += 0.2L;
  lines.totals.priorAcrsDeduction += -0.3L;
  lines.totals.otherDepreciation += 0.25L;
  lines.slotTotals(18).deduction += 10;
  lines.slotTotals(19).deduction += 5;
  ListedTotals listed;
  listed.deduction += 1.5L;
  const FormTotals t = formTotals(lines, listed, 2.0f, -1.75f);
  EXPECT_EQ(t.acrsDepreciation, 0.1L);
  EXPECT_EQ(t.macrsDepreciation, 0.2L);
  EXPECT_EQ(t.line8, -1.5L);
  EXPECT_EQ(t.line7, 2.0f);
  EXPECT_EQ(t.listedDeduction, 1.5L);
  // 2 - 1.5 + 0 + 0.1 + 1.5 - 0.3 + 0.2: the tenths cancel exactly.
  EXPECT_EQ(t.line10, 2.0L);
  EXPECT_EQ(t.amortizationTotal, 15);
}

TEST(LowMemoryTest, StopsBeforeTheAssetThatFindsTooLittleSpace) {
  // After one entry, less than the 7,000 bytes are free.
  FormLines lines(kSpaceBeforeAsset + LineListStore::kEntryBytes - 1);
  const AssetValues onList = asset('Z', 5, 8603, 'L');
  EXPECT_EQ(assignAsset(lines, kCalendar86, onList), Assigned::Done);
  // The refusal comes before anything is recorded, so the list keeps one entry and the expense sum
  // stays at 100.
  EXPECT_EQ(assignAsset(lines, kCalendar86, onList), Assigned::NotCounted);
  EXPECT_EQ(lines.lists.listed.count(), 1);
  EXPECT_EQ(lines.totals.macrsListedSection179, 100.0f);
}

TEST(LowMemoryTest, StopsAfterTheSection179AssetThatLeavesTooLittleSpace) {
  FormLines lines(kSpaceAfterSection179 + LineListStore::kEntryBytes);
  const AssetValues acrs = asset('A', 5, 8603);  // slot 2 keeps no list: one entry each
  EXPECT_EQ(assignAsset(lines, kCalendar86, acrs), Assigned::Done);
  // The first entry leaves exactly the required space, which still passes. The second leaves one
  // entry's bytes less, so the run must stop, but only after this asset has been counted.
  EXPECT_EQ(assignAsset(lines, kCalendar86, acrs), Assigned::LastCounted);
  EXPECT_EQ(lines.lists.section179.count(), 2);  // counted in full
  EXPECT_EQ(lines.slotTotals(2).basis.value(), 1800);
  EXPECT_EQ(lines.totals.section179ExpenseAcrs, 200.0f);
}

TEST(LowMemoryTest, AStoreBelowTheFirstCheckTakesNoAsset) {
  FormLines lines(kSpaceBeforeAsset - 1);
  // Method X goes to other depreciation in the table above, so a zero there shows that the asset
  // was turned away before its codes took effect.
  EXPECT_EQ(assignAsset(lines, kCalendar86, asset('X', 0, 0)), Assigned::NotCounted);
  EXPECT_TRUE(lines.totals.otherDepreciation.isZero());
}

}  // namespace
}  // namespace tx::form4562
