// The stop signals are noted, not acted on: each case runs in a child
// process of its own (the handlers and the note are process-wide).
#include "host/signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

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

// Exits 0 when a read that waits on a pipe is ended by a stop signal
// (EINTR) rather than resumed after it. Should it resume, a byte written a
// second later ends it with data instead, and the child says so.
[[noreturn]] void readInterruptedByAStop() {
  installSignalHandlers();
  int ends[2];
  if (::pipe(ends) != 0) std::_Exit(10);
  const pthread_t reader = ::pthread_self();
  std::atomic<bool> readEnded = false;
  std::thread other([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::pthread_kill(reader, SIGTERM);
    for (int waited = 0; waited < 100 && !readEnded; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    [[maybe_unused]] const ssize_t written = ::write(ends[1], "x", 1);
  });
  char byte = 0;
  const ssize_t n = ::read(ends[0], &byte, 1);
  const int error = errno;
  readEnded = true;
  other.join();
  std::_Exit(n < 0 && error == EINTR && stopSignal() == SIGTERM ? 0 : 11);
}

TEST(StopSignals, AWaitingCallIsNotResumedAfterAStop) {
  EXPECT_EXIT(readInterruptedByAStop(), ::testing::ExitedWithCode(0), "");
}

// Exits 0 when a wait of ten seconds ends soon after a stop signal.
[[noreturn]] void waitEndedByAStop() {
  installSignalHandlers();
  std::thread other([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::raise(SIGINT);
  });
  const auto start = std::chrono::steady_clock::now();
  waitUnlessStopped(std::chrono::seconds(10));
  const auto waited = std::chrono::steady_clock::now() - start;
  other.join();
  std::_Exit(waited < std::chrono::seconds(5) ? 0 : 10);
}

TEST(StopSignals, AWaitEndsWhenAStopArrives) {
  EXPECT_EXIT(waitEndedByAStop(), ::testing::ExitedWithCode(0), "");
  const auto start = std::chrono::steady_clock::now();
  waitUnlessStopped(std::chrono::milliseconds(30));  // no stop: the whole wait
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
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
