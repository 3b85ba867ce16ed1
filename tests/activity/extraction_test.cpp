// The extraction's lists running out of room: the scan ends with its notice,
// and the run notes for standard error that its report is incomplete.
#include "activity/extraction.h"

#include <gtest/gtest.h>

#include "activity/activity_startup.h"
#include "host/host.h"
#include "tests/support/console_support.h"
#include "tests/support/parameter_block_builder.h"
#include "tests/support/temp_dir.h"
#include "tools/data_set.h"

namespace tx::activity {
namespace {

// A company of `assets` assets, each acquired on 1/1/86.
struct ExtractionRun {
  ExtractionRun(long assets, std::size_t keySpaceBytes) {
    data::DataSet data;
    data.setCompany("lowest", "00001");
    data.setCompany("highest", data::assetNumberText(assets));
    for (long number = 1; number <= assets; ++number) {
      data.setAsset(number, "classification", "A");
      data.setAsset(number, "acquisitionDate", "10186");
    }
    data.write(dir / "B");
    host::HostSettings settings;
    settings.driveRoots = {{'B', dir / "B"}, {'C', dir / "C"}};
    // One key: the out-of-memory notice waits for it.
    host = std::make_unique<host::Host>(
        settings,
        std::make_unique<test::RecordingBackend>(std::deque{host::keys::Enter}, std::deque<host::Key>{}, recording));
    module = std::make_unique<Module>(*host, ParameterBlock::parse(test::ParameterBlockBuilder::standard().text()));
    activity = std::make_unique<ActivityModule>(*module, keySpaceBytes);
    startUp(*activity);
    selection.reportYear = 86;
  }

  test::TempDir dir;
  test::Recording recording;
  std::unique_ptr<host::Host> host;
  std::unique_ptr<Module> module;
  std::unique_ptr<ActivityModule> activity;
  ReportSelection selection;
};

TEST(Extraction, AFullListEndsTheScanAndTheReportIsNotedIncomplete) {
  struct Case {
    long assets;
    std::size_t keySpaceBytes;
    std::size_t listed;
    const char* note;
  };
  // clang-format off
  const Case cases[] = {
      {5001, KeySpace::kDefaultBytes, 5000, "the report is incomplete: its list is full at 5000 acquisitions"},
      // Keys of 8 bytes (the classification, a blank, six date digits): after two of them
      // 3,999 of 4,015 bytes are free, less than the 4,000 the scan keeps free.
      {3,    4015,                    2,    "the report is incomplete: the key space (TX_STRING_SPACE) ran out after 2 acquisitions"},
      {5000, KeySpace::kDefaultBytes, 5000, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assets);
    ExtractionRun run(c.assets, c.keySpaceBytes);
    Extraction extraction(*run.activity, run.selection);
    extraction.prepare();
    EXPECT_EQ(extraction.extract(Phase::Acquisitions).size(), c.listed);
    EXPECT_EQ(run.module->whatIsIncomplete(), c.note);
  }
}

}  // namespace
}  // namespace tx::activity
