/*
 * Writes text into the console's cells from a table of entries that outlives each call. The
 * clearing and single-text methods build a short list and hand it to showMessages(), which copies
 * it over the table from entry 1 on and then writes the entries out. The clearing methods blank in
 * normalAttribute, so their effect depends on setAttributes() having run.
 */
#include "activity/message_board.h"

#include <algorithm>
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

void MessageBoard::showMessages(std::span<const MessageEntry> messages, std::uint8_t attribute, Placing placing,
                                int count) {
  int k = 0;
  for (const MessageEntry& message : messages) table_.entry(++k) = message;
  // A count below the number of messages given has no effect. More than 25 entries make the
  // table's at() throw.
  messageCount_ = std::max(k, count);
  for (k = 1; k <= messageCount_; ++k) {
    MessageEntry& entry = table_.entry(k);
    // The centred column is stored in the table, so showing the entry again as given keeps it.
    if (placing == Placing::Centred) entry.column = centredColumn(entry.text.size());
    putScreenText(console_, entry.text, entry.row, entry.column, attribute);
  }
}

int centredColumn(std::size_t length) {
  // std::lround takes an exact half away from zero: 32.5 becomes 33.
  return static_cast<int>(std::lround((78.0 - static_cast<double>(length)) * 0.5));
}

void MessageBoard::clearWorkArea() {
  std::array<MessageEntry, kWorkAreaEntries> blanks;
  for (int k = 1; k <= kWorkAreaEntries; ++k) blanks[static_cast<std::size_t>(k - 1)] = {kBlankLine, k + 10, 3};
  showMessages(blanks, normalAttribute);
}

void MessageBoard::clearUpperArea(int n) {
  std::array<MessageEntry, 7> blanks;
  for (int k = 1; k <= 7; ++k) blanks[static_cast<std::size_t>(k - 1)] = {kBlankLine, k + 1, 3};
  showMessages(blanks, normalAttribute, Placing::AsGiven, n);
}

void MessageBoard::showCentred(std::string_view text, int row, std::uint8_t attribute) {
  const MessageEntry entries[] = {{std::string(text), row}};
  showMessages(entries, attribute, Placing::Centred);
}

void MessageBoard::showAt(std::string_view text, int row, int column, std::uint8_t attribute) {
  const MessageEntry entries[] = {{std::string(text), row, column}};
  showMessages(entries, attribute);
}

void MessageBoard::showCentredPair(std::string_view first, int firstRow, std::string_view second, int secondRow,
                                   std::uint8_t attribute) {
  const MessageEntry entries[] = {{std::string(first), firstRow}, {std::string(second), secondRow}};
  showMessages(entries, attribute, Placing::Centred);
}

}  // namespace tx::activity
