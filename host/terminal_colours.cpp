#include "host/terminal_colours.h"

#include <array>

namespace tx::host {

namespace {

// PC colour order is blue-green-red, ANSI order red-green-blue.
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// Approximate luminance (0-255) of the sixteen PC colours, to tell without
// colours whether the text is lighter than its background.
constexpr std::array<int, 16> kLuminance = {0, 19, 100, 119, 51, 70, 101, 170, 85, 104, 185, 204, 136, 155, 236, 255};

constexpr int kWhiteOnBlack = 7;  // pair number of (7, 0) before swapping it with pair 0

}  // namespace

CellStyle cellStyle(std::uint8_t attribute, ColourDepth depth) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  const bool bright = (foreground & 0x08) != 0;
  CellStyle style;
  style.blink = (attribute & 0x80) != 0;
  switch (depth) {
    case ColourDepth::None:
      style.bold = bright;
      style.reverse = kLuminance[background] > kLuminance[foreground];
      break;
    case ColourDepth::Eight:
      style.foreground = kAnsiColour[foreground & 0x07];
      style.background = kAnsiColour[background];
      style.bold = bright;
      break;
    case ColourDepth::Sixteen:
      style.foreground = kAnsiColour[foreground & 0x07] + (bright ? 8 : 0);
      style.background = kAnsiColour[background];
      break;
  }
  return style;
}

int foregroundColours(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::None: return 0;
    case ColourDepth::Eight: return 8;
    case ColourDepth::Sixteen: return 16;
  }
  return 0;
}

int colourPair(int foreground, int background, ColourDepth depth) {
  const int pair = background * foregroundColours(depth) + foreground;
  if (pair == kWhiteOnBlack) return 0;
  if (pair == 0) return kWhiteOnBlack;
  return pair;
}

}  // namespace tx::host
