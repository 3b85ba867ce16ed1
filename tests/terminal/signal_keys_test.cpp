// The keys that always lead out, in a real pseudo-terminal: Ctrl-Z stops
// the program and fg shows its screen again; flow control does not freeze it.
#include <gtest/gtest.h>
#include <signal.h>

#include "tests/terminal/probe_steps.h"

namespace tx::host::testing {
namespace {

TEST(SignalKeys, CtrlZStopsTheProgramAndFgRedrawsIt) {
  ProbeSetup setup = keysProbe();
  setup.jobControl = true;
  ProbeProcess probe(setup);
  start(probe);
  ASSERT_TRUE(probe.waitForOutput("\x1b[2 q", 0, kPatience));  // the first update is complete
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

}  // namespace
}  // namespace tx::host::testing
