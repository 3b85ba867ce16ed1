/*
 * Each helper is one fixed part of a dialogue with the probe. start() takes the first report line
 * and quit() the last two, so a test has to read the report lines it causes in between.
 */
#include "tests/terminal/probe_steps.h"

#include <gtest/gtest.h>

namespace tx::host::testing {

std::string frameLine() {
  std::string line = "\xE2\x95\x94";
  for (int i = 0; i < 8; ++i) line += "\xE2\x95\x90";
  return line + "\xE2\x95\x97";
}

std::string keyLine(Key key) { return "key " + std::to_string(key.value); }

ProbeSetup keysProbe(std::vector<std::string> options) {
  ProbeSetup setup;
  setup.arguments = {"keys"};
  setup.arguments.insert(setup.arguments.end(), options.begin(), options.end());
  return setup;
}

void start(ProbeProcess& probe) {
  ASSERT_EQ(probe.nextReportLine(kPatience), "ready");
  ASSERT_TRUE(probe.waitForOutput("Hello", 0, kPatience));
}

void startAndSettle(ProbeProcess& probe) {
  start(probe);
  ASSERT_TRUE(probe.waitForOutput("\x1b[2 q", 0, kPatience));
}

// The probe reports q like other keys before it says "done". A report line the test left unread
// turns up here and fails the first comparison.
void quit(ProbeProcess& probe) {
  probe.send("q");
  EXPECT_EQ(probe.nextReportLine(kPatience), keyLine(Key::character('q')));
  EXPECT_EQ(probe.nextReportLine(kPatience), "done");
  EXPECT_EQ(probe.waitForExit(kPatience), 0);
}

// Compares the four flag words only, not the control characters in c_cc.
void expectSameModes(const termios& before, const termios& after) {
  EXPECT_EQ(before.c_iflag, after.c_iflag);
  EXPECT_EQ(before.c_oflag, after.c_oflag);
  EXPECT_EQ(before.c_cflag, after.c_cflag);
  EXPECT_EQ(before.c_lflag, after.c_lflag);
}

}  // namespace tx::host::testing
