// The window's size during a run: smaller than the screen, a centred notice
// asks for a larger window and the work and keys wait; larger, the screen
// stands in the middle.
#include <gtest/gtest.h>

#include <string>

#include "tests/terminal/probe_steps.h"
#include "tests/terminal/terminal_output.h"

namespace tx::host::testing {
namespace {

using namespace std::chrono_literals;

TEST(WindowSize, ShrunkBelowTheScreenShowsANoticeAndKeysWait) {
  ProbeProcess probe(keysProbe());
  startAndSettle(probe);
  const std::size_t beforeShrink = probe.output().size();
  probe.resize(24, 80);
  // "Please enlarge the window to 80 x 25 (it is 80 x 24)", 52 characters,
  // centred on row 12 of 24 (0-based): column (80 - 52) / 2 = 14.
  ASSERT_TRUE(probe.waitForOutput("Please enlarge the window to 80 x 25 (it is 80 x 24)", beforeShrink, kPatience));
  EXPECT_NE(probe.output().find("\x1b[13;15H", beforeShrink), std::string::npos) << "centred";
  probe.send("x");
  EXPECT_EQ(probe.nextReportLine(300ms), std::nullopt) << "no key is taken while the screen cannot be seen";

  const std::size_t beforeGrow = probe.output().size();
  probe.resize(25, 80);
  EXPECT_TRUE(probe.waitForOutput("Hello", beforeGrow, kPatience)) << "the screen is back";
  EXPECT_EQ(probe.nextReportLine(kPatience), keyLine(Key::character('x'))) << "and the key typed meanwhile";
  quit(probe);
}

TEST(WindowSize, LargerWindowCentresTheScreen) {
  ProbeSetup setup = keysProbe();
  setup.rows = 31;
  setup.columns = 100;
  ProbeProcess probe(setup);
  start(probe);
  // Top row (31 - 25) / 2 = 3, left column (100 - 80) / 2 = 10 (0-based):
  // the frame's corner, screen row 1 column 1, is at terminal row 4, column 11.
  EXPECT_NE(probe.output().find("\x1b[4;11H"), std::string::npos);
  quit(probe);
}

}  // namespace
}  // namespace tx::host::testing
