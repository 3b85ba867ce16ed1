#pragma once
// The terminal taken over through ncurses for the run of a module: checks
// that there is a usable terminal, puts it in character mode (the signal
// keys still work), and gives it back as it was.
#include <string>
#include <vector>

#include "host/terminal_colours.h"
#include "host/terminal_cursor.h"
#include "host/terminal_keys.h"

struct screen;  // ncurses' SCREEN

namespace tx::host {

class TerminalSession {
 public:
  // Throws HostSetupError, leaving the terminal untouched, when standard
  // input or output is not a terminal, the terminal type is unusable or the
  // window is smaller than the 80 x 25 screen.
  explicit TerminalSession(bool noColour);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Gives the terminal back (cursor shape, modes, screen contents where the
  // terminal keeps them). Later calls do nothing.
  void close();
  // Gives the terminal back for a while (another program may use it); the
  // next screen update takes it again. Without an alternate screen, what was
  // drawn is cleared first, unless `keepScreen`.
  void suspend(bool keepScreen = false);

  // Takes the terminal's new size after a resize.
  void followResize();

  bool utf8() const { return utf8_; }
  // The colour pair of the terminal's own colours, for what lies around the
  // screen in a larger window (pair 0, white on black, when there is no
  // spare pair).
  short surroundPair() const { return surroundPair_; }
  // Whether the terminal shows the program on a screen of its own, so that
  // the shell's screen comes back as it was when the program ends.
  bool alternateScreen() const { return alternateScreen_; }
  ColourDepth colourDepth() const { return colourDepth_; }

  // The sequences this terminal's description declares for our keys, ahead
  // of the common ones.
  std::vector<KeySequence> keySequences() const;

  // Whether the terminal can set the cursor shape itself; without it a block
  // cursor can still be asked for as the "very visible" cursor.
  bool shapesCursor() const { return cursorShapeControl_ != nullptr; }
  // Only when shapesCursor(); takes effect at once.
  void shapeCursor(CursorShape shape);

 private:
  [[noreturn]] void fail(const std::string& message);
  void setUpColours();
  void keepSignalKeys();
  void sendCursorShape(int shape);

  std::string previousLocale_;
  screen* screen_ = nullptr;
  bool utf8_ = false;
  bool alternateScreen_ = false;
  short surroundPair_ = 0;
  ColourDepth colourDepth_ = ColourDepth::None;
  const char* cursorShapeControl_ = nullptr;
  bool cursorShaped_ = false;
};

}  // namespace tx::host
