/*
 * Checks how a code page 437 byte becomes a glyph that fits one narrow cell: a character, and a
 * flag saying whether it is a letter of the terminal's line-drawing set.
 */
#include <gtest/gtest.h>

#include "host/terminal_glyphs.h"

namespace tx::host {
namespace {

TEST(NarrowGlyph, AsciiStaysItself) {
  EXPECT_EQ(narrowGlyph('A'), (NarrowGlyph{'A', false}));
  EXPECT_EQ(narrowGlyph('~'), (NarrowGlyph{'~', false}));
  EXPECT_EQ(narrowGlyph(' '), (NarrowGlyph{' ', false}));
}

TEST(NarrowGlyph, BlanksStayBlank) {
  EXPECT_EQ(narrowGlyph(0), (NarrowGlyph{' ', false}));
  EXPECT_EQ(narrowGlyph(255), (NarrowGlyph{' ', false}));
}

TEST(NarrowGlyph, FrameCharactersUseTheLineDrawingSet) {
  struct Case {
    std::uint8_t code;
    char letter;
  };
  // Double and single frames share the same letters: 201 and 218 both give 'l', so a double frame
  // comes out single.
  const Case cases[] = {
      {201, 'l'}, {205, 'q'}, {187, 'k'}, {186, 'x'}, {200, 'm'}, {188, 'j'},  // double frame
      {218, 'l'}, {196, 'q'}, {191, 'k'}, {179, 'x'}, {192, 'm'}, {217, 'j'},  // single frame
      {195, 't'}, {180, 'u'}, {193, 'v'}, {194, 'w'}, {197, 'n'}, {206, 'n'},  // tees and crosses
      {177, 'a'}, {219, '0'}, {248, 'f'}, {241, 'g'},                          // shade, block, symbols
  };
  for (const Case& c : cases) EXPECT_EQ(narrowGlyph(c.code), (NarrowGlyph{c.letter, true})) << int{c.code};
}

TEST(NarrowGlyph, EveryBoxDrawingCodeHasALine) {
  // Checks the flag alone, so the mixed single and double joints between 179 and 218 are covered
  // too.
  for (int code = 179; code <= 218; ++code)
    EXPECT_TRUE(narrowGlyph(static_cast<std::uint8_t>(code)).lineDrawing) << code;
}

TEST(NarrowGlyph, OtherCharactersAreQuestionMarks) {
  // The flag must stay false here, or '?' would be looked up in the line-drawing set.
  for (std::uint8_t code : {std::uint8_t{1}, std::uint8_t{127}, std::uint8_t{130}, std::uint8_t{224}}) {
    EXPECT_EQ(narrowGlyph(code), (NarrowGlyph{'?', false})) << int{code};
  }
}

}  // namespace
}  // namespace tx::host
