// How a program leaves the terminal: a fatal screen that waits for no key
// stays in view below the shell's screen, followed by the line on standard
// error; without an alternate screen the frame is cleared at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/parameter_block_builder.h"
#include "tests/support/temp_dir.h"
#include "tests/terminal/probe_steps.h"
#include "tests/terminal/terminal_output.h"

namespace tx::host::testing {
namespace {

TEST(ScreenEnding, FatalScreenStaysInViewAboveTheLineOnStandardError) {
  tx::test::TempDir workspace;
  for (const char* drive : {"B", "C"}) std::filesystem::create_directory(workspace / drive);
  ProbeSetup setup;
  setup.program = std::string(TX_PROGRAM_DIR) + "/TX4562";
  setup.arguments = {tx::test::standardParameterBlock()};
  setup.workingDirectory = workspace.path().string();
  setup.environment = {"TX_DRIVE_B=" + (workspace / "B").string(), "TX_DRIVE_C=" + (workspace / "C").string(),
                       "TX_QUIET=1", "TX_FAIL=open-sequence=61"};  // disk full: the form report stops at once
  ProbeProcess probe(setup);
  EXPECT_EQ(probe.waitForExit(kPatience), 1);
  const std::string& output = probe.output();
  const std::size_t left = output.find("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos);
  // The screen again as plain text on the shell's screen: the frame, the
  // title and the code line, each row on a line of its own.
  const std::string after = output.substr(left);
  const std::size_t title = after.find("906 - D I S K   F U L L");
  const std::size_t code = after.find("Error Code= 61   Line= 1100");
  const std::size_t line = after.find("TX4562: stopped: error 61");
  EXPECT_NE(after.find("\xE2\x95\x94\xE2\x95\x90"), std::string::npos) << after;
  ASSERT_NE(title, std::string::npos) << after;
  ASSERT_NE(code, std::string::npos) << after;
  ASSERT_NE(line, std::string::npos) << after;
  EXPECT_LT(title, code);
  EXPECT_LT(code, line);
  EXPECT_EQ(after.find('\x1b', title), std::string::npos) << "plain text, and nothing drawn over it";
}

TEST(ScreenEnding, WithoutAnAlternateScreenTheFrameIsCleared) {
  ProbeSetup setup = keysProbe();
  setup.term = "linux";
  ProbeProcess probe(setup);
  start(probe);
  const std::size_t drawn = probe.output().size();
  quit(probe);
  EXPECT_NE(probe.output().find("\x1b[H\x1b[J", drawn), std::string::npos) << "the screen is cleared";
}

}  // namespace
}  // namespace tx::host::testing
