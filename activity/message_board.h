#pragma once
// The activity module's screen message board: a table of message lines,
// each with its own row and column, written in one attribute straight into
// the screen cells. Titles, prompts, progress and error texts, clearing the
// work areas and the frame itself all go through it.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/console.h"

namespace tx::activity {

struct MessageEntry {
  std::string text;  // code page 437 bytes
  int row = 0;       // 1-based
  int column = 1;    // 1-based
};

// Whether shown entries keep their columns or are centred on the frame.
enum class Placing { AsGiven, Centred };

// Entries 1 to 25; they keep their values until overwritten.
class MessageTable {
 public:
  static constexpr int kEntries = 25;

  MessageEntry& entry(int k) { return entries_.at(static_cast<std::size_t>(k - 1)); }
  const MessageEntry& entry(int k) const { return entries_.at(static_cast<std::size_t>(k - 1)); }

 private:
  std::array<MessageEntry, kEntries> entries_{};
};

// Clears a row inside the frame, from column 3 to column 77.
inline const std::string kBlankLine(75, ' ');

// Writes the characters of `text`, each with `attribute`, into the screen
// cells from (row, column) on. Text longer than the rest of the row goes on
// at the start of the next one; the cursor is neither used nor moved.
void putScreenText(host::Console& console, std::string_view text, int row, int column, std::uint8_t attribute);

class MessageBoard {
 public:
  // Entries 1 to 11 blank the work area (rows 11-21).
  static constexpr int kWorkAreaEntries = 11;

  explicit MessageBoard(host::Console& console) : console_(console) {}

  // Zero until the framed screen is first set up (after the company record
  // has been read).
  std::uint8_t normalAttribute = 0;
  std::uint8_t highlightAttribute = 0;
  std::uint8_t blinkingHighlightAttribute = 0;

  // The three attributes from the colours of the parameter block.
  void setAttributes(int normalForeground, int highlight, int background);

  // The highlight attribute, or bright white on black while the attributes
  // are not yet set up: prompts and errors before the framed screen stay
  // readable.
  std::uint8_t visibleHighlight() const { return highlightAttribute != 0 ? highlightAttribute : kBrightWhite; }
  // The normal attribute, or light grey on black while not yet set up.
  std::uint8_t visibleNormal() const { return normalAttribute != 0 ? normalAttribute : kLightGrey; }

  // The one way the board shows messages: entries 1, 2, ... take
  // `messages` (the entries after them keep what they hold); then the first
  // `count` entries (those given, unless more are asked for: entries kept
  // from before are shown again) are centred on the 78 columns of the frame
  // when `placing` says so, and written in `attribute`.
  void showMessages(std::span<const MessageEntry> messages, std::uint8_t attribute, Placing placing = Placing::AsGiven,
                    int count = 0);
  // How many entries the last show wrote, and an entry as it stands.
  int messageCount() const { return messageCount_; }
  const MessageEntry& entry(int k) const { return table_.entry(k); }

  // Blanks rows 11-21 (entries 1-11); the count stays 11.
  void clearWorkArea();
  // The common two-line prompt: entries 1 and 2 at their rows, centred,
  // shown in `attribute`.
  void showCentredPair(std::string_view first, int firstRow, std::string_view second, int secondRow,
                       std::uint8_t attribute);
  // One text as entry 1, centred on its row, shown in `attribute`.
  void showCentred(std::string_view text, int row, std::uint8_t attribute);
  // One text as entry 1 at its row and column, shown in `attribute`.
  void showAt(std::string_view text, int row, int column, std::uint8_t attribute);
  // Blanks a row from column 3 to 77 (entry 1).
  void blankRow(int row) { showAt(kBlankLine, row, 3, normalAttribute); }
  // Blanks rows 2-8 (entries 1-7) and shows n entries: with n = 8 the frame
  // line of row 8 still held in entry 8 is drawn again.
  void clearUpperArea(int n);

 private:
  static constexpr std::uint8_t kBrightWhite = 15;
  static constexpr std::uint8_t kLightGrey = 7;

  host::Console& console_;
  MessageTable table_;
  int messageCount_ = 0;
};

// The column that centres a text of `length` characters: (78 - length) / 2,
// an exact half rounded away from zero (13 characters: 32.5 gives 33).
int centredColumn(std::size_t length);

}  // namespace tx::activity
