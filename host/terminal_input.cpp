/*
 * Moves bytes from the terminal through the decoder into a queue of keys, which take() empties one
 * at a time. Both waits also poll the stop and resize notices, and check the stop first. A resize
 * makes read() return early, with the keys decoded so far still queued.
 */
#include "host/terminal_input.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "host/host_error.h"
#include "host/signals.h"

namespace tx::host {

TerminalInput::TerminalInput(int fd, std::vector<KeySequence> sequences, ResizeWatch& resizes, int escapeDelayMs)
    : fd_(fd), escapeDelayMs_(escapeDelayMs), decoder_(std::move(sequences)), resizes_(resizes) {}

bool TerminalInput::read(bool waitForKey) {
  for (;;) {
    const bool holding = decoder_.waiting();
    const bool mustWait = holding || (waitForKey && keys_.empty());
    // A stop signal ends the wait too, before the terminal (which may have
    // hung up with it) is looked at.
    pollfd fds[] = {{fd_, POLLIN, 0}, {resizes_.fd(), POLLIN, 0}, {stopNoticeFd(), POLLIN, 0}};
    // 0 only looks and -1 waits without limit. A held sequence gets the escape delay even if the
    // caller did not ask to wait, and each new byte starts that delay afresh.
    const int ready = poll(fds, 3, !mustWait ? 0 : holding ? escapeDelayMs_ : -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw HostSetupError("cannot read the terminal");
    }
    if (fds[2].revents != 0) leaveIfStopped();
    if (fds[1].revents != 0 && resizes_.takeNotice()) return true;
    if (fds[0].revents != 0) {
      // Loops again rather than returning, so input beyond one buffer is read too.
      readBytes();
    } else if (holding) {
      decoder_.expire();  // the rest of the sequence did not come
      collectKeys();
    } else {
      return false;
    }
  }
}

void TerminalInput::readBytes() {
  unsigned char buffer[256];
  const ssize_t n = ::read(fd_, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of input, or EIO from a terminal that has hung up.
  if (n <= 0) throw HostSetupError("the terminal has gone away");
  for (ssize_t i = 0; i < n; ++i) decoder_.feed(buffer[i]);
  collectKeys();
}

void TerminalInput::collectKeys() {
  while (std::optional<Key> key = decoder_.next()) keys_.push_back(*key);
}

void TerminalInput::waitForResize() {
  for (;;) {
    // The terminal is left out, since unread keys would end every poll at once.
    pollfd fds[] = {{resizes_.fd(), POLLIN, 0}, {stopNoticeFd(), POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw HostSetupError("cannot wait for the terminal");
    }
    if (fds[1].revents != 0) leaveIfStopped();
    if (fds[0].revents != 0 && resizes_.takeNotice()) return;
  }
}

std::optional<Key> TerminalInput::take() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void TerminalInput::discard() {
  tcflush(fd_, TCIFLUSH);
  // A half-received sequence must go too, or its ESC would join the next key typed.
  decoder_.clear();
  keys_.clear();
}

}  // namespace tx::host
