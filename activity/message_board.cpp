#include "activity/message_board.h"

#include <cmath>

namespace tx::activity {

void PutScreenText(host::Console& console, std::string_view text, int row, int column, std::uint8_t attribute) {
  console.putCells(row, column, text, attribute);
}

void MessageBoard::SetAttributes(int normalForeground, int highlight, int background) {
  // Unlike the colour statement, the colours are not reduced first: a
  // background of 8 or more also sets the blink bit.
  normalAttribute = host::cellAttribute(normalForeground, background);
  highlightAttribute = host::cellAttribute(highlight, background);
  blinkingHighlightAttribute = host::cellAttribute(highlight + 16, background);
}

void MessageBoard::ShowMessages() {
  for (int k = 1; k <= messageCount; ++k) {
    const MessageEntry& entry = messageTable.entry(k);
    PutScreenText(console_, entry.text, entry.row, entry.column, messageAttribute);
  }
  messageAttribute = normalAttribute;
}

int CentredColumn(std::size_t length) {
  // std::lround takes an exact half away from zero: 32.5 becomes 33.
  return static_cast<int>(std::lround((78.0 - static_cast<double>(length)) * 0.5));
}

void MessageBoard::CentreMessages() {
  for (int k = 1; k <= messageCount; ++k) {
    MessageEntry& entry = messageTable.entry(k);
    entry.column = CentredColumn(entry.text.size());
  }
}

void MessageBoard::ClearWorkArea() {
  for (int k = 1; k <= 11; ++k) messageTable.set(k, kBlankLine, k + 10, 3);
  messageCount = 11;
  ShowMessages();
}

void MessageBoard::ClearUpperArea(int n) {
  for (int k = 1; k <= 7; ++k) messageTable.set(k, kBlankLine, k + 1, 3);
  messageCount = n;
  ShowMessages();
}

void MessageBoard::ShowCentredPair(std::string_view first, int firstRow, std::string_view second, int secondRow,
                                   std::uint8_t attribute) {
  messageTable.set(1, std::string(first), firstRow);
  messageTable.set(2, std::string(second), secondRow);
  messageCount = 2;
  CentreMessages();
  messageAttribute = attribute;
  ShowMessages();
}

}  // namespace tx::activity
