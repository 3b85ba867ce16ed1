// The keys that always lead out, in a real pseudo-terminal: Ctrl-Z stops
// the program and fg shows its screen again; Ctrl-C ends a program that
// waits at a screen repeating on every key; flow control does not freeze it.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "tests/support/parameter_block_builder.h"
#include "tests/support/temp_dir.h"
#include "tests/terminal/probe_steps.h"

namespace tx::host::testing {
namespace {

TEST(SignalKeys, CtrlZStopsTheProgramAndFgRedrawsIt) {
  ProbeSetup setup = keysProbe();
  setup.jobControl = true;
  ProbeProcess probe(setup);
  startAndSettle(probe);
  const std::size_t beforeStop = probe.output().size();
  probe.send("\x1a");
  ASSERT_EQ(probe.nextReportLine(kPatience), "stopped");
  EXPECT_TRUE(probe.waitForOutput("\x1b[?1049l", beforeStop, kPatience)) << "the shell's screen is back";
  expectSameModes(probe.initialModes(), probe.currentModes());

  const std::size_t beforeContinue = probe.output().size();
  probe.signal(SIGCONT);  // what fg sends
  EXPECT_TRUE(probe.waitForOutput("Hello", beforeContinue, kPatience)) << "the screen is drawn again";
  EXPECT_TRUE(probe.waitForOutput("\x1b[2 q", beforeContinue, kPatience)) << "and the cursor shape";
  probe.send("x");
  EXPECT_EQ(probe.nextReportLine(kPatience), keyLine(Key::character('x')));
  quit(probe);
}

TEST(SignalKeys, FlowControlKeysArriveAsKeys) {
  ProbeProcess probe(keysProbe());
  start(probe);
  probe.send("\x13\x11");  // Ctrl-S, Ctrl-Q
  EXPECT_EQ(probe.nextReportLine(kPatience), keyLine(Key::character(19)));
  EXPECT_EQ(probe.nextReportLine(kPatience), keyLine(Key::character(17)));
  quit(probe);
}

// The export without its sequence file: the program-diskette prompt comes
// back after every key, so only Ctrl-C leads out.
TEST(SignalKeys, CtrlCEndsTheProgramAtARepeatingPrompt) {
  tx::test::TempDir workspace;
  for (const char* drive : {"A", "B", "C"}) std::filesystem::create_directory(workspace / drive);
  ProbeSetup setup;
  setup.program = std::string(TX_PROGRAM_DIR) + "/TXASCII";
  setup.arguments = {tx::test::standardParameterBlock()};
  setup.workingDirectory = workspace.path().string();
  for (const char* drive : {"A", "B", "C"})
    setup.environment.push_back(std::string("TX_DRIVE_") + drive + "=" + (workspace / drive).string());
  ProbeProcess probe(setup);
  ASSERT_TRUE(probe.waitForOutput("DISKETTE # 3", 0, kPatience));
  const std::size_t afterFirst = probe.output().size();
  probe.send("x");
  ASSERT_TRUE(probe.waitForOutput("\a", afterFirst, kPatience)) << "the prompt comes again, with its tone";

  probe.send("\x03");
  EXPECT_EQ(probe.waitForExit(kPatience), 128 + SIGINT);
  EXPECT_NE(probe.output().find("\x1b[?1049l"), std::string::npos) << "the shell's screen is back";
  expectSameModes(probe.initialModes(), probe.currentModes());
  const std::size_t leftScreen = probe.output().find("\x1b[?1049l");
  const std::size_t line = probe.output().find("TXASCII: stopped by SIGINT");
  ASSERT_NE(line, std::string::npos) << "one line on standard error";
  EXPECT_LT(leftScreen, line) << "after the terminal is given back";
  EXPECT_EQ(probe.output().find('\x1b', line), std::string::npos) << "and nothing drawn over it";
}

}  // namespace
}  // namespace tx::host::testing
