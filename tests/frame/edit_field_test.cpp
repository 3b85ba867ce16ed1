// The field input, key by key: what each key does to the text, how the
// field is left, which tone a refused key sounds, and what the field shows
// once it is left.
#include "frame/edit_field.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "host/host.h"
#include "host/keys.h"
#include "tests/support/console_support.h"
#include "tests/support/parameter_block_builder.h"

namespace tx {
namespace {

namespace keys = host::keys;
using host::Key;

// The field is edited and its cells are compared at this one position, so changing either number
// moves both together.
constexpr int kRow = 14, kColumn = 63;
// The standard parameter block: normal 7 and highlight 15 on background 1.
constexpr std::uint8_t kHighlight = 0x1F, kReverse = 0x71;

// The cast through an unsigned byte keeps the sign of a plain char out of the key's code.
constexpr Key digit(char c) { return Key::character(static_cast<std::uint8_t>(c)); }

// What a run leaves behind, copied out because the host, the module and the recording are locals
// of runField and end with it.
struct FieldRun {
  FieldAnswer answer;
  std::vector<std::pair<int, double>> tones;
  host::Screen screen;  // once the field was left
  // runField replaces this default with its own argument before the field is edited.
  bool acceptRemaining = false;
};

// Edits one field at (kRow, kColumn) with the keys given.
FieldRun runField(std::string_view initial, int length, std::deque<Key> input, bool acceptRemaining = false) {
  // Declared before the host, so it is destroyed after it: the backend that the host owns is built
  // on this recording and reports its tones there.
  test::Recording recording;
  // The keys are moved into the backend, which is why runField takes the deque by value: each run
  // uses up its own copy.
  host::Host host(host::HostSettings{},
                  std::make_unique<test::RecordingBackend>(std::move(input), std::deque<Key>{}, recording));
  Module module(host, ParameterBlock::parse(test::standardParameterBlock()));
  FieldRun run;
  run.acceptRemaining = acceptRemaining;
  run.answer = editField(module, {kRow, kColumn, length}, initial, run.acceptRemaining);
  // Tones and screen are read only after editField has returned, so they include the tone of the
  // leaving key and the field's final colours.
  run.tones = recording.tones;
  run.screen = module.console().screen();
  return run;
}

// The kind of key picks the refusal. A character the field does not take, such as a letter, gives
// kRefusedKey; a key that cannot act where the cursor stands, or an extended key without a use
// here, gives kRefusedMove.
const std::pair<int, double> kRefusedKey{400, 5}, kRefusedMove{600, 5}, kBack{200, 1};

// Each row gets a new host and module, so insert mode, cursor and tones never carry over to the
// next. The Backspace row shows the cursor at work: 5 and 6 turn "123" into "563" with the cursor
// on the 3, Backspace takes out the 6, the 3 moves left, and a blank fills the end: "53 ".
TEST(EditField, EachKeyDoesWhatTheKeyTableSays) {
  struct Row {
    const char* what;
    const char* initial;
    int length;
    // A row whose last key is not Enter checks that this key leaves the field by itself, as the
    // second digit of a two-position field does.
    std::deque<Key> keys;
    const char* text;  // the answer's text
    FieldExit exit;
    // Compared as a whole and in order, so an empty list also demands silence.
    std::vector<std::pair<int, double>> tones;
  };
  // The two keys that abandon or return differ in what they keep: after a typed 9, End answers
  // with the initial "123", while Shift-Tab answers "923" although the screen goes back to "123".
  const Row rows[] = {
      {"Enter keeps the text", "86", 2, {keys::Enter}, "86", FieldExit::Accepted, {}},
      {"Tab accepts too", "86", 2, {digit('9'), keys::Tab}, "96", FieldExit::Accepted, {}},
      {"a digit typed into the last position accepts",
       "86",
       2,
       {digit('8'), digit('7')},
       "87",
       FieldExit::Accepted,
       {}},
      {"digits overwrite", "123", 3, {digit('5'), keys::Enter}, "523", FieldExit::Accepted, {}},
      {"Ins: a digit pushes the rest right, the last falls off",
       "123",
       3,
       {keys::Ins, digit('5'), keys::Enter},
       "512",
       FieldExit::Accepted,
       {}},
      {"Ins twice: overwrite again",
       "123",
       3,
       {keys::Ins, keys::Ins, digit('5'), keys::Enter},
       "523",
       FieldExit::Accepted,
       {}},
      {"Backspace removes the digit before the cursor, the rest moves left",
       "123",
       3,
       {digit('5'), digit('6'), keys::Backspace, keys::Enter},
       "53 ",
       FieldExit::Accepted,
       {}},
      {"Backspace at the first position is refused",
       "123",
       3,
       {keys::Backspace, keys::Enter},
       "123",
       FieldExit::Accepted,
       {kRefusedMove}},
      {"Del removes the digit under the cursor", "123", 3, {keys::Del, keys::Enter}, "23 ", FieldExit::Accepted, {}},
      {"Del at the last position is refused",
       "123",
       3,
       {keys::Right, keys::Right, keys::Del, keys::Enter},
       "123",
       FieldExit::Accepted,
       {kRefusedMove}},
      {"Right and Left move over the text",
       "123",
       3,
       {keys::Right, keys::Left, digit('9'), keys::Enter},
       "923",
       FieldExit::Accepted,
       {}},
      {"Right past the last position accepts", "12", 2, {keys::Right, keys::Right}, "12", FieldExit::Accepted, {}},
      {"Left at the first position is refused",
       "123",
       3,
       {keys::Left, keys::Enter},
       "123",
       FieldExit::Accepted,
       {kRefusedMove}},
      {"a letter is refused", "123", 3, {Key::character('a'), keys::Enter}, "123", FieldExit::Accepted, {kRefusedKey}},
      {"an extended key of no use here is refused",
       "123",
       3,
       {keys::Home, keys::F1, keys::Enter},
       "123",
       FieldExit::Accepted,
       {kRefusedMove, kRefusedMove}},
      {"Shift-Tab goes back with the text as edited",
       "123",
       3,
       {digit('9'), keys::ShiftTab},
       "923",
       FieldExit::Back,
       {kBack}},
      {"End accepts the initial text and every later field",
       "123",
       3,
       {digit('9'), keys::End},
       "123",
       FieldExit::AcceptRemaining,
       {}},
      {"a shorter initial text is padded with blanks", "7", 2, {keys::Enter}, "7 ", FieldExit::Accepted, {}},
      {"a longer one is cut", "8612", 2, {keys::Enter}, "86", FieldExit::Accepted, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const FieldRun run = runField(row.initial, row.length, row.keys);
    EXPECT_EQ(run.answer.text, row.text);
    EXPECT_EQ(run.answer.exit, row.exit);
    EXPECT_EQ(run.tones, row.tones);
    // Once left, the field shows its answer in the highlight colour; going
    // back shows the initial text again, in reverse video.
    if (row.exit == FieldExit::Back) test::expectCells(run.screen, kRow, kColumn, row.initial, kReverse);
    else test::expectCells(run.screen, kRow, kColumn, row.text, kHighlight);
  }
}

// The Enter after Esc is a spare: if Esc did not leave the field, Enter would, and the exit would
// be Accepted. The text that comes with an Escape is not checked.
TEST(EditField, EscHandsTheFieldBackToItsCaller) {
  const FieldRun run = runField("86", 2, {digit('9'), keys::Esc, keys::Enter});
  EXPECT_EQ(run.answer.exit, FieldExit::Escape);
  EXPECT_TRUE(run.tones.empty());
}

// Passing the flag as true puts the field in the position of one that follows an End, without
// editing an earlier field first.
TEST(EditField, AfterEndAFieldTakesItsInitialTextWithoutReadingAKey) {
  // No keys at all: a field that read one would end the run.
  const FieldRun run = runField("86", 2, {}, /*acceptRemaining=*/true);
  EXPECT_EQ(run.answer.text, "86");
  // Only a backward exit is ruled out here; the exact exit is not compared.
  EXPECT_FALSE(run.answer.backRequested());
  test::expectCells(run.screen, kRow, kColumn, "86", kHighlight);
}

}  // namespace
}  // namespace tx
