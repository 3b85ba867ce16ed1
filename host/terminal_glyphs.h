#pragma once
// Code page 437 characters on a terminal that cannot show Unicode (a locale
// that is not UTF-8): ASCII stays itself, line drawing goes to the terminal's
// alternate character set (double lines as single ones), the rest is '?'.
#include <cstdint>

namespace tx::host {

struct NarrowGlyph {
  char character;
  // The character names a symbol of the alternate character set, in the
  // VT100 letters ('q' horizontal line, 'l' upper-left corner, ...).
  bool lineDrawing;
  friend constexpr bool operator==(NarrowGlyph, NarrowGlyph) = default;
};

NarrowGlyph narrowGlyph(std::uint8_t code);

}  // namespace tx::host
