#include "activity/message_board.h"

#include <cmath>

namespace tx::activity {

void putScreenText(host::Console& console, std::string_view text, int row, int column, std::uint8_t attribute) {
  console.putCells(row, column, text, attribute);
}

void MessageBoard::setAttributes(int normalForeground, int highlight, int background) {
  // Unlike the colour statement, the colours are not reduced first: a
  // background of 8 or more also sets the blink bit.
  normalAttribute = host::cellAttribute(normalForeground, background);
  highlightAttribute = host::cellAttribute(highlight, background);
  blinkingHighlightAttribute = host::cellAttribute(highlight + 16, background);
}

void MessageBoard::showMessages() {
  for (int k = 1; k <= messageCount; ++k) {
    const MessageEntry& entry = messageTable.entry(k);
    putScreenText(console_, entry.text, entry.row, entry.column, messageAttribute);
  }
  messageAttribute = normalAttribute;
}

int centredColumn(std::size_t length) {
  // std::lround takes an exact half away from zero: 32.5 becomes 33.
  return static_cast<int>(std::lround((78.0 - static_cast<double>(length)) * 0.5));
}

void MessageBoard::centreMessages() {
  for (int k = 1; k <= messageCount; ++k) {
    MessageEntry& entry = messageTable.entry(k);
    entry.column = centredColumn(entry.text.size());
  }
}

void MessageBoard::clearWorkArea() {
  for (int k = 1; k <= 11; ++k) messageTable.set(k, kBlankLine, k + 10, 3);
  messageCount = 11;
  showMessages();
}

void MessageBoard::clearUpperArea(int n) {
  for (int k = 1; k <= 7; ++k) messageTable.set(k, kBlankLine, k + 1, 3);
  messageCount = n;
  showMessages();
}

void MessageBoard::showCentred(std::string_view text, int row, std::uint8_t attribute) {
  messageTable.set(1, std::string(text), row);
  messageCount = 1;
  centreMessages();
  messageAttribute = attribute;
  showMessages();
}

void MessageBoard::showAt(std::string_view text, int row, int column, std::uint8_t attribute) {
  messageTable.set(1, std::string(text), row, column);
  messageCount = 1;
  messageAttribute = attribute;
  showMessages();
}

void MessageBoard::showCentredPair(std::string_view first, int firstRow, std::string_view second, int secondRow,
                                   std::uint8_t attribute) {
  messageTable.set(1, std::string(first), firstRow);
  messageTable.set(2, std::string(second), secondRow);
  messageCount = 2;
  centreMessages();
  messageAttribute = attribute;
  showMessages();
}

}  // namespace tx::activity
