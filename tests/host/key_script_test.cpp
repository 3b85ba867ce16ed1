/*
 * Checks that parseKeyScript turns script text into a flat list of keys, each with the work check
 * it is timed for, and that a token it cannot read throws HostSetupError with the line and the
 * token.
 */
#include "host/key_script.h"

#include <gtest/gtest.h>

#include "host/host_error.h"

namespace tx::host {
namespace {

TEST(KeyScript, ReadsCharactersKeyNamesTimedKeysAndComments) {
  auto script = parseKeyScript(
      "# answer the prompts\n"
      "y Y <ENTER> <esc>  <S-TAB>\t<F1> <F10> @40:<F10> # pressed while working\n"
      "<SPACE> <BS> <TAB> <LEFT> <RIGHT> <UP> <DOWN> <HOME> <END> <INS> <DEL> <PGUP> <PGDN> @2:x ╔\n");
  // A key without @ has atWorkCheck 0, which no script can ask for, since @0: is refused below.
  // The last key, ╔, is three bytes of UTF-8 but one key, code 201 in code page 437.
  std::vector<ScriptKey> expected = {
      {Key::character('y'), 0}, {Key::character('Y'), 0},
      {keys::Enter, 0},         {keys::Esc, 0},
      {keys::ShiftTab, 0},      {keys::F1, 0},
      {keys::F10, 0},           {keys::F10, 40},
      {keys::Space, 0},         {keys::Backspace, 0},
      {keys::Tab, 0},           {keys::Left, 0},
      {keys::Right, 0},         {keys::Up, 0},
      {keys::Down, 0},          {keys::Home, 0},
      {keys::End, 0},           {keys::Ins, 0},
      {keys::Del, 0},           {keys::PgUp, 0},
      {keys::PgDn, 0},          {Key::character('x'), 2},
      {Key::character(201), 0},
  };
  // The loop indexes script by the expected length, so a shorter script must stop the test here.
  ASSERT_EQ(script.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(script[i].key, expected[i].key) << i;
    EXPECT_EQ(script[i].atWorkCheck, expected[i].atWorkCheck) << i;
  }
}

TEST(KeyScript, AnUnknownTokenNamesItsLine) {
  // Malformed UTF-8 is no key: "\xC3)" lacks its continuation byte, "\xE0\x83\xA9" is
  // an overlong é.
  for (const char* bad : {"<ENTER>\nab", "<F11>", "<NOPE>", "@0:<F10>", "@x:<F10>", "@5<F10>", "@5:", "€", "☺", "\xC3)",
                          "\xE0\x83\xA9"}) {
    EXPECT_THROW(parseKeyScript(bad), HostSetupError) << bad;
  }
  try {
    parseKeyScript("a\nb\n<WHAT>");
  } catch (const HostSetupError& e) {
    EXPECT_STREQ(e.what(), "key script line 3: unknown key '<WHAT>'");
  }
}

}  // namespace
}  // namespace tx::host
