/*
 * Turns SIGWINCH and SIGCONT into bytes in a pipe that can be polled. The handler reaches the pipe
 * through a global descriptor, and takeNotice() empties it, so several signals in a row count as
 * one notice.
 */
#include "host/terminal_resize.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "host/host_error.h"

namespace tx::host {

namespace {

volatile std::sig_atomic_t noticeFd = -1;

void onNotice(int) {
  // write() may change errno under the code the signal interrupted.
  const int savedErrno = errno;
  const char byte = 0;
  // A full pipe already holds a notice.
  [[maybe_unused]] const ssize_t written = write(noticeFd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

ResizeWatch::ResizeWatch() {
  int ends[2];
  // Non-blocking at both ends: the handler cannot hang on a full pipe, and the loop in
  // takeNotice() ends once the pipe is empty.
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw HostSetupError(std::string("cannot watch the terminal size: ") + std::strerror(errno));
  }
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
  // Set before the handlers go in, so that the first signal finds the pipe.
  noticeFd = writeEnd_;
  struct sigaction action {};
  action.sa_handler = onNotice;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, &previousResize_);
  sigaction(SIGCONT, &action, &previousContinue_);
}

ResizeWatch::~ResizeWatch() {
  // The handlers go before the pipe is closed, or a late signal would write to a closed
  // descriptor.
  sigaction(SIGWINCH, &previousResize_, nullptr);
  sigaction(SIGCONT, &previousContinue_, nullptr);
  noticeFd = -1;
  close(readEnd_);
  close(writeEnd_);
}

bool ResizeWatch::takeNotice() {
  bool noticed = false;
  char buffer[64];
  while (read(readEnd_, buffer, sizeof buffer) > 0) noticed = true;
  return noticed;
}

}  // namespace tx::host
