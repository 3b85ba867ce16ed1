// scripts/demo in a terminal of 80 x 25, on the programs of this build and a
// small big company: it explains the keys (where F10 does not cancel), opens
// the menu, and after it the batch runs; every line it prints itself fits
// the 80 columns.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"
#include "tests/terminal/probe_steps.h"

namespace tx::host::testing {
namespace {

TEST(DemoInATerminal, FitsEightyColumnsAndSaysWhereF10DoesNotCancel) {
  tx::test::TempDir folder;
  ProbeSetup setup;
  setup.program = "/bin/bash";
  setup.arguments = {TX_DEMO_SCRIPT};
  setup.environment = {std::string("TX_DEMO_PROGRAMS=") + TX_PROGRAM_DIR, "TX_DEMO_FOLDER=" + folder.path().string(),
                       "TX_DEMO_ASSETS=200", "TX_QUIET=1"};
  ProbeProcess demo(setup);
  ASSERT_TRUE(demo.waitForOutput("Press Enter to start.", 0, kPatience)) << demo.output();
  const std::string before = demo.output();
  demo.send("\r");
  ASSERT_TRUE(demo.waitForOutput("Choose an item", 0, kPatience)) << demo.output();
  const std::size_t menu = demo.output().size();
  demo.send("6");
  ASSERT_TRUE(demo.waitForOutput("harbor-activity.pdf", menu, 4 * kPatience)) << demo.output().substr(menu);
  EXPECT_EQ(demo.waitForExit(kPatience), 0);

  EXPECT_NE(before.find("its questions take Esc, F10 there only beeps."), std::string::npos) << before;
  // The demo's own lines: those without the menu's control sequences.
  const std::string& output = demo.output();
  int checked = 0;
  for (std::size_t start = 0; start < output.size();) {
    const std::size_t end = std::min(output.find("\r\n", start), output.size());
    const std::string line = output.substr(start, end - start);
    if (line.find('\x1b') == std::string::npos) {
      ++checked;
      EXPECT_LE(line.size(), 80u) << line;
    }
    start = end + 2;
  }
  EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace tx::host::testing
