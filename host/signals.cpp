#include "host/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace tx::host {

namespace {

struct StopSignalName {
  int signal;
  std::string_view name;
};
constexpr std::array<StopSignalName, 4> kStopSignals = {{
    {SIGTERM, "SIGTERM"},
    {SIGINT, "SIGINT"},
    {SIGHUP, "SIGHUP"},
    {SIGQUIT, "SIGQUIT"},
}};

volatile std::sig_atomic_t arrived = 0;
int noticeRead = -1;
volatile std::sig_atomic_t noticeWrite = -1;

// Async-signal-safe: a flag and one write to a non-blocking pipe.
void note(int signal) {
  const int savedErrno = errno;
  if (arrived == 0) arrived = signal;
  const char byte = 0;
  // A full pipe already holds a notice.
  if (noticeWrite >= 0) {
    [[maybe_unused]] const ssize_t written = ::write(noticeWrite, &byte, 1);
  }
  errno = savedErrno;
}

}  // namespace

void installSignalHandlers() {
  if (noticeRead < 0) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
      noticeRead = ends[0];
      noticeWrite = ends[1];
    }
  }
  struct sigaction action {};
  action.sa_handler = note;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a call that waits (an open, a read, a write) is not
  // resumed after a stop but fails with EINTR, and every wait of the
  // program also polls the notice.
  action.sa_flags = 0;
  for (const StopSignalName& stop : kStopSignals) sigaction(stop.signal, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

void ignoreStopSignals() {
  for (const StopSignalName& stop : kStopSignals) std::signal(stop.signal, SIG_IGN);
}

int stopSignal() { return arrived; }

void leaveIfStopped() {
  if (arrived != 0) throw StopRequest{arrived};
}

int stopNoticeFd() { return noticeRead; }

void requestStop(int signal) { note(signal); }

void waitUnlessStopped(std::chrono::milliseconds duration) {
  const auto end = std::chrono::steady_clock::now() + duration;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || arrived != 0) return;
    pollfd notice{noticeRead, POLLIN, 0};
    // Another signal (a window resize) ends the poll early with EINTR: wait on.
    ::poll(&notice, noticeRead >= 0 ? 1 : 0, static_cast<int>(left.count()));
  }
}

std::string_view stopSignalName(int signal) {
  for (const StopSignalName& stop : kStopSignals)
    if (stop.signal == signal) return stop.name;
  return {};
}

int stopSignalNamed(std::string_view name) {
  for (const StopSignalName& stop : kStopSignals)
    if (stop.name == name) return stop.signal;
  return 0;
}

}  // namespace tx::host
