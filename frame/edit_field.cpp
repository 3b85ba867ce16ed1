/*
 * Edits one fixed-width field on the screen, a key at a time, until a key leaves the field or the
 * position passes its end. editField() brings the initial text to the field's length and gives it
 * to a Field, whose edit() loop tracks a one-based position in the text. type() and remove() keep
 * the length constant, so a position inside the loop is a valid index. The accept-remaining flag
 * belongs to the caller and is shared by reference, which lets End in one field settle the fields
 * edited after it.
 */
#include "frame/edit_field.h"

#include <string>

#include "host/console.h"
#include "host/keys.h"

namespace tx {

namespace {

namespace keys = host::keys;

constexpr int kIndicatorRow = 24;
constexpr int kRefusedKeyFrequency = 400;
constexpr int kRefusedMoveFrequency = 600;
constexpr int kBackFrequency = 200;
constexpr int kRefusedTicks = 5;

bool typeable(FieldCharacters characters, std::uint8_t c) {
  if (characters == FieldCharacters::Digits) return c >= '0' && c <= '9';
  // The code is unsigned, so the upper half of the code page (128 to 255) passes.
  return c >= ' ' && c != 127;
}

class Field {
 public:
  Field(Module& module, const FieldPlace& place, std::string_view initial, bool& acceptRemaining)
      : module_(module),
        acceptRemaining_(acceptRemaining),
        row_(place.row),
        column_(place.column),
        characters_(place.characters),
        initial_(initial),
        text_(initial) {}

  FieldAnswer edit() {
    host::Console& console = module_.console();
    if (acceptRemaining_) return accepted(initial_, FieldExit::Accepted);
    reverse();
    console.setCursorVisible(false);
    console.printAt(row_, column_, text_);
    console.toggles().numLock = true;
    // Each field starts in overwrite mode, whatever the Ins state was in the field before.
    console.toggles().insert = false;
    insert_ = false;

    const int length = static_cast<int>(text_.size());
    int p = 1;
    while (p <= length) {
      console.locate(row_, column_ + p - 1);
      console.setCursorVisible(true);
      // Waiting for a key is polling an empty keyboard; the indicators
      // follow the toggles in that time.
      refreshIndicators();
      // refreshIndicators() leaves the normal colour set, and the redraws below rely on reverse
      // video.
      reverse();
      const host::Key key = console.readKey();
      const std::uint8_t c = key.character();
      if (key == keys::Esc) {
        // Escape hands back the edited text without redrawing the field or restoring the normal
        // colour.
        return {text_, FieldExit::Escape};
      } else if (key == keys::Enter || key == keys::Tab) {
        break;
      } else if (key == keys::Backspace) {
        if (p == 1) {
          console.tone(kRefusedMoveFrequency, kRefusedTicks);
        } else {
          // Removing the character to the left is a delete one position back, after which the
          // cursor follows it.
          remove(p - 1);
          --p;
        }
      } else if (!key.isExtended() && typeable(characters_, c)) {
        type(static_cast<char>(c), p);
        ++p;
      } else if (!key.isExtended()) {
        refuseFieldKey(console, key);
      } else if (key == keys::ShiftTab) {
        return back();
      } else if (key == keys::Left) {
        if (p == 1) {
          console.tone(kRefusedMoveFrequency, kRefusedTicks);
        } else {
          --p;
          // The character moved onto may still have the highlight colour from being typed, so it
          // is drawn again in reverse.
          console.printAt(row_, column_ + p - 1, text_.substr(static_cast<std::size_t>(p - 1), 1));
        }
      } else if (key == keys::Right) {
        // In overwrite mode this types the character already there, which only changes its colour.
        // From the last position it ends the loop, and the field is accepted.
        type(text_[static_cast<std::size_t>(p - 1)], p);
        ++p;
      } else if (key == keys::Del) {
        if (p == length) console.tone(kRefusedMoveFrequency, kRefusedTicks);
        else remove(p);
      } else if (key == keys::End) {
        acceptRemaining_ = true;
        // Edits made before End are dropped: the initial text is drawn and returned.
        return accepted(initial_, FieldExit::AcceptRemaining);
      } else if (key != keys::Ins) {
        // Ins is the keyboard's own: the toggle has flipped already.
        acceptRemaining_ = false;
        refuseFieldKey(console, key);
      }
    }
    return accepted(text_, FieldExit::Accepted);
  }

 private:
  void reverse() { module_.console().setColours(module_.params().background, module_.params().normalForeground); }

  void refreshIndicators() {
    host::Console& console = module_.console();
    const host::KeyboardToggles& toggles = console.toggles();
    // Printing the indicators moves the cursor, so its place in the field is saved here and
    // restored at the end.
    const host::CursorState cursor = console.screen().cursor();
    module_.useNormalColour();
    console.setCursorVisible(false);
    console.printAt(kIndicatorRow, 68, toggles.numLock ? "Num" : "   ");
    console.printAt(kIndicatorRow, 72, toggles.capsLock ? "Caps" : "    ");
    console.printAt(kIndicatorRow, 77, toggles.insert ? "Ins" : "   ");
    // Typing follows this copy, taken just before each key is read, so the mode used is the one
    // shown on the screen.
    insert_ = toggles.insert;
    console.locate(cursor.row, cursor.column);
    console.setCursorVisible(true);
  }

  // The character c typed at position p: it replaces the one there, or in
  // insert mode pushes the rest right (the last one falls off).
  void type(char c, int p) {
    host::Console& console = module_.console();
    const auto at = static_cast<std::size_t>(p - 1);
    if (insert_) {
      text_.insert(at, 1, c);
      // Dropping the last character restores the length: X typed at position 2 of "ABC" gives
      // "AXBC", then "AXB".
      text_.pop_back();
    } else {
      text_[at] = c;
    }
    module_.useHighlightColour();
    console.printAt(row_, column_ + p - 1, std::string(1, c));
    if (insert_) {
      reverse();
      // Printing goes on from the cursor, which the character printed above has left at the next
      // column.
      console.print(text_.substr(at + 1));
    }
  }

  // Removes the character at position p; the rest moves left and a blank
  // fills the end. Positions p to the end are drawn again.
  void remove(int p) {
    const auto at = static_cast<std::size_t>(p - 1);
    // Removing position 2 of "ABCD" gives "ACD" and then, with the blank, "ACD ".
    text_.erase(at, 1);
    text_.push_back(' ');
    reverse();
    module_.console().printAt(row_, column_ + p - 1, text_.substr(at));
  }

  FieldAnswer back() {
    host::Console& console = module_.console();
    console.tone(kBackFrequency, 1);
    module_.useNormalColour();
    // The 66 blanks stop short of column 68, where the indicators begin.
    console.printAt(kIndicatorRow, 1, std::string(66, ' '));
    reverse();
    // The screen goes back to the initial text, while the answer still carries the edited one for
    // the caller.
    console.printAt(row_, column_, initial_);
    module_.useNormalColour();
    return {text_, FieldExit::Back};
  }

  FieldAnswer accepted(const std::string& text, FieldExit exit) {
    module_.useHighlightColour();
    module_.console().printAt(row_, column_, text);
    module_.useNormalColour();
    return {text, exit};
  }

  Module& module_;
  bool& acceptRemaining_;
  const int row_;
  const int column_;
  const FieldCharacters characters_;
  const std::string initial_;
  std::string text_;
  bool insert_ = false;
};

}  // namespace

void refuseFieldKey(host::Console& console, host::Key key) {
  console.tone(key.isExtended() ? kRefusedMoveFrequency : kRefusedKeyFrequency, kRefusedTicks);
}

FieldAnswer editField(Module& module, const FieldPlace& place, std::string_view initial, bool& acceptRemaining) {
  std::string start(initial.substr(0, static_cast<std::size_t>(place.length)));
  // The positions in edit() count up to this length, so a short value must be padded: "12" in a
  // field of 5 becomes "12" and three blanks.
  start.resize(static_cast<std::size_t>(place.length), ' ');
  return Field(module, place, start, acceptRemaining).edit();
}

}  // namespace tx
