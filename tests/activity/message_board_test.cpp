/*
 * Checks how messages are kept, placed and coloured on a text screen. A board remembers its
 * entries between calls, so a show may replace the first few and draw older ones again, and the
 * clearing calls work through that same list. The tests therefore look at two things: the cells
 * and attributes on the console's screen, and the entries and count left in the board. Many of
 * them scribble over the screen first, so that a cell which was redrawn can be told from one left
 * alone.
 */
#include "activity/message_board.h"

#include <gtest/gtest.h>

#include "tests/support/console_support.h"

namespace tx::activity {
namespace {

using test::cellsHaveAttribute;
using test::cellText;
using test::scriptedConsole;

// The first three numbers go into setAttributes; the other three are the attribute bytes expected
// from it.
struct AttributeCase {
  int normal, highlight, background;
  std::uint8_t normalAttribute, highlightAttribute, blinkingHighlightAttribute;
};

TEST(MessageBoard, AttributesFollowTheColourNumbersOfTheParameterBlock) {
  const AttributeCase cases[] = {
      // background x 16 + (colour AND 15), + 128 when the colour carries 16
      {7, 15, 1, 16 + 7, 16 + 15, 16 + 15 + 128},
      // highlight 14: its blinking form is 30, which has bit 4 set
      {7, 14, 1, 16 + 7, 16 + 14, 16 + 14 + 128},
      // highlight 30 already blinks; 30 + 16 = 46 has bit 4 clear, so no blink bit
      {7, 30, 2, 32 + 7, 32 + 14 + 128, 32 + 14},
      // a blinking normal colour, black background
      {23, 14, 0, 7 + 128, 14, 14 + 128},
  };
  auto console = scriptedConsole();
  for (const AttributeCase& c : cases) {
    // A new board for each row keeps the attributes of one case from reaching the next.
    MessageBoard board(console);
    board.setAttributes(c.normal, c.highlight, c.background);
    EXPECT_EQ(board.normalAttribute, c.normalAttribute) << c.normal << "/" << c.background;
    EXPECT_EQ(board.highlightAttribute, c.highlightAttribute) << c.highlight << "/" << c.background;
    EXPECT_EQ(board.blinkingHighlightAttribute, c.blinkingHighlightAttribute) << c.highlight << "/" << c.background;
  }
}

TEST(MessageBoard, UntilTheAttributesAreSetUpPromptsUseBrightWhiteAndNormalTextLightGrey) {
  auto console = scriptedConsole();
  MessageBoard board(console);
  // Attribute 0 is black on black, so a prompt shown before setAttributes would be invisible. The
  // visible forms replace it with 15 and 7 and give way to the real attributes once these are set.
  EXPECT_EQ(board.highlightAttribute, 0);
  EXPECT_EQ(board.visibleHighlight(), 15);
  EXPECT_EQ(board.visibleNormal(), 7);
  board.setAttributes(7, 14, 1);
  EXPECT_EQ(board.visibleHighlight(), 0x1E);
  EXPECT_EQ(board.visibleNormal(), 0x17);
}

TEST(MessageBoard, PutScreenTextGoesOnOnTheNextRowAndLeavesTheCursor) {
  auto console = scriptedConsole();
  // The cursor is parked away from the text, so the last two checks can tell whether it was moved.
  console.locate(5, 5);
  // The row has 80 columns: "ab" fills 79 and 80, and "cd" continues at column 1 of row 2.
  putScreenText(console, "abcd", 1, 79, 0x4E);
  const host::Screen& screen = console.screen();
  EXPECT_EQ(cellText(screen, 1, 79, 2), "ab");
  EXPECT_EQ(cellText(screen, 2, 1, 2), "cd");
  EXPECT_TRUE(cellsHaveAttribute(screen, 1, 79, 2, 0x4E));
  EXPECT_TRUE(cellsHaveAttribute(screen, 2, 1, 2, 0x4E));
  EXPECT_EQ(screen.at(2, 3).ch, ' ');
  EXPECT_EQ(screen.cursor().row, 5);
  EXPECT_EQ(screen.cursor().column, 5);
}

TEST(MessageBoard, PutScreenTextOfAnEmptyTextWritesNothing) {
  auto console = scriptedConsole();
  // The generation is compared because blank cells would look the same whether or not something
  // was written.
  const std::uint64_t before = console.screen().generation();
  putScreenText(console, "", 3, 3, 0x1F);
  EXPECT_EQ(console.screen().generation(), before);
}

TEST(MessageBoard, ShowMessagesWritesTheEntriesGivenInTheirAttribute) {
  auto console = scriptedConsole();
  MessageBoard board(console);
  board.setAttributes(7, 14, 1);
  const MessageEntry messages[] = {{"FIRST", 4, 10}, {"SECOND", 6, 12}};
  board.showMessages(messages, board.highlightAttribute);
  const host::Screen& screen = console.screen();
  EXPECT_EQ(cellText(screen, 4, 10, 5), "FIRST");
  EXPECT_EQ(cellText(screen, 6, 12, 6), "SECOND");
  EXPECT_TRUE(cellsHaveAttribute(screen, 4, 10, 5, 0x1E));
  EXPECT_TRUE(cellsHaveAttribute(screen, 6, 12, 6, 0x1E));
  // With no count passed, the number of entries given becomes the count.
  EXPECT_EQ(board.messageCount(), 2);
}

TEST(MessageBoard, ShowMessagesOfMoreThanItIsGivenShowsTheKeptEntriesAgain) {
  auto console = scriptedConsole();
  MessageBoard board(console);
  board.setAttributes(7, 14, 1);
  const MessageEntry three[] = {{"FIRST", 4, 10}, {"SECOND", 6, 12}, {"THIRD", 8, 14}};
  board.showMessages(three, board.normalAttribute);
  // Entry 3 is overwritten on the screen only; the board still holds THIRD, so seeing it again
  // proves a redraw.
  console.printAt(8, 14, "#####");

  // Entry 1 replaced, entries 2 and 3 kept and shown again; entry 3 shown, not given.
  const MessageEntry one[] = {{"NEW", 3, 1}};
  // One entry is given but three are shown: the board takes entries 2 and 3 from what it kept. The
  // attribute of this call applies to all three, which is why SECOND changes from 0x17 to 0x1E.
  board.showMessages(one, board.highlightAttribute, Placing::AsGiven, 3);
  const host::Screen& screen = console.screen();
  EXPECT_EQ(cellText(screen, 3, 1, 3), "NEW");
  EXPECT_EQ(cellText(screen, 4, 10, 5), "FIRST") << "entry 1's old text stays on the screen";
  EXPECT_TRUE(cellsHaveAttribute(screen, 4, 10, 5, 0x17));
  EXPECT_TRUE(cellsHaveAttribute(screen, 6, 12, 6, 0x1E));
  EXPECT_EQ(cellText(screen, 8, 14, 5), "THIRD");
  EXPECT_EQ(board.entry(1).text, "NEW");
  EXPECT_EQ(board.messageCount(), 3);

  // Given only one: entry 3 keeps its text and is not written.
  console.printAt(8, 14, "#####");
  board.showMessages(one, board.normalAttribute);
  EXPECT_EQ(cellText(screen, 8, 14, 5), "#####");
  EXPECT_EQ(board.entry(3).text, "THIRD");
}

// The expected columns follow 39 minus half the length: 22 gives 39 - 11 = 28.
TEST(MessageBoard, CentringExamples) {
  const std::pair<std::size_t, int> cases[] = {{22, 28}, {44, 17}, {48, 15}, {16, 31}, {46, 16}, {34, 22}};
  for (auto [length, column] : cases) EXPECT_EQ(centredColumn(length), column) << length;
}

// Odd lengths end in a half. Rounding away from zero turns 32.5 into 33 but -0.5 into -1, where
// rounding up would give 0.
TEST(MessageBoard, CentringTakesAnExactHalfAwayFromZero) {
  EXPECT_EQ(centredColumn(13), 33);  // 32.5
  EXPECT_EQ(centredColumn(15), 32);  // 31.5
  EXPECT_EQ(centredColumn(61), 9);   // 8.5
  EXPECT_EQ(centredColumn(79), -1);  // -0.5: a text wider than the frame
}

TEST(MessageBoard, CentringSetsTheColumnsOfTheShownEntriesOnly) {
  auto console = scriptedConsole();
  MessageBoard board(console);
  const MessageEntry three[] = {
      {std::string(22, 'x'), 12, 1}, {std::string(13, 'y'), 14, 1}, {std::string(44, 'z'), 16, 1}};
  // Shown as given first, so that entry 3 is on the board with column 1 before the centred show
  // leaves it out.
  board.showMessages(three, 0x07);
  const MessageEntry two[] = {three[0], three[1]};
  board.showMessages(two, 0x07, Placing::Centred);
  EXPECT_EQ(board.entry(1).column, 28);
  EXPECT_EQ(board.entry(2).column, 33);
  EXPECT_EQ(board.entry(3).column, 1);
  EXPECT_EQ(board.entry(1).row, 12);
  EXPECT_EQ(cellText(console.screen(), 12, 28, 22), std::string(22, 'x'));
}

TEST(MessageBoard, ClearWorkAreaBlanksRows11To21InsideTheFrameAndLeavesTheCountAt11) {
  auto console = scriptedConsole();
  // With every cell filled, the blanked area shows its exact edges.
  for (int row = 1; row <= 25; ++row) console.printAt(row, 1, std::string(80, '#'));
  MessageBoard board(console);
  board.setAttributes(7, 14, 1);
  std::vector<MessageEntry> twelve(12, {"", 1, 1});
  // The work area takes eleven entries, one for each row from 11 to 21. The twelfth lies beyond
  // them and must survive the clearing.
  twelve[11] = {"KEPT", 24, 1};
  board.showMessages(twelve, board.normalAttribute);
  board.clearWorkArea();
  const host::Screen& screen = console.screen();
  for (int row = 11; row <= 21; ++row) {
    EXPECT_EQ(cellText(screen, row, 1, 2), "##") << row;
    // The blanks cover columns 3 to 77; the columns to either side, where the frame stands, keep
    // their contents.
    EXPECT_EQ(cellText(screen, row, 3, 75), std::string(75, ' ')) << row;
    EXPECT_EQ(cellText(screen, row, 78, 3), "###") << row;
  }
  EXPECT_EQ(cellText(screen, 10, 3, 3), "###");
  EXPECT_EQ(cellText(screen, 22, 3, 3), "###");
  EXPECT_EQ(board.messageCount(), 11);
  EXPECT_EQ(board.entry(11).row, 21);
  EXPECT_EQ(board.entry(12).text, "KEPT");
  EXPECT_TRUE(cellsHaveAttribute(screen, 15, 3, 75, 0x17));

  // A following show of the whole work area writes all eleven entries again.
  console.printAt(21, 3, "again");
  const MessageEntry top[] = {{"TOP", 11, 3}};
  // TOP replaces entry 1 and the other ten are still the blank lines of the clearing, so the last
  // of them wipes "again" from row 21.
  board.showMessages(top, board.normalAttribute, Placing::AsGiven, MessageBoard::kWorkAreaEntries);
  EXPECT_EQ(cellText(screen, 21, 3, 5), "     ");
  EXPECT_EQ(cellText(screen, 11, 3, 4), "TOP ");
}

TEST(MessageBoard, ClearUpperAreaBlanksRows2To8AndShowsTheGivenCount) {
  auto console = scriptedConsole();
  for (int row = 1; row <= 25; ++row) console.printAt(row, 1, std::string(80, '#'));
  MessageBoard board(console);
  std::vector<MessageEntry> eight(8, {"", 1, 1});
  // Rows 2 to 8 take up seven entries, so this eighth one is kept, and it lies on a row that is
  // blanked.
  eight[7] = {"EIGHT", 8, 30};
  board.showMessages(eight, board.normalAttribute);
  console.printAt(8, 30, "#####");
  board.clearUpperArea(8);
  const host::Screen& screen = console.screen();
  // Only 27 columns are compared, 3 to 29, because EIGHT starts at column 30.
  for (int row = 2; row <= 8; ++row) EXPECT_EQ(cellText(screen, row, 3, 27), std::string(27, ' ')) << row;
  // EIGHT is readable only if it is drawn after the blank line of row 8.
  EXPECT_EQ(cellText(screen, 8, 30, 5), "EIGHT");
  EXPECT_EQ(cellText(screen, 1, 3, 3), "###");
  EXPECT_EQ(cellText(screen, 9, 3, 3), "###");
  EXPECT_EQ(board.messageCount(), 8);

  console.printAt(8, 30, "#####");
  // A count of 7 stops before EIGHT: row 8 is blanked and the text does not come back.
  board.clearUpperArea(7);
  EXPECT_EQ(board.messageCount(), 7);
  EXPECT_EQ(cellText(screen, 8, 30, 5), "     ");
}

}  // namespace
}  // namespace tx::activity
