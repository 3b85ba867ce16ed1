/*
 * Asset records are built from field texts and turned into the values the form needs, then
 * compared with results worked out by hand. Each asset test goes through record() and then
 * assetValues(), which also takes the record number, a value separate from the asset number held
 * in the record. Dates become year-months, year * 100 + month, and a tax year becomes a
 * TaxYearWindow of two such numbers, so the tests place an asset in a year by comparing integers.
 */
#include "form4562/asset_values.h"

#include <gtest/gtest.h>

#include "tools/data_set.h"

namespace tx::form4562 {
namespace {

// The pairs are applied after the asset is created, so a pair may overwrite the stored asset
// number. The map key stays `number`, so at(number) still finds the record.
records::AssetRecords record(long number, std::initializer_list<std::pair<const char*, const char*>> fields) {
  data::DataSet set;
  set.asset(number);
  for (const auto& [name, value] : fields) set.setAsset(number, name, value);
  return set.assets.at(number);
}

TEST(AssetValuesTest, DerivedFromTheIrsBook) {
  // The date has no leading zero: 70485 reads as 07/04/85, year-month 85 * 100 + 7 = 8507. The
  // basis before credit is 1000.5 - 200.25 = 800.25, and half the credit of 60 leaves 770.25.
  const AssetValues a = assetValues(record(105, {{"acquisitionDate", "70485"},
                                                 {"book1.cost", "1000.5"},
                                                 {"book1.section179Expense", "200.25"},
                                                 {"book1.recoveryPeriod", "05"},
                                                 {"investmentTaxCredit", "60"},
                                                 {"creditBasisFlag", "Y"},
                                                 {"book1.method", "A"},
                                                 {"book1.listedPropertyCode", "A"}}),
                                    6);
  EXPECT_EQ(a.recordNumber, 6);
  EXPECT_EQ(a.kept.assetNumber.view(), "00105");
  EXPECT_EQ(a.kept.dateText.view(), "07/04/85");
  EXPECT_EQ(a.yearMonth, 8507);
  EXPECT_EQ(a.period, 5);
  EXPECT_EQ(a.kept.periodText.view(), "05");
  EXPECT_EQ(a.method, 'A');
  EXPECT_TRUE(a.kept.automobile);
  EXPECT_EQ(a.cost(), 1000.5L);
  EXPECT_EQ(a.section179Expense(), 200.25f);
  EXPECT_EQ(a.kept.basisBeforeCredit(), 800.25L);
  EXPECT_EQ(a.basis(), 770.25L);  // 85 is after 82: half the credit comes off
}

TEST(AssetValuesTest, TheKeptAssetSaysWhetherItWasPlacedInServiceInTheTaxYear) {
  const AssetValues a = assetValues(record(1, {{"acquisitionDate", "063087"}}), 1);
  // June 1987 is 8706, the last month of this window, so the end is inclusive. The calendar-year
  // window below ends at 8612, before it.
  EXPECT_TRUE(a.keptFor(TaxYearWindow{8607, 8706}).placedInServiceThisYear);
  EXPECT_FALSE(a.keptFor(TaxYearWindow{8601, 8612}).placedInServiceThisYear);
}

TEST(AssetValuesTest, CreditReducesTheBasisFromYear83) {
  const auto basis = [](const char* date) {
    return assetValues(record(1, {{"acquisitionDate", date},
                                  {"book1.cost", "1000"},
                                  {"investmentTaxCredit", "100"},
                                  {"creditBasisFlag", "Y"}}),
                       1)
        .basis();
  };
  // The two dates are one day apart, on either side of the change: year 82 keeps all 1000, year 83
  // loses 100 / 2 = 50.
  EXPECT_EQ(basis("123182"), 1000);
  EXPECT_EQ(basis("010183"), 950);
  EXPECT_EQ(basis("0"), 1000);  // no date: "00/00/00"
}

TEST(AssetValuesTest, DamagedFieldsGiveTheValuesOfTheirText) {
  const AssetValues a = assetValues(record(3, {{"book1.recoveryPeriod", "X5"}, {"assetNumber", "ABCDE"}}), 3);
  EXPECT_EQ(a.period, 0);
  EXPECT_EQ(a.kept.periodText.view(), "X5");
  EXPECT_EQ(a.kept.dateText.view(), "00/00/00");
  EXPECT_EQ(a.yearMonth, 0);
  // The asset is the record the pass read, whatever its asset number says.
  EXPECT_EQ(a.recordNumber, 3);
  EXPECT_EQ(a.kept.assetNumber.view(), "ABCDE");
}

TEST(TaxYearWindowTest, ATaxYearBeyondTwoDigitsLiesBeyondEveryDate) {
  struct Case {
    const char* taxYear;
    int yearEndMonth;
    int firstMonth, lastMonth;
  };
  // clang-format off
  const Case cases[] = {
      {"86",       12,  8601,  8612},
      {"86",        6,  8607,  8706},
      {"X",        12,     1,    12},   // not a number: year 0
      {"99999999", 12, 10001, 10012},   // after every date: 99/99 is year-month 9999
      {"1E10",      6, 10007, 10106},
      {"1E300",    12, 10001, 10012},
      {"-5",       12,  -499,  -488},   // before every date
      {"-1E300",    6, -9993, -9894},   // held at -100
  };
  // clang-format on
  for (const Case& c : cases) {
    // A year ending in month 6 starts in month 7 of the named year and ends in the next: 86 gives
    // 8607 to 8706. Years are held between -100 and 100, so 1E10 gives 100 * 100 + 7 = 10007.
    const TaxYearWindow window = TaxYearWindow::of(c.taxYear, c.yearEndMonth);
    EXPECT_EQ(window.firstMonth, c.firstMonth) << c.taxYear;
    EXPECT_EQ(window.lastMonth, c.lastMonth) << c.taxYear;
  }
  const TaxYearWindow farAhead = TaxYearWindow::of("1E300", 12);
  EXPECT_FALSE(farAhead.thisYear(9912) || farAhead.afterThisYear(9912));  // before it
  // Year-month 0, which an asset without a date has, lies after a window that ends at -594.
  EXPECT_TRUE(TaxYearWindow::of("-7", 6).afterThisYear(0));
}

}  // namespace
}  // namespace tx::form4562
