// The stop signals are noted, not acted on: each case runs in a child
// process of its own (the handlers and the note are process-wide).
#include "host/signals.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>
#include <cstdlib>

namespace tx::host {
namespace {

bool noticeReadable() {
  pollfd fd{stopNoticeFd(), POLLIN, 0};
  return poll(&fd, 1, 0) == 1 && (fd.revents & POLLIN) != 0;
}

// Exits 0 when a raised signal is noted as the first stop and leaves by StopRequest.
[[noreturn]] void raiseAndLeave(int signal) {
  installSignalHandlers();
  if (stopSignal() != 0 || noticeReadable()) std::_Exit(10);
  std::raise(signal);
  std::raise(SIGTERM);  // a second stop does not replace the first
  if (stopSignal() != signal || !noticeReadable()) std::_Exit(11);
  try {
    leaveIfStopped();
  } catch (const StopRequest& stop) {
    std::_Exit(stop.signal == signal ? 0 : 12);
  }
  std::_Exit(13);
}

TEST(StopSignals, AreNotedAndLeaveAtTheNextCheck) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(stopSignalName(signal));
    EXPECT_EXIT(raiseAndLeave(signal), ::testing::ExitedWithCode(0), "");
  }
}

TEST(StopSignals, AStopAskedForByTheProgramIsAsTheSignal) {
  auto requestAndLeave = [] {
    installSignalHandlers();
    requestStop(SIGINT);
    std::_Exit(stopSignal() == SIGINT && noticeReadable() ? 0 : 1);
  };
  EXPECT_EXIT(requestAndLeave(), ::testing::ExitedWithCode(0), "");
}

TEST(StopSignals, WriteFailureSignalsAreIgnored) {
  auto raiseBoth = [] {
    installSignalHandlers();
    std::raise(SIGPIPE);
    std::raise(SIGXFSZ);
    std::_Exit(stopSignal() == 0 ? 0 : 1);
  };
  EXPECT_EXIT(raiseBoth(), ::testing::ExitedWithCode(0), "");
}

TEST(StopSignals, NamesAndStatuses) {
  EXPECT_EQ(stopSignalName(SIGHUP), "SIGHUP");
  EXPECT_EQ(stopSignalNamed("SIGQUIT"), SIGQUIT);
  EXPECT_EQ(stopSignalNamed("SIGKILL"), 0);
  EXPECT_EQ(stopSignalName(SIGKILL), "");
  EXPECT_EQ(stopExitStatus(SIGINT), 130);
  EXPECT_EQ(stopExitStatus(SIGTERM), 143);
}

}  // namespace
}  // namespace tx::host
