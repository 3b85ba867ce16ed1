#pragma once
// What a console back end does for the console: show the screen, deliver
// keys and sound tones. Two back ends exist: the ncurses terminal and the
// scripted virtual screen.
#include <optional>
#include <string>

#include "host/keys.h"
#include "host/screen.h"

namespace tx::host {

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;

  // The module reads the keyboard for input (a prompt or a field): show the
  // screen and wait for the next key.
  virtual Key readInputKey(Screen& screen) = 0;

  // A keyboard check between two work steps: return a key pressed since the
  // last check, if any, without waiting. Called once per record of a scan,
  // so it must be cheap; the screen may be shown here (coalesced).
  virtual std::optional<Key> pollWorkKey(Screen& screen) = 0;

  // Throw away keys typed ahead and not yet delivered.
  virtual void discardTypeAhead() = 0;

  // A tone of the given frequency (Hz) and duration (timer ticks of 1/18.2 s).
  virtual void tone(int frequency, double ticks) = 0;

  // The module ends or hands over to another program: the scripted back end
  // logs the last screen, the terminal is given back. Called again if the
  // hand-over fails and the module goes on (the terminal is then taken anew
  // by the next screen update).
  virtual void finish(Screen& screen) = 0;

  // finish() for a program that ends on a screen that must stay in view
  // (a fatal stop that waits for no key): a terminal leaves it on the
  // shell's screen.
  virtual void finishInView(Screen& screen) { finish(screen); }

  // What the back end could not keep (a screen log that could not be
  // written), in one line for standard error; empty when nothing was lost.
  virtual std::string lostOutput() const { return {}; }
};

}  // namespace tx::host
