// A real module stopped by a signal while it waits at a prompt in a
// pseudo-terminal: the terminal is given back as it was, one line on
// standard error says so, and the status is 128 + the signal.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/terminal/probe_process.h"

namespace tx::host::testing {
namespace {

using namespace std::chrono_literals;

constexpr Milliseconds kPatience = 5000ms;

struct StopCase {
  const char* name;
  int signal;
};

class StopAtAPrompt : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopAtAPrompt, GivesTheTerminalBackAndEndsWith128PlusTheSignal) {
  // No sequence file on drive C: the export waits at the program-diskette prompt.
  test::TempDir dir;
  ProbeSetup setup;
  setup.program = std::string(TX_PROGRAM_DIR) + "/TXASCII";
  setup.arguments = {" B:" + std::string(197, ' ')};
  setup.environment = {"TX_DRIVE_C=" + dir.path().string(), "TX_DRIVE_B=" + dir.path().string(), "TX_QUIET=1"};
  ProbeProcess program(setup);
  ASSERT_TRUE(program.waitForOutput("PLEASE LOAD TALLIX PROGRAM DISKETTE", 0, kPatience));
  const std::size_t before = program.output().size();

  program.signal(GetParam().signal);
  EXPECT_EQ(program.waitForExit(kPatience), 128 + GetParam().signal);
  EXPECT_FALSE(program.endedBySignal()) << "the program ends itself, after tidying up";
  const std::string after = program.output().substr(before);
  const std::size_t leftScreen = after.find("\x1b[?1049l");
  const std::size_t line = after.find(std::string("TXASCII: stopped by ") + GetParam().name);
  EXPECT_NE(leftScreen, std::string::npos) << "leaves the alternate screen";
  ASSERT_NE(line, std::string::npos) << after;
  EXPECT_LT(leftScreen, line) << "the line comes after the terminal is given back";
  const termios modes = program.currentModes();
  EXPECT_EQ(modes.c_lflag, program.initialModes().c_lflag);
  EXPECT_EQ(modes.c_iflag, program.initialModes().c_iflag);
  EXPECT_EQ(modes.c_oflag, program.initialModes().c_oflag);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopAtAPrompt,
                         ::testing::Values(StopCase{"SIGTERM", SIGTERM}, StopCase{"SIGINT", SIGINT},
                                           StopCase{"SIGHUP", SIGHUP}, StopCase{"SIGQUIT", SIGQUIT}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tx::host::testing
