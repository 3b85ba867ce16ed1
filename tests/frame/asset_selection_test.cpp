/*
 * Checks how criteria choose assets, in two separate stages. prepareRanges and clampRanges turn
 * asset number criteria into ranges within the company's bounds, and AssetSelection tests a single
 * asset's fields against all criteria. Criteria pass through replaceOpenBounds first, as they do
 * before a pass. The selection tests build their assets in memory through DataSet and touch no
 * files.
 */
#include "frame/asset_selection.h"

#include <gtest/gtest.h>

#include "tools/data_set.h"

namespace tx {
namespace {

Criterion criterion(std::string kind, std::string lower, std::string upper) {
  Criterion c{std::move(kind), std::move(lower), std::move(upper)};
  replaceOpenBounds(c);
  return c;
}

TEST(AssetNumberRanges, StartsAndEndsAreSortedApart) {
  // Only the kind text "02" makes a range, so two of these four criteria count. The ranges come
  // back in ascending order, not in the order given.
  auto ranges = prepareRanges({criterion("02", "00500", "00600"), criterion("01", "A", "A"),
                               criterion("02", "00100", "00200"), criterion("2", "00001", "00002")});
  ASSERT_EQ(ranges.size(), 2u);  // kind text "2" makes no range
  EXPECT_EQ(ranges[0].start, "00100");
  EXPECT_EQ(ranges[0].end, "00200");
  EXPECT_EQ(ranges[1].start, "00500");
  EXPECT_EQ(ranges[1].end, "00600");
  // Nested pairs keep their union: 100-400 with 200-300 stays 100-300 and 200-400.
  auto nested = prepareRanges({criterion("02", "00100", "00400"), criterion("02", "00200", "00300")});
  EXPECT_EQ(nested[0].start, "00100");
  EXPECT_EQ(nested[0].end, "00300");
  EXPECT_EQ(nested[1].start, "00200");
  EXPECT_EQ(nested[1].end, "00400");
}

TEST(AssetNumberRanges, ClampingUsesTheCompanyBoundsUntilAReversedRange) {
  std::vector<AssetNumberRange> ranges = {
      {std::string(5, '\0'), std::string(5, '\xFF')},  // open: lowest to highest
      {"00005", "99999"},
      {"00900", "00800"},  // reversed: clamping stops here
      {"00001", "99999"},
  };
  // The second range becomes 00010 to 00500. In the third, the end drops from 00800 to 00500 while
  // the start, already above 00010, stays; the fourth is never reached and keeps its own bounds.
  clampRanges(ranges, "00010", "00500");
  EXPECT_EQ(ranges[0].start, "00010");
  EXPECT_EQ(ranges[0].end, "00500");
  EXPECT_EQ(ranges[1].start, "00010");
  EXPECT_EQ(ranges[1].end, "00500");
  EXPECT_EQ(ranges[2].start, "00900");
  EXPECT_EQ(ranges[2].end, "00500");  // steps 1-3 apply to the range that stops clamping
  EXPECT_EQ(ranges[3].start, "00001");
  EXPECT_EQ(ranges[3].end, "99999");
}

class SelectionTest : public ::testing::Test {
 protected:
  // Going through DataSet gives the fields their stored width and padding, which the text
  // comparisons depend on. The record is returned by value because the set ends with this call.
  records::AssetRecords asset(long number, std::initializer_list<std::pair<const char*, const char*>> fields) {
    data::DataSet set;
    set.asset(number);
    for (const auto& [name, value] : fields) set.setAsset(number, name, value);
    return set.assets.at(number);
  }
  bool selects(const std::vector<Criterion>& criteria, const records::AssetRecords& a, int reportCode = 1,
               AssetNumberSource source = AssetNumberSource::Master1) {
    return AssetSelection(criteria, reportCode, source).selects(a);
  }
};

TEST_F(SelectionTest, NoCriteriaSelectEverything) { EXPECT_TRUE(selects({}, asset(7, {}))); }

TEST_F(SelectionTest, SameKindsAreAlternativesDifferentKindsMustAllHold) {
  const std::vector<Criterion> classes = {criterion("01", "A", "A"), criterion("01", "C", "C")};
  EXPECT_TRUE(selects(classes, asset(1, {{"classification", "A"}})));
  EXPECT_FALSE(selects(classes, asset(1, {{"classification", "B"}})));
  EXPECT_TRUE(selects(classes, asset(1, {{"classification", "C"}})));
  std::vector<Criterion> both = classes;
  // The stored location is padded with blanks and so sorts above a bare "NY". The \xFF puts the
  // upper bound above those blanks.
  both.push_back(criterion("05", "NY", "NY\xFF"));
  EXPECT_TRUE(selects(both, asset(1, {{"classification", "C"}, {"location", "NY"}})));
  EXPECT_FALSE(selects(both, asset(1, {{"classification", "C"}, {"location", "LA"}})));
  EXPECT_FALSE(selects(both, asset(1, {{"classification", "B"}, {"location", "NY"}})));
}

// Kinds 06 and 08 compare ten characters: their 16 and 13 character values would exceed the upper
// bound if they were not cut. In the kind 07 row "SERIAL 12" is below "SERIAL 2" because this is
// text order, not number order.
TEST_F(SelectionTest, TextKindsCompareTheirFieldsAtFullWidthOrFirstTenCharacters) {
  struct Case {
    const char* kind;
    const char* field;
    const char* value;
    const char* lower;
    const char* upper;
    bool selected;
  } cases[] = {
      {"05", "location", "NY", "NY", "NY", false},  // "NY    " is longer than "NY"
      {"05", "location", "NY", "NY    ", "NY    ", true},
      {"06", "userField2", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJ", "ABCDEFGHIJ", true},
      {"07", "textField1", "SERIAL 12", "SERIAL", "SERIAL 2", true},
      {"08", "textField2", "0123456789XYZ", "0123456789", "0123456789", true},
      {"09", "textField4", "B", "A", "AZ", false},
      {"10", "userField1", "DEPT 7", "DEPT", "DEPT\xFF", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(selects({criterion(c.kind, c.lower, c.upper)}, asset(1, {{c.field, c.value}})), c.selected) << c.kind;
}

TEST_F(SelectionTest, AssetNumbersWithOpenAndZeroBounds) {
  // Both bounds are inclusive: 150 and 200 are selected, 149 and 201 are not. A reversed pair
  // selects nothing, not even a number between the two.
  struct Case {
    const char* lower;
    const char* upper;
    long number;
    bool selected;
  } cases[] = {
      {"00150", "*****", 149, false}, {"00150", "*****", 150, true},  {"00150", "*****", 99999, true},
      {"*****", "00150", 1, true},    {"*****", "00150", 151, false}, {"*****", "*****", 5, true},
      {"00100", "00200", 200, true},  {"00100", "00200", 201, false}, {"00300", "00200", 250, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(selects({criterion("02", c.lower, c.upper)}, asset(c.number, {})), c.selected)
        << c.lower << "-" << c.upper << " " << c.number;
}

TEST_F(SelectionTest, TheExportReadsTheSecondCopyOfTheAssetNumber) {
  // The two copies are made to differ, so the result shows which one was compared: 00150 is inside
  // the range, 00900 outside.
  auto a = asset(150, {{"assetNumberCopy", "00900"}});
  const std::vector<Criterion> range = {criterion("02", "00100", "00200")};
  EXPECT_TRUE(selects(range, a, 1, AssetNumberSource::Master1));
  EXPECT_FALSE(selects(range, a, 1, AssetNumberSource::Master2));
}

TEST_F(SelectionTest, DatesAndPeriodsCompareInSortableForm) {
  // Dates are month, day, year, and a leading zero may be missing: 70486 compares as 860704,
  // between 860101 and 861231. Compared as written, 123185 would fall between 010186 and 123186
  // although it is a year too early.
  const std::vector<Criterion> year86 = {criterion("03", "010186", "123186")};
  EXPECT_TRUE(selects(year86, asset(1, {{"acquisitionDate", "70486"}})));
  EXPECT_FALSE(selects(year86, asset(1, {{"acquisitionDate", "123185"}})));
  // The open bounds are not symmetrical for dates: with an open upper bound this asset is refused,
  // with an open lower bound it is selected.
  EXPECT_FALSE(selects({criterion("03", "010186", "******")}, asset(1, {{"acquisitionDate", "70486"}})));
  EXPECT_TRUE(selects({criterion("03", "******", "123186")}, asset(1, {{"acquisitionDate", "70486"}})));
  // The bounds compare as 8512 and 8606, so 186 (8601) is inside and 1185 (8511) is outside.
  const std::vector<Criterion> periods = {criterion("04", "1285", "0686")};  // December 1985 to June 1986
  EXPECT_TRUE(selects(periods, asset(1, {{"book1.period", "186"}})));
  EXPECT_FALSE(selects(periods, asset(1, {{"book1.period", "1185"}})));
}

TEST_F(SelectionTest, AKindOutsideOneToTenSelectsNothing) {
  EXPECT_FALSE(selects({criterion("11", "A", "Z")}, asset(1, {{"classification", "B"}})));
  // The kind 01 criterion holds, but different kinds must all hold, so one unknown kind refuses
  // the asset.
  EXPECT_FALSE(selects({criterion("01", "A", "Z"), criterion("XX", "A", "Z")}, asset(1, {{"classification", "B"}})));
  // Selection goes by the number in the kind text, while prepareRanges goes by the exact text. A
  // criterion can therefore filter assets without making a range.
  EXPECT_TRUE(selects({criterion(" 2", "00001", "00009")}, asset(5, {})));  // still kind 2 in the test
}

TEST_F(SelectionTest, ReportCodeSixExcludesBeforeTheCriteria) {
  // Starts from an asset that report code 6 accepts and changes only the named fields, so each
  // refusal below has a single cause.
  auto good = [&](std::initializer_list<std::pair<const char*, const char*>> more) {
    auto a = asset(1, {{"book1.method", "A"}, {"book1.currentDepreciation", "100"}});
    data::DataSet set;
    set.assets[1] = a;
    for (const auto& [name, value] : more) set.setAsset(1, name, value);
    return set.assets.at(1);
  };
  EXPECT_TRUE(selects({}, good({}), 6));
  EXPECT_FALSE(selects({}, good({{"propertyClass", "L"}}), 6));
  EXPECT_FALSE(selects({}, good({{"book1.method", " "}}), 6));
  EXPECT_FALSE(selects({}, good({{"book1.currentDepreciation", "0"}}), 6));
  EXPECT_FALSE(selects({}, good({{"statusCode", "I"}}), 6));
  // The same property class passes under code 5, so the exclusion belongs to code 6 and not to the
  // class itself.
  EXPECT_TRUE(selects({}, good({{"propertyClass", "L"}}), 5));
}

}  // namespace
}  // namespace tx
