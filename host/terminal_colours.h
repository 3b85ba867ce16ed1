#pragma once
// How a PC attribute byte (foreground bits 0-3, background bits 4-6, blink
// bit 7) looks on a terminal: ANSI colour numbers, or text attributes alone
// when colours are off or missing.
#include <cstdint>

namespace tx::host {

enum class ColourDepth {
  None,     // no colours: brightness and contrast through bold and reverse video
  Eight,    // eight colours: the bright foregrounds are shown bold
  Sixteen,  // sixteen colours: the bright foregrounds are colours 8-15
};

struct CellStyle {
  int foreground = 7;  // ANSI colour number (0-7, or 8-15 with sixteen colours)
  int background = 0;  // ANSI colour number 0-7
  bool bold = false;
  bool blink = false;
  bool reverse = false;  // only without colours: a background brighter than the text
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

CellStyle cellStyle(std::uint8_t attribute, ColourDepth depth);

// Colour pairs: one per foreground/background combination of the depth,
// numbered 0 to foregroundColours(depth) * 8 - 1. Pair 0, which a terminal
// library keeps for the default colours, is white (7) on black.
int foregroundColours(ColourDepth depth);
int colourPair(int foreground, int background, ColourDepth depth);

}  // namespace tx::host
