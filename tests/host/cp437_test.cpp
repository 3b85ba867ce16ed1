/*
 * Converts between code page 437 bytes and Unicode and checks each direction against the other.
 * Codes 1 to 255 survive the round trip; code 0 does not, since its glyph is the blank of code 32.
 */
#include "host/cp437.h"

#include <gtest/gtest.h>

#include <optional>

namespace tx::host {
namespace {

TEST(Cp437, CodesAndTheirGlyphsBothWays) {
  struct Case {
    std::uint8_t code;
    char32_t glyph;
  };
  const Case cases[] = {
      {1, U'☺'},   {31, U'▼'},  {32, U' '},  {'A', U'A'}, {'~', U'~'}, {127, U'⌂'},
      {130, U'é'}, {156, U'£'}, {176, U'░'}, {201, U'╔'}, {224, U'α'}, {255, 0x00A0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437ToUnicode(c.code), c.glyph) << int{c.code};
    EXPECT_EQ(unicodeToCp437(c.glyph), c.code) << int{c.code};
  }
  EXPECT_EQ(cp437ToUnicode(0), U' ');  // shown as a blank; the blank is code 32
}

TEST(Cp437, EveryCodeFromOneOnComesBackFromItsGlyph) {
  for (int code = 1; code < 256; ++code)
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(code))), code) << code;
}

// Codes 1 and 31 have glyphs, but code points 1 and 0x1F are controls and have no code: an equal
// number is not a match.
TEST(Cp437, ControlCharactersAndCodePointsOutsideTheCodePageHaveNoCode) {
  for (char32_t cp : {char32_t{0}, char32_t{1}, char32_t{'\t'}, char32_t{0x1F}, char32_t{0x7F}, char32_t{0x80}, U'€',
                      U'Ā', U'—', char32_t{0xFFFF}, U'😀'})
    EXPECT_EQ(unicodeToCp437(cp), std::nullopt) << static_cast<unsigned>(cp);
}

}  // namespace
}  // namespace tx::host
