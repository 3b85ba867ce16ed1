/*
 * Runs the asset pass over small companies written to a temporary directory and checks which
 * records it hands on and how many it reads. runPass does the whole set-up: it writes the data,
 * starts a scripted module, opens the company and master files, then runs the pass with a callback
 * that collects record numbers. Comparing the read count with the selection shows whether number
 * ranges limit the reading itself or only filter afterwards. The last test checks the record count
 * worked out from the company record alone.
 */
#include "frame/asset_pass.h"

#include <gtest/gtest.h>

#include "frame/channels.h"
#include "frame/startup.h"
#include "tests/support/scripted_module.h"
#include "tools/data_set.h"

namespace tx {
namespace {

// A company whose assets 1..N are all on file; the pass is run with the
// given criteria and reports the records it handed on and the records read.
struct PassRun {
  std::vector<long> selected;
  std::uint64_t read = 0;
};

// Record numbers start at 1 for the lowest asset, so record = asset number - lowest + 1. With
// highest below lowest no asset is written, but the files still hold 10 records, so an unwanted
// read would show up in the count.
PassRun runPass(const std::vector<Criterion>& criteria, long lowest, long highest, const std::string& keys = "") {
  test::TempDir dir;
  data::DataSet set;
  set.setCompany("lowest", data::assetNumberText(lowest));
  set.setCompany("highest", data::assetNumberText(highest));
  for (long n = lowest; n <= highest; ++n) set.asset(n);
  set.recordCount = 10;  // never fewer than the records a pass may read here, and files never empty
  if (highest >= lowest) set.recordCount = highest - lowest + 1;
  set.write(dir / "B");
  test::ScriptedModule scripted(dir, keys);
  Module& module = *scripted.module;
  beginStartUp(module, nullptr);  // no recovery: a failure would end the test
  module.armCancel();
  openCompanyFile(module, records::kCompanyLength);
  openMasterFiles(module);
  SequenceFile sequence;
  // Taken by value because replaceOpenBounds changes the criterion it is given.
  for (Criterion c : criteria) {
    replaceOpenBounds(c);
    sequence.criteria.push_back(c);
  }
  PassRun run;
  try {
    runAssetPass(module, sequence, AssetNumberSource::Master2,
                 [&](records::AssetView, long record) { run.selected.push_back(record); });
  } catch (const LeaveForMenu&) {}
  // Read after the catch, so a pass ended by a key reports its count too.
  run.read = module.channels().file(DataFile::Master1).recordsRead();
  EXPECT_EQ(run.read, module.channels().file(DataFile::Master2).recordsRead());
  return run;
}

std::vector<long> span(long from, long to) {
  std::vector<long> records;
  for (long r = from; r <= to; ++r) records.push_back(r);
  return records;
}

TEST(AssetPass, WithoutCriteriaEveryRecordIsReadAndSelected) {
  PassRun run = runPass({}, 100, 109);
  EXPECT_EQ(run.selected, span(1, 10));
  EXPECT_EQ(run.read, 10u);
}

TEST(AssetPass, RangesInReverseOrderReadOnlyTheRecordsInsideThem) {
  // The lowest asset is 1, so record and asset numbers agree. The reads are 101 + 101 = 202, and
  // the lower range comes first although it was given second.
  PassRun run = runPass({{"02", "00500", "00600"}, {"02", "00100", "00200"}}, 1, 800);
  std::vector<long> expected = span(100, 200);
  for (long r : span(500, 600)) expected.push_back(r);
  EXPECT_EQ(run.selected, expected);
  EXPECT_EQ(run.read, 202u);
}

TEST(AssetPass, OverlappingRangesReadEachRecordOnce) {
  // 100 to 400 is 301 records; reading the two ranges separately would take 201 + 201 = 402.
  PassRun run = runPass({{"02", "00100", "00300"}, {"02", "00200", "00400"}}, 1, 500);
  EXPECT_EQ(run.selected, span(100, 400));
  EXPECT_EQ(run.read, 301u);
}

TEST(AssetPass, OpenBoundsCoverTheCompany) {
  EXPECT_EQ(runPass({{"02", "*****", "*****"}}, 10, 20).selected, span(1, 11));
  // Asset 15 is record 15 - 10 + 1 = 6, and asset 20 is record 11.
  EXPECT_EQ(runPass({{"02", "00015", "*****"}}, 10, 20).selected, span(6, 11));
  EXPECT_EQ(runPass({{"02", "*****", "00015"}}, 10, 20).selected, span(1, 6));
}

TEST(AssetPass, AReversedRangeReadsNothing) {
  PassRun run = runPass({{"02", "00015", "00012"}}, 10, 20);
  EXPECT_TRUE(run.selected.empty());
  EXPECT_EQ(run.read, 0u);
}

TEST(AssetPass, AHighestAssetNumberBelowTheLowestReadsNothing) {
  PassRun run = runPass({}, 20, 10);
  EXPECT_TRUE(run.selected.empty());
  EXPECT_EQ(run.read, 0u);
}

TEST(AssetPass, OneAssetCompany) { EXPECT_EQ(runPass({}, 42, 42).selected, span(1, 1)); }

TEST(AssetPass, F10BetweenRecordsEndsThePass) {
  // The record in hand is finished: 7 is still handed on and 8 is not.
  PassRun run = runPass({}, 1, 50, "@7:<F10>");
  EXPECT_EQ(run.selected, span(1, 7));
}

// A highest number below the lowest keeps its negative result, 3 - 5 + 1 = -1, while bad data
// gives 0. A negative lowest number is bad data even though 3 - (-5) + 1 = 9 would look usable.
TEST(AssetRecordCount, IsHighestMinusLowestPlusOneAndNothingOutOfRange) {
  struct Case {
    const char* lowest;
    const char* highest;
    long count;
  } cases[] = {
      {"00001", "00005", 5},     {"00005", "00003", -1},  // highest below lowest: the pass reads nothing
      {"00001", "99999", 99999}, {"00000", "99999", 0},   // 100,000 records: bad data
      {"00001", "1E10 ", 0},     {"00001", "9E18 ", 0},  {"00001", "9E99 ", 0},
      {"-5   ", "00003", 0},     {"00007", "00007", 1},
  };
  for (const Case& c : cases) {
    records::CompanyRecord company;
    // The texts are blank-padded to five characters because copy_n takes exactly five, whatever
    // the text holds.
    std::copy_n(c.highest, 5, company.bytes.begin() + records::company::highestAssetNumber.offset);
    std::copy_n(c.lowest, 5, company.bytes.begin() + records::company::lowestAssetNumber.offset);
    EXPECT_EQ(company.assetRecordCount(), c.count) << c.lowest << " " << c.highest;
  }
}

}  // namespace
}  // namespace tx
