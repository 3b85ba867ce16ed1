#pragma once
// The field input of the framed screens: one fixed-width field edited in
// place in reverse video, in overwrite or insert mode, with the keyboard
// toggles shown on row 24 while it waits for keys.
#include <string>
#include <string_view>

#include "frame/module.h"
#include "host/keys.h"

namespace tx {

// How a field was left.
enum class FieldExit {
  Accepted,         // Enter, Tab, or typing into the last position
  Back,             // Shift-Tab: the text as edited so far
  AcceptRemaining,  // End: the initial value, and every later field as it stands
  Escape,           // Esc: the caller decides where that leads
};

struct FieldAnswer {
  std::string text;  // always the field's length
  FieldExit exit = FieldExit::Accepted;

  bool backRequested() const { return exit == FieldExit::Back; }
};

// What can be typed into a field; any other key is refused with a tone.
enum class FieldCharacters {
  Digits,  // 0-9
  Text,    // every character of the code page but the control codes
};

struct FieldPlace {
  int row;
  int column;
  int length;
  FieldCharacters characters = FieldCharacters::Digits;
};

// The tone for a key a field does not take: 400 Hz for a plain key, 600 Hz
// for an extended one, 5 ticks each.
void refuseFieldKey(host::Console& console, host::Key key);

// Edits the field starting from `initial` (cut or padded with blanks to the
// field's length). While `acceptRemaining` is on, the field takes its initial
// value at once without reading a key; End switches it on.
FieldAnswer editField(Module& module, const FieldPlace& place, std::string_view initial, bool& acceptRemaining);

}  // namespace tx
