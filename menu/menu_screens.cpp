/*
 * Draws the menu's screens through the module's console, on fixed rows of an 80-column screen. The
 * message, hint and question functions blank their row first, so a short text leaves no rest of a
 * longer one, and go back to the normal colour once they have printed. showCentred itself neither
 * blanks the row nor cuts the text, so a caller does both where needed.
 */
#include "menu/menu_screens.h"

#include "frame/screens.h"
#include "host/console.h"

namespace tx::menu {

namespace {

constexpr int kScreenColumns = 80;

// An odd blank goes to the left: 5 characters start at column 39, with 38 columns before them and
// 37 after.
int centredColumn(std::size_t length) { return (kScreenColumns - static_cast<int>(length) + 1) / 2 + 1; }

void blankRow(Module& module, int row) {
  module.useNormalColour();
  // Down to row 21 the frame surrounds the text, so columns 1 and 2 are left alone there.
  if (row <= 21) blankText(module, row, 3, 76);
  else blankText(module, row, 1, kScreenColumns);
}

}  // namespace

std::string fitted(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string dotted(std::string_view label, std::size_t width) {
  std::string line = std::string(label) + " ";
  // resize fills or cuts: at width 10 "Name" gives "Name .....", while a label too long loses its
  // end.
  line.resize(width, '.');
  return line;
}

void showMenuScreen(Module& module, std::string_view title, std::string_view subtitle) {
  showFramedScreen(module);
  module.useColour(module.params().titleColour);
  showCentred(module, 2, title);
  module.useNormalColour();
  showCentred(module, 3, subtitle.substr(0, 74));
}

void showCentred(Module& module, int row, std::string_view text) {
  module.console().printAt(row, centredColumn(text.size()), text);
}

void refuse(Module& module, std::string_view message) {
  attentionTone(module);
  blankRow(module, kMessageRow);
  module.useColour(module.params().errorColour);
  showCentred(module, kMessageRow, message.substr(0, 74));
  module.useNormalColour();
}

void clearMessage(Module& module) { blankRow(module, kMessageRow); }

void showHints(Module& module, std::string_view description, std::string_view keys) {
  blankRow(module, kDescriptionRow);
  blankRow(module, kKeysRow);
  module.useNormalColour();
  module.console().printAt(kDescriptionRow, 3, description.substr(0, 76));
  module.useHighlightColour();
  module.console().printAt(kKeysRow, 3, keys.substr(0, 76));
  module.useNormalColour();
}

YesNo askYesNo(Module& module, std::string_view question) {
  blankRow(module, kMessageRow);
  module.useHighlightColour();
  showCentred(module, kMessageRow, question);
  module.useNormalColour();
  module.console().setCursorVisible(false);
  return waitForYesNo(module, true);
}

void waitToReturn(Module& module) {
  blankRow(module, kReturnRow);
  module.useHighlightColour();
  showCentred(module, kReturnRow, "Press any key to return to the menu");
  module.useNormalColour();
  module.console().setCursorVisible(false);
  waitForKey(module);
}

}  // namespace tx::menu
