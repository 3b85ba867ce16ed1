#pragma once
// The interactive console back end: the real terminal through ncurses.
#include <memory>

#include "host/console_backend.h"

namespace tx::host {

struct TerminalOptions {
  bool quiet = false;       // TX_QUIET=1: tones are not sounded
  bool noColour = false;    // NO_COLOR set: draw without colours
  int escapeDelayMs = 100;  // ESCDELAY: the wait for the rest of an escape sequence
};

// Takes over the terminal. Throws HostSetupError when standard input or
// output is not a terminal, or the terminal is smaller than 80 x 25.
std::unique_ptr<ConsoleBackend> openTerminalBackend(const TerminalOptions& options);

}  // namespace tx::host
