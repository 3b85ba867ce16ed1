/*
 * Edits one field of digits in place. Edit reads a key at a time and passes it to the helpers that
 * change text_ and redraw the part concerned, until the field is accepted, left backwards or
 * abandoned by an exception. The text keeps its length throughout, so screen column and string
 * index stay in step: position p is column_ + p - 1 and index p - 1. The helpers switch the
 * console colours as they go, so each sets the ones it needs before it prints.
 */
#include "activity/edit_field.h"

#include <string>

#include "host/keys.h"

namespace tx::activity {

namespace {

namespace keys = host::keys;

constexpr int kIndicatorRow = 24;
constexpr int kRefusedKeyFrequency = 400;
constexpr int kRefusedMoveFrequency = 600;
constexpr int kBackFrequency = 200;
constexpr int kRefusedTicks = 5;

class Field {
 public:
  Field(ActivityModule& activity, int row, int column, std::string_view initial)
      : module_(activity.module), activity_(activity), row_(row), column_(column), initial_(initial), text_(initial) {}

  FieldAnswer Edit() {
    host::Console& console = module_.console();
    // After End in an earlier field no key is read; the initial value is only drawn as accepted.
    if (activity_.acceptRemaining) return Accepted(initial_);
    Reverse();
    console.setCursorVisible(false);
    console.printAt(row_, column_, text_);
    console.toggles().numLock = true;
    console.toggles().insert = false;
    insert_ = false;

    const int length = static_cast<int>(text_.size());
    int p = 1;
    // Moving past the last position ends the loop and accepts the field; a field of length 0 is
    // accepted at once.
    while (p <= length) {
      console.locate(row_, column_ + p - 1);
      console.setCursorVisible(true);
      // Waiting for a key is polling an empty keyboard; the indicators
      // follow the toggles in that time.
      RefreshIndicators();
      // Needed again because drawing the indicators leaves the normal colours set.
      Reverse();
      const host::Key key = console.readKey();
      const std::uint8_t c = key.character();
      if (!key.isExtended() && c >= '0' && c <= '9') {
        Type(static_cast<char>(c), p);
        ++p;
      } else if (key == keys::Esc) {
        throw LeaveForMenu{};
      } else if (key == keys::Enter || key == keys::Tab) {
        // The whole text is accepted, including what stands right of the cursor.
        break;
      } else if (key == keys::Backspace) {
        if (p == 1) {
          console.tone(kRefusedMoveFrequency, kRefusedTicks);
        } else {
          // With 1234 and the cursor at 3, the 2 goes: the text becomes 134 and a blank, the
          // cursor moves to 2.
          Remove(p - 1);
          --p;
        }
      } else if (!key.isExtended()) {
        // Character keys not handled above end here, so the branches below see extended keys only.
        console.tone(kRefusedKeyFrequency, kRefusedTicks);
      } else if (key == keys::ShiftTab) {
        return Back();
      } else if (key == keys::Left) {
        if (p == 1) {
          console.tone(kRefusedMoveFrequency, kRefusedTicks);
        } else {
          --p;
          // Drawn again in reverse, since a typed character was left in the highlight colour.
          console.printAt(row_, column_ + p - 1, text_.substr(static_cast<std::size_t>(p - 1), 1));
        }
      } else if (key == keys::Right) {
        Type(text_[static_cast<std::size_t>(p - 1)], p);
        ++p;
      } else if (key == keys::Del) {
        if (p == length) console.tone(kRefusedMoveFrequency, kRefusedTicks);
        else Remove(p);
      } else if (key == keys::End) {
        // Edits already made in this field are dropped: the initial value is what is returned.
        activity_.acceptRemaining = true;
        return Accepted(initial_);
      } else if (key != keys::Ins) {
        // Ins is the keyboard's own: the toggle has flipped already.
        activity_.acceptRemaining = false;
        console.tone(kRefusedMoveFrequency, kRefusedTicks);
      }
    }
    return Accepted(text_);
  }

 private:
  void Reverse() { module_.console().setColours(module_.params().background, module_.params().normalForeground); }

  void RefreshIndicators() {
    host::Console& console = module_.console();
    const host::KeyboardToggles& toggles = console.toggles();
    // Saved because printing the indicators moves the cursor away from the field; it is put back
    // below.
    const host::CursorState cursor = console.screen().cursor();
    module_.useNormalColour();
    console.setCursorVisible(false);
    console.printAt(kIndicatorRow, 68, toggles.numLock ? "Num" : "   ");
    console.printAt(kIndicatorRow, 72, toggles.capsLock ? "Caps" : "    ");
    console.printAt(kIndicatorRow, 77, toggles.insert ? "Ins" : "   ");
    // The Ins key takes effect here: Type looks at insert_, not at the toggle itself.
    insert_ = toggles.insert;
    console.locate(cursor.row, cursor.column);
    console.setCursorVisible(true);
  }

  // The character c typed at position p: it replaces the one there, or in
  // insert mode pushes the rest right (the last one falls off).
  void Type(char c, int p) {
    host::Console& console = module_.console();
    const auto at = static_cast<std::size_t>(p - 1);
    if (insert_) {
      // Typing 9 at position 2 of 1234 gives 1923; dropping the last character keeps the length.
      text_.insert(at, 1, c);
      text_.pop_back();
    } else {
      text_[at] = c;
    }
    module_.useHighlightColour();
    console.printAt(row_, column_ + p - 1, std::string(1, c));
    if (insert_) {
      Reverse();
      // Continues at the cursor, just after the typed character, to show the part that moved
      // right.
      console.print(text_.substr(at + 1));
    }
  }

  // Removes the character at position p; the rest moves left and a blank
  // fills the end. Positions p to the end are drawn again.
  void Remove(int p) {
    const auto at = static_cast<std::size_t>(p - 1);
    text_.erase(at, 1);
    text_.push_back(' ');
    Reverse();
    module_.console().printAt(row_, column_ + p - 1, text_.substr(at));
  }

  FieldAnswer Back() {
    host::Console& console = module_.console();
    console.tone(kBackFrequency, 1);
    module_.useNormalColour();
    // Clears the row up to column 66; the indicators from column 68 on stay.
    console.printAt(kIndicatorRow, 1, std::string(66, ' '));
    Reverse();
    // The screen goes back to the initial value although the edited text is returned.
    console.printAt(row_, column_, initial_);
    module_.useNormalColour();
    return {text_, true};
  }

  // Shared by every accepting exit: the value stays on screen in the highlight colour, and the
  // normal colours are set for whatever is printed next.
  FieldAnswer Accepted(const std::string& text) {
    module_.useHighlightColour();
    module_.console().printAt(row_, column_, text);
    module_.useNormalColour();
    return {text, false};
  }

  Module& module_;
  ActivityModule& activity_;
  const int row_;
  const int column_;
  const std::string initial_;
  std::string text_;
  bool insert_ = false;
};

}  // namespace

FieldAnswer EditField(ActivityModule& activity, int row, int column, int length, std::string_view initial) {
  std::string start(initial.substr(0, static_cast<std::size_t>(length)));
  // A longer initial value has been cut and a shorter one is filled with blanks, so Field starts
  // with exactly the given length: 7 in a field of 4 becomes 7 and three blanks.
  start.resize(static_cast<std::size_t>(length), ' ');
  return Field(activity, row, column, start).Edit();
}

}  // namespace tx::activity
