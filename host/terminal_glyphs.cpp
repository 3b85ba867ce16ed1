#include "host/terminal_glyphs.h"

#include <utility>

#include "host/cp437.h"

namespace tx::host {

namespace {

// Code page 437 code and its VT100 alternate-set letter.
// clang-format off
constexpr std::pair<std::uint8_t, char> kLineDrawing[] = {
    // Box drawing: single, double and mixed lines alike.
    {179, 'x'}, {186, 'x'},                                                    // vertical
    {196, 'q'}, {205, 'q'},                                                    // horizontal
    {218, 'l'}, {201, 'l'}, {213, 'l'}, {214, 'l'},                            // upper left
    {191, 'k'}, {187, 'k'}, {183, 'k'}, {184, 'k'},                            // upper right
    {192, 'm'}, {200, 'm'}, {211, 'm'}, {212, 'm'},                            // lower left
    {217, 'j'}, {188, 'j'}, {189, 'j'}, {190, 'j'},                            // lower right
    {195, 't'}, {198, 't'}, {199, 't'}, {204, 't'},                            // tee pointing right
    {180, 'u'}, {181, 'u'}, {182, 'u'}, {185, 'u'},                            // tee pointing left
    {193, 'v'}, {202, 'v'}, {207, 'v'}, {208, 'v'},                            // tee pointing up
    {194, 'w'}, {203, 'w'}, {209, 'w'}, {210, 'w'},                            // tee pointing down
    {197, 'n'}, {206, 'n'}, {215, 'n'}, {216, 'n'},                            // cross
    // Shades, block and symbols.
    {176, 'a'}, {177, 'a'}, {178, 'a'}, {219, '0'},
    {4, '`'}, {248, 'f'}, {241, 'g'}, {243, 'y'}, {242, 'z'}, {227, '{'}, {156, '}'},
    {7, '~'}, {249, '~'}, {250, '~'}, {24, '-'}, {25, '.'}, {26, '+'}, {27, ','},
};
// clang-format on

}  // namespace

NarrowGlyph narrowGlyph(std::uint8_t code) {
  const char32_t unicode = cp437ToUnicode(code);
  if (unicode < 0x80) return {static_cast<char>(unicode), false};
  if (unicode == 0xA0) return {' ', false};  // no-break space
  for (const auto& [cp437, letter] : kLineDrawing) {
    if (cp437 == code) return {letter, true};
  }
  return {'?', false};
}

}  // namespace tx::host
