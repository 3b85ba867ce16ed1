/*
 * Checks how a text-mode attribute byte becomes a terminal cell style at each colour depth, and
 * how two colours become a pair number. Each row of kCases runs as a test of its own through
 * CellStyleTable, while the ColourPair tests go through the combinations directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/terminal_colours.h"

namespace tx::host {
namespace {

// In the attribute byte, bits 0 to 3 are the foreground, bits 4 to 6 the background and bit 7
// blink. 0x9E is blink, background 1 (blue, ANSI 4) and foreground 14 (yellow): with eight colours
// that is ANSI 3 in bold, with sixteen it would be 11 without bold.
struct Case {
  const char* name;
  std::uint8_t attribute;
  ColourDepth depth;
  CellStyle style;
};

// googletest finds this by the argument's type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CellStyleTable : public ::testing::TestWithParam<Case> {};

TEST_P(CellStyleTable, MapsTheAttributeByte) {
  const CellStyle style = cellStyle(GetParam().attribute, GetParam().depth);
  const CellStyle& wanted = GetParam().style;
  // Without colours the two numbers are not compared, so the 7 and 0 in the Mono rows have no
  // effect. What counts there is reverse, set for dark text on a light background: 0x31 has it,
  // 0x17 does not.
  if (GetParam().depth != ColourDepth::None) {
    EXPECT_EQ(style.foreground, wanted.foreground);
    EXPECT_EQ(style.background, wanted.background);
  }
  EXPECT_EQ(style.bold, wanted.bold);
  EXPECT_EQ(style.blink, wanted.blink);
  EXPECT_EQ(style.reverse, wanted.reverse);
}

// ANSI numbers: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
// 6 cyan, 7 white; 8-15 their bright forms.
const Case kCases[] = {
    {"GreyOnBlack", 0x07, ColourDepth::Eight, {7, 0, false, false, false}},
    {"GreenOnBlue", 0x12, ColourDepth::Eight, {2, 4, false, false, false}},
    {"BrownOnCyan", 0x36, ColourDepth::Eight, {3, 6, false, false, false}},
    {"RedOnMagenta", 0x54, ColourDepth::Eight, {1, 5, false, false, false}},
    {"BlackOnGrey", 0x70, ColourDepth::Eight, {0, 7, false, false, false}},
    {"YellowOnBlueIsBoldBrown", 0x1E, ColourDepth::Eight, {3, 4, true, false, false}},
    {"WhiteOnRedIsBoldGrey", 0x4F, ColourDepth::Eight, {7, 1, true, false, false}},
    {"BlinkBit", 0x9E, ColourDepth::Eight, {3, 4, true, true, false}},
    {"BlinkingBlueOnGrey", 0xF1, ColourDepth::Eight, {4, 7, false, true, false}},
    {"YellowOnBlueIsBrightYellow", 0x1E, ColourDepth::Sixteen, {11, 4, false, false, false}},
    {"WhiteOnRedIsBrightWhite", 0x4F, ColourDepth::Sixteen, {15, 1, false, false, false}},
    {"DarkGreyOnBlack", 0x08, ColourDepth::Sixteen, {8, 0, false, false, false}},
    {"BrightCyanOnGreen", 0x2B, ColourDepth::Sixteen, {14, 2, false, false, false}},
    {"BlinkWithSixteen", 0x8C, ColourDepth::Sixteen, {9, 0, false, true, false}},
    {"MonoGreyOnBlack", 0x07, ColourDepth::None, {7, 0, false, false, false}},
    {"MonoGreyOnBlueStaysPlain", 0x17, ColourDepth::None, {7, 0, false, false, false}},
    {"MonoBlackOnGreyIsReverse", 0x70, ColourDepth::None, {7, 0, false, false, true}},
    {"MonoBlueOnCyanIsReverse", 0x31, ColourDepth::None, {7, 0, false, false, true}},
    {"MonoBrightIsBold", 0x1F, ColourDepth::None, {7, 0, true, false, false}},
    {"MonoDarkGreyOnGreyIsBoldReverse", 0x78, ColourDepth::None, {7, 0, true, false, true}},
    {"MonoBlink", 0x87, ColourDepth::None, {7, 0, false, true, false}},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Attributes, CellStyleTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ColourPair, EveryCombinationHasItsOwnPairWithinTheCount) {
  for (ColourDepth depth : {ColourDepth::Eight, ColourDepth::Sixteen}) {
    const int foregrounds = foregroundColours(depth);
    std::set<int> pairs;
    for (int background = 0; background < 8; ++background) {
      for (int foreground = 0; foreground < foregrounds; ++foreground) {
        const int pair = colourPair(foreground, background, depth);
        EXPECT_GE(pair, 0);
        EXPECT_LT(pair, foregrounds * 8);
        pairs.insert(pair);
      }
    }
    // As many different numbers as combinations, all within the range checked above, means that
    // each number is used exactly once.
    EXPECT_EQ(pairs.size(), static_cast<std::size_t>(foregrounds * 8));
  }
}

// Plain counting, background * foregrounds + foreground, would give 7 for this pair and fail here.
TEST(ColourPair, PairZeroIsWhiteOnBlack) {
  EXPECT_EQ(colourPair(7, 0, ColourDepth::Eight), 0);
  EXPECT_EQ(colourPair(7, 0, ColourDepth::Sixteen), 0);
}

// There are eight backgrounds at either depth; only the foregrounds double, from 8 to 16.
TEST(ColourPair, DepthsNeedSixtyFourAndOneHundredTwentyEightPairs) {
  EXPECT_EQ(foregroundColours(ColourDepth::Eight) * 8, 64);
  EXPECT_EQ(foregroundColours(ColourDepth::Sixteen) * 8, 128);
}

}  // namespace
}  // namespace tx::host
