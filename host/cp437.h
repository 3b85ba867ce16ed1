#pragma once
// Code page 437 as shown on a PC text screen: every code has a glyph,
// codes 1-31 and 127 included (the C library's converters map those to
// control characters, so the table is our own).
#include <cstdint>
#include <optional>
#include <string>

namespace tx::host {

// The Unicode code point shown for a code page 437 character. Code 0 shows
// as a blank, as it does in video memory.
char32_t cp437ToUnicode(std::uint8_t code);

// The code (1-255) whose glyph is this code point, the way back from the
// screen: printable ASCII stands for itself; nullopt for a control
// character or a code point the code page cannot show.
std::optional<std::uint8_t> unicodeToCp437(char32_t cp);

// Appends the UTF-8 form of the glyph of a code page 437 character.
void appendUtf8(std::string& out, std::uint8_t code);
// Appends the UTF-8 form of a code point of the Basic Multilingual Plane.
void appendUtf8CodePoint(std::string& out, char32_t cp);

}  // namespace tx::host
