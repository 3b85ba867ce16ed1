#pragma once
// The keyboard of the terminal: reads the bytes it sends, decodes them into
// keys and keeps the keys not yet taken. Waiting also ends when the
// terminal's size changes, so the caller can repaint.
#include <deque>
#include <optional>
#include <vector>

#include "host/keys.h"
#include "host/terminal_keys.h"
#include "host/terminal_resize.h"

namespace tx::host {

class TerminalInput {
 public:
  // `escapeDelayMs`: how long the rest of an escape sequence may take to
  // arrive after its ESC; after that the ESC was the Esc key.
  TerminalInput(int fd, std::vector<KeySequence> sequences, ResizeWatch& resizes, int escapeDelayMs);

  // Reads what the terminal has sent, without waiting unless waitForKey and
  // no key is kept (a started escape sequence is always given a moment to
  // complete). Returns true when the terminal's size changed. Throws
  // HostSetupError when the terminal has gone away.
  [[nodiscard]] bool read(bool waitForKey);

  std::optional<Key> take();

  // Waits for a change of the terminal's size only (keys typed meanwhile
  // stay in the terminal driver); a stop signal ends the wait too.
  void waitForResize();

  // Throws away keys typed ahead, those still in the terminal driver too.
  void discard();

 private:
  void readBytes();
  void collectKeys();

  int fd_;
  int escapeDelayMs_;
  KeyDecoder decoder_;
  ResizeWatch& resizes_;
  std::deque<Key> keys_;
};

}  // namespace tx::host
