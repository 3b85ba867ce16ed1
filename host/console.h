#pragma once
// The console the modules use: the 80 x 25 text screen with colours and
// cursor, the keyboard with type-ahead, toggles and trapped keys, and tones.
// Everything goes to a back end (terminal or script) through one interface.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/console_backend.h"

namespace tx::host {

// The attribute byte of a text cell for a colour number and a background:
// background x 16, the colour's low four bits as foreground and its bit 4
// (a colour of 16-31 blinks) as bit 7; only the low byte is kept.
constexpr std::uint8_t cellAttribute(int colour, int background) {
  return static_cast<std::uint8_t>((background * 16 + (colour & 15) + ((colour & 16) != 0 ? 128 : 0)) & 0xFF);
}

// The attribute of the colour statement: a foreground reduced to 0-31 (16-31
// blink) and a background to 0-7 first.
constexpr std::uint8_t colourAttribute(int foreground, int background) {
  return cellAttribute(((foreground % 32) + 32) % 32, ((background % 8) + 8) % 8);
}

struct KeyboardToggles {
  bool numLock = false;
  bool capsLock = false;
  bool insert = false;
};

class Console {
 public:
  explicit Console(std::unique_ptr<ConsoleBackend> backend);

  Screen& screen() { return screen_; }

  // --- Text output at the cursor, in the current colours.
  // Colours as the colour statement takes them: foreground 0-31 (16-31
  // blink), background 0-7; other values are reduced to those ranges.
  void setColours(int foreground, int background);
  std::uint8_t currentAttribute() const { return attribute_; }
  void locate(int row, int column);
  void setCursorVisible(bool visible);
  void setCursorShape(int startLine, int stopLine);
  // Writes at the cursor and moves it on; the text continues on the next row
  // and stops at the end of the screen.
  void print(std::string_view text);
  void printAt(int row, int column, std::string_view text);
  // Clears the whole screen in the current colours; the cursor goes home.
  void clear();
  // Scrolls the window (1-based, inclusive) up or down by `lines` lines;
  // 0 lines blanks the whole window. Blanked cells take `attribute`.
  void scrollWindow(int top, int left, int bottom, int right, int lines, std::uint8_t attribute, bool down);
  // Direct cell writes: characters with an attribute, the cursor untouched.
  // Text longer than the rest of the row continues on the next row.
  void putCells(int row, int column, std::string_view text, std::uint8_t attribute);

  // --- Keyboard.
  // Reads a key for input (a prompt or a field): type-ahead first, then the
  // back end. Armed keys never come back from here: their handler runs.
  Key readKey();
  // Runs at the start of every readKey(): output held back for speed goes
  // out there, so that what the user answers to has reached its device
  // (the printer's buffer).
  void beforeKeyWait(std::function<void()> hook) { beforeKeyWait_ = std::move(hook); }
  // The keyboard check between two work steps: a key pressed now is trapped
  // if armed, otherwise kept as type-ahead.
  void checkpoint();
  // Reads a key without waiting, as a work step that looks at the keyboard
  // itself: type-ahead first, then a key pressed now. Armed keys run their
  // handler and are not returned.
  std::optional<Key> pollKey();
  void discardTypeAhead();
  // Armed keys: their handler runs wherever they arrive. A handler may throw
  // to leave the work in hand. While a handler runs, its own key is not trapped.
  void arm(Key key, std::function<void()> handler);
  void disarm(Key key);
  void disarmAll();
  KeyboardToggles& toggles() { return toggles_; }

  // --- Speaker. Frequency in Hz, duration in ticks of 1/18.2 s.
  void tone(int frequency, double ticks);
  void beep();  // the standard console beep

  // The module ends or hands over to another program: the terminal is given
  // back. May be called again if the hand-over fails and the module goes on.
  // With `keepLastScreen` the last screen stays in view after the program
  // ends (a fatal stop).
  void finish(bool keepLastScreen = false);
  // What the back end could not keep (ConsoleBackend::lostOutput).
  std::string lostOutput() const { return backend_->lostOutput(); }

 private:
  // Passes a key through the toggles and the trap table; false when trapped.
  bool keepKey(Key key);

  std::unique_ptr<ConsoleBackend> backend_;
  Screen screen_;
  std::uint8_t attribute_ = 0x07;
  std::deque<Key> typeAhead_;
  std::map<std::uint16_t, std::function<void()>> traps_;
  std::function<void()> beforeKeyWait_;
  std::uint16_t runningTrap_ = 0;
  KeyboardToggles toggles_;
  bool finished_ = false;
  std::uint64_t finishedAt_ = 0;  // screen generation at the last finish
};

}  // namespace tx::host
