/*
 * Drives a Console from a script of keys and checks what its reads, handlers, screen and log make
 * of them. Script entries are taken in order: a plain key waits for a readKey, while an @n key
 * arrives at the n-th checkpoint after the key before it. A key armed with a handler runs that
 * handler instead of being returned to the reader. The drawing tests use an empty script and look
 * at the cells, attributes and cursor directly.
 */
#include "host/console.h"

#include <gtest/gtest.h>

#include "host/script_backend.h"
#include "tests/support/console_support.h"
#include "tests/support/temp_dir.h"

namespace tx::host {
namespace {

using test::cellText;
using test::scriptedConsole;

TEST(Console, PlainKeysGoToInputReadsAndTheScriptRunningOutEndsTheRun) {
  Console console = scriptedConsole("a <ENTER>");
  EXPECT_EQ(console.readKey(), Key::character('a'));
  EXPECT_EQ(console.readKey(), keys::Enter);
  EXPECT_THROW(console.readKey(), ScriptExhausted);
}

// The count starts over when x is read, so the checkpoint before it does not bring y nearer: two
// more leave fired at 0 and the third runs the handler. The handler uses y up, so the next read
// finds the script empty.
TEST(Console, ATimedKeyArrivesAtItsWorkCheckCountedFromThePreviousKey) {
  Console console = scriptedConsole("x @3:y");
  int fired = 0;
  console.arm(Key::character('y'), [&] { ++fired; });
  console.checkpoint();  // the plain key is not taken by work checks
  EXPECT_EQ(console.readKey(), Key::character('x'));
  console.checkpoint();
  console.checkpoint();
  EXPECT_EQ(fired, 0);
  console.checkpoint();
  EXPECT_EQ(fired, 1);
  EXPECT_THROW(console.readKey(), ScriptExhausted);
}

// One checkpoint is far short of 50, yet the read returns q at once: a read does not wait for the
// remaining checks.
TEST(Console, APromptReachedFirstTakesATimedKey) {
  Console console = scriptedConsole("@50:q");
  console.checkpoint();
  EXPECT_EQ(console.readKey(), Key::character('q'));
}

TEST(Console, UnarmedKeysPressedWhileWorkingWaitAsTypeAheadUntilDiscarded) {
  Console console = scriptedConsole("@1:a @1:b c");
  console.checkpoint();
  EXPECT_EQ(console.readKey(), Key::character('a'));
  console.checkpoint();
  // b has arrived at the checkpoint above and is dropped here; c is still in the script, not yet
  // pressed, so it survives.
  console.discardTypeAhead();
  EXPECT_EQ(console.readKey(), Key::character('c'));
}

TEST(Console, ArmedKeysRunTheirHandlerWhereverTheyArriveAndMayLeave) {
  struct Leave {};
  Console console = scriptedConsole("<F1> z <F10> n");
  int pauses = 0;
  console.arm(keys::F1, [&] {
    ++pauses;
    EXPECT_EQ(console.readKey(), Key::character('z'));  // the pause waits for a key
  });
  console.arm(keys::F10, [] { throw Leave{}; });
  // This one read takes all of F1, z and F10: the F1 handler reads z itself, the read goes on to
  // F10, and that handler's exception passes out through readKey. The console stays usable, as the
  // read of n shows.
  EXPECT_THROW(console.readKey(), Leave);
  EXPECT_EQ(pauses, 1);
  console.disarmAll();
  EXPECT_EQ(console.readKey(), Key::character('n'));
}

TEST(Console, AKeyIsNotTrappedInsideItsOwnHandler) {
  Console console = scriptedConsole("<F1> <F1> k");
  int pauses = 0;
  console.arm(keys::F1, [&] {
    ++pauses;
    // While the F1 handler runs, a second F1 is an ordinary key; otherwise the handler would start
    // again inside itself and pauses would reach 2.
    EXPECT_EQ(console.readKey(), keys::F1);
  });
  EXPECT_EQ(console.readKey(), Key::character('k'));
  EXPECT_EQ(pauses, 1);
}

TEST(Console, InsFlipsTheInsertToggle) {
  Console console = scriptedConsole("<INS> <INS> <INS>");
  for (bool expected : {true, false, true}) {
    console.readKey();
    EXPECT_EQ(console.toggles().insert, expected);
  }
}

// The foreground's low four bits stay in place, the background goes to bits 4-6 and a foreground
// of 16 or more sets bit 7. So 31 = 16 + 15 gives 0x80 + 0x0F = 0x8F, and background 9 reduces to
// 1.
TEST(Console, ColoursBecomeAttributeBytes) {
  Console console = scriptedConsole("");
  console.setColours(14, 1);
  EXPECT_EQ(console.currentAttribute(), 0x1E);
  console.setColours(31, 0);  // blinking bright white
  EXPECT_EQ(console.currentAttribute(), 0x8F);
  console.setColours(7, 9);  // backgrounds reduce to 0-7
  EXPECT_EQ(console.currentAttribute(), 0x17);
}

TEST(Console, PrintWritesAtTheCursorAndWrapsDirectWritesIgnoreIt) {
  Console console = scriptedConsole("");
  console.setColours(7, 0);
  console.printAt(1, 79, "abc");
  EXPECT_EQ(cellText(console.screen(), 1, 79, 2), "ab");
  EXPECT_EQ(cellText(console.screen(), 2, 1, 1), "c");
  EXPECT_EQ(console.screen().cursor().row, 2);
  EXPECT_EQ(console.screen().cursor().column, 2);
  console.putCells(25, 79, "xyz", 0x4F);  // the rest falls off the end of the screen
  EXPECT_EQ(cellText(console.screen(), 25, 79, 2), "xy");
  EXPECT_EQ(console.screen().at(25, 80).attribute, 0x4F);
  EXPECT_EQ(console.screen().cursor().row, 2);
}

TEST(Console, ScrollWindowBlanksOnlyTheWindow) {
  Console console = scriptedConsole("");
  // Row r is filled with the letter 'A' + r % 26: B in row 1, C in row 2, T in row 19, U in row
  // 20. The B found in row 1 below also shows that filling row 25 to its last column does not
  // scroll the screen.
  for (int row = 1; row <= 25; ++row) console.printAt(row, 1, std::string(80, static_cast<char>('A' + row % 26)));
  // A line count of 0 blanks the whole window, rows 2-19 and columns 3-78, in the given attribute.
  // Columns 1-2 and 79-80 keep their letters.
  console.scrollWindow(2, 3, 19, 78, 0, 0x01, false);
  EXPECT_EQ(cellText(console.screen(), 1, 3, 1), "B");
  EXPECT_EQ(cellText(console.screen(), 2, 1, 4), "CC  ");
  EXPECT_EQ(console.screen().at(2, 3).attribute, 0x01);
  EXPECT_EQ(cellText(console.screen(), 19, 77, 4), "  TT");
  EXPECT_EQ(cellText(console.screen(), 20, 3, 1), "U");
  console.scrollWindow(20, 1, 22, 80, 1, 0x07, false);  // one line up
  EXPECT_EQ(cellText(console.screen(), 20, 1, 1), "V");
  EXPECT_EQ(cellText(console.screen(), 22, 1, 1), " ");
}

TEST(Console, TheScreenLogHasAScreenBeforeEachKeyAndAtTheEndAndEveryTone) {
  test::TempDir dir;
  {
    Console console = scriptedConsole("a", dir / "screens.txt");
    console.printAt(1, 1, "\xC9\xCD\xBB first");
    console.tone(75, 6);
    console.readKey();
    console.printAt(3, 2, "second  ");
    console.finish();
  }
  std::string log = test::readFile(dir / "screens.txt");
  std::string blankRows(24, '\n');
  // Each screen is 25 rows with trailing blanks cut, and its code page bytes are written as UTF-8.
  // The tone comes first because it sounded before the read that logged screen 1; finish logs
  // screen 2.
  std::string expected = "--- tone 75 6\n--- screen 1\n╔═╗ first\n" + blankRows +
                         "--- screen 2\n╔═╗ first\n\n second\n" + std::string(22, '\n');
  EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace tx::host
