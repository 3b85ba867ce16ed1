/*
 * Checks how raw terminal bytes become keys. The table cases push a whole string through the
 * decoder and then end the wait, so bytes still held must resolve into keys or be dropped. The
 * single tests look at the states in between: when the decoder holds bytes back, what ends the
 * wait, which of two equal sequences wins and what clearing leaves behind. The helpers share one
 * pattern: feed bytes, take keys until none is ready, and ask waiting() whether something is still
 * held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/terminal_keys.h"
#include "tests/terminal/key_printing.h"

namespace tx::host {
namespace {

std::vector<KeySequence> common() {
  const auto sequences = commonKeySequences();
  return {sequences.begin(), sequences.end()};
}

// An empty result has two meanings: no bytes are left, or the held ones are still incomplete. The
// tests tell them apart with waiting().
std::vector<Key> drain(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (std::optional<Key> key = decoder.next()) keys.push_back(*key);
  return keys;
}

std::vector<Key> feed(KeyDecoder& decoder, const std::string& bytes) {
  // All the bytes go in before the first key is taken, so the decoder has to queue the keys of a
  // run such as "ab" ESC O P "c".
  for (char byte : bytes) decoder.feed(static_cast<std::uint8_t>(byte));
  return drain(decoder);
}

// The keys the bytes give once nothing more arrives.
std::vector<Key> decodeAll(const std::string& bytes) {
  KeyDecoder decoder(common());
  std::vector<Key> keys = feed(decoder, bytes);
  // Stands for the silence after the last byte. Without it a bare ESC would stay held, because
  // more of a sequence could follow; after it, ESC [ falls apart into Esc and '['.
  decoder.expire();
  for (Key key : drain(decoder)) keys.push_back(key);
  // After the wait nothing may remain held, whatever the input was, and that includes a cut-off
  // UTF-8 character.
  EXPECT_FALSE(decoder.waiting());
  return keys;
}

Key ch(std::uint8_t code) { return Key::character(code); }

// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct Case {
  const char* name;
  // A std::string and not a C string, so that the NUL case can hold its one zero byte.
  std::string bytes;
  // An empty list means that the bytes must vanish without giving a key.
  std::vector<Key> keys;
};

// Failure messages show the case's name instead of a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class KeyDecoderTable : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoderTable, DecodesTheBytesIntoKeys) { EXPECT_EQ(decodeAll(GetParam().bytes), GetParam().keys); }

// clang-format off
const Case kCases[] = {
    // Ordinary keys.
    {"Letters", "aZ", {ch('a'), ch('Z')}},
    {"DigitsAndPunctuation", "7 -.", {ch('7'), ch(' '), ch('-'), ch('.')}},
    {"CarriageReturnIsEnter", "\r", {keys::Enter}},
    {"LineFeedIsEnter", "\n", {keys::Enter}},
    {"Tab", "\t", {keys::Tab}},
    {"DeleteByteIsBackspace", "\x7f", {keys::Backspace}},
    {"ControlHIsBackspace", "\b", {keys::Backspace}},
    {"ControlLetterIsItsCode", "\x03", {ch(3)}},
    {"NulIsNoKey", std::string(1, '\0'), {}},
    // xterm and VT100.
    {"XtermF1", "\x1bOP", {keys::F1}},
    {"XtermF2", "\x1bOQ", {keys::function(2)}},
    {"XtermF3", "\x1bOR", {keys::function(3)}},
    {"XtermF4", "\x1bOS", {keys::function(4)}},
    {"XtermF5", "\x1b[15~", {keys::function(5)}},
    {"XtermF6", "\x1b[17~", {keys::function(6)}},
    {"XtermF7", "\x1b[18~", {keys::function(7)}},
    {"XtermF8", "\x1b[19~", {keys::function(8)}},
    {"XtermF9", "\x1b[20~", {keys::function(9)}},
    {"XtermF10", "\x1b[21~", {keys::F10}},
    {"ShiftTab", "\x1b[Z", {keys::ShiftTab}},
    {"Insert", "\x1b[2~", {keys::Ins}},
    {"Delete", "\x1b[3~", {keys::Del}},
    {"PageUp", "\x1b[5~", {keys::PgUp}},
    {"PageDown", "\x1b[6~", {keys::PgDn}},
    {"HomeNormalMode", "\x1b[H", {keys::Home}},
    {"EndNormalMode", "\x1b[F", {keys::End}},
    {"HomeApplicationMode", "\x1bOH", {keys::Home}},
    {"EndApplicationMode", "\x1bOF", {keys::End}},
    {"ArrowsNormalMode", "\x1b[A\x1b[B\x1b[C\x1b[D", {keys::Up, keys::Down, keys::Right, keys::Left}},
    {"ArrowsApplicationMode", "\x1bOA\x1bOB\x1bOC\x1bOD", {keys::Up, keys::Down, keys::Right, keys::Left}},
    {"KeypadEnterApplicationMode", "\x1bOM", {keys::Enter}},
    // Linux console, screen and tmux.
    {"LinuxF1ToF5",
     "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     {keys::F1, keys::function(2), keys::function(3), keys::function(4), keys::function(5)}},
    {"LinuxHome", "\x1b[1~", {keys::Home}},
    {"LinuxEnd", "\x1b[4~", {keys::End}},
    // rxvt and VT220.
    {"VtF1ToF4",
     "\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
     {keys::F1, keys::function(2), keys::function(3), keys::function(4)}},
    {"RxvtHomeEnd", "\x1b[7~\x1b[8~", {keys::Home, keys::End}},
    // Escape on its own, and keys after it.
    {"BareEsc", "\x1b", {keys::Esc}},
    {"TwoEscs", "\x1b\x1b", {keys::Esc, keys::Esc}},
    {"AltLetterIsOneUnknownKey", "\x1bxa", {keys::Unknown, ch('a')}},
    {"AltDigitTypedTogetherIsAFunctionKey", "\x1b" "1\x1b" "9\x1b" "0", {keys::F1, keys::function(9), keys::F10}},
    {"EscAndBracketTypedAlone", "\x1b[", {keys::Esc, ch('[')}},
    {"KeysRunTogether", "ab\x1bOPc\r", {ch('a'), ch('b'), keys::F1, ch('c'), keys::Enter}},
    // Sequences of keys the modules do not use are one unknown key each.
    {"ControlUpIsUnknown", "\x1b[1;5Ax", {keys::Unknown, ch('x')}},
    {"F11AndF12AreUnknown", "\x1b[23~\x1b[24~x", {keys::Unknown, keys::Unknown, ch('x')}},
    {"KeypadApplicationKeyIsUnknown", "\x1bOjx", {keys::Unknown, ch('x')}},
    // UTF-8 text back to code page 437.
    {"AccentedLetters", "\xC3\xA9\xC3\xBC", {ch(130), ch(129)}},
    {"ShadeCharacter", "\xE2\x96\x91", {ch(176)}},
    {"DoubleFrameCorner", "\xE2\x95\x94", {ch(201)}},
    {"SmileyIsCodeOne", "\xE2\x98\xBA", {ch(1)}},
    {"NoBreakSpaceIsCode255", "\xC2\xA0", {ch(255)}},
    {"PoundSign", "\xC2\xA3", {ch(156)}},
    {"CharacterOutsideCodePageDropped", "\xE2\x82\xAC" "a", {ch('a')}},
    {"StrayContinuationByteDropped", "\x80" "a", {ch('a')}},
    {"InvalidLeadByteDropped", "\xFF" "a", {ch('a')}},
    {"OverlongFormDropped", "\xC0\x80" "a", {ch('a')}},
    {"TruncatedCharacterKeepsTheNextKey", "\xC3" "a", {ch('a')}},
    {"TruncatedAtTheEndDropped", "\xE2\x95", {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Keys, KeyDecoderTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(KeyDecoder, HoldsAnEscUntilTheWaitIsOver) {
  KeyDecoder decoder(common());
  // ESC alone may be the Esc key or the start of a sequence, so no key is given until expire()
  // settles it.
  EXPECT_TRUE(feed(decoder, "\x1b").empty());
  EXPECT_TRUE(decoder.waiting());
  decoder.expire();
  EXPECT_EQ(drain(decoder), std::vector<Key>{keys::Esc});
  EXPECT_FALSE(decoder.waiting());
}

TEST(KeyDecoder, SequenceArrivingByteByByteGivesOneKey) {
  KeyDecoder decoder(common());
  const std::string bytes = "\x1b[21~";
  // Stops one byte short: of the five bytes, ESC [ 2 1 go in here, and each must leave the decoder
  // waiting. The '~' below completes F10 with no need for expire().
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    decoder.feed(static_cast<std::uint8_t>(bytes[i]));
    EXPECT_FALSE(decoder.next().has_value()) << "after byte " << i;
    EXPECT_TRUE(decoder.waiting());
  }
  EXPECT_EQ(feed(decoder, "~"), std::vector<Key>{keys::F10});
  EXPECT_FALSE(decoder.waiting());
}

TEST(KeyDecoder, Utf8CharacterArrivingInPartsGivesOneKey) {
  KeyDecoder decoder(common());
  // E2 95 90 is U+2550, the double horizontal line, which is code 205 in code page 437. The first
  // two bytes must be kept, not dropped as a broken character.
  EXPECT_TRUE(feed(decoder, "\xE2\x95").empty());
  EXPECT_TRUE(decoder.waiting());
  EXPECT_EQ(feed(decoder, "\x90"), std::vector<Key>{ch(205)});
}

TEST(KeyDecoder, TerminalOwnSequencesComeFirst) {
  // A terminal whose description gives ESC [ 1 ~ to End and ESC Tab to
  // Shift-Tab, as the Linux console's does for the latter.
  std::vector<KeySequence> sequences = {{"\x1b[1~", keys::End}, {"\x1b\t", keys::ShiftTab}};
  // The common table comes after the terminal's own entries, and it gives ESC [ 1 ~ to Home.
  // Getting End below shows that the earlier entry wins, so this order matters.
  for (const KeySequence& sequence : commonKeySequences()) sequences.push_back(sequence);
  KeyDecoder decoder(sequences);
  EXPECT_EQ(feed(decoder, "\x1b[1~\x1b\t\x1bOP"), (std::vector<Key>{keys::End, keys::ShiftTab, keys::F1}));
}

TEST(KeyDecoder, ClearForgetsHeldBytes) {
  KeyDecoder decoder(common());
  feed(decoder, "\x1b[");
  decoder.clear();
  EXPECT_FALSE(decoder.waiting());
  // Had ESC [ still been held, this 'A' would complete the Up arrow.
  EXPECT_EQ(feed(decoder, "A"), std::vector<Key>{ch('A')});
}

TEST(KeyCapabilities, NameEveryKeyTheModulesUse) {
  std::vector<Key> named;
  for (const KeyCapability& capability : keyCapabilities()) named.push_back(capability.key);
  const Key wanted[] = {keys::F1,  keys::function(5), keys::F10,  keys::ShiftTab, keys::Ins,  keys::Del,  keys::Home,
                        keys::End, keys::PgUp,        keys::PgDn, keys::Up,       keys::Down, keys::Left, keys::Right};
  // Only presence is checked; the table may name further keys, in whatever order.
  for (Key key : wanted) EXPECT_NE(std::find(named.begin(), named.end(), key), named.end()) << key.value;
}

}  // namespace
}  // namespace tx::host
