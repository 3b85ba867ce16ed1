#pragma once
// Reading UTF-8 strictly: every place that takes text in from outside (the
// terminal, a key script, the menu's command line) reads it by these rules,
// so that a malformed byte sequence is refused alike everywhere.
#include <cstddef>
#include <string_view>

namespace tx::host {

struct Utf8Char {
  enum class Status {
    Complete,    // a well-formed character
    Incomplete,  // the bytes end before the character does
    Malformed,   // no character
  };
  Status status;
  // Complete: the character's bytes. Incomplete: the bytes there are.
  // Malformed: the bytes that make no character: the lead byte alone when it
  // starts none, those before the first that is no continuation byte, or
  // the whole sequence of an overlong form, a surrogate or a code point
  // beyond U+10FFFF.
  std::size_t length;
  char32_t codePoint = 0;  // Complete only
};

// The character at the front of `bytes` (Incomplete, of length 0, when
// there are none). A byte below 0x80 is a character of its own.
Utf8Char decodeUtf8(std::string_view bytes);

}  // namespace tx::host
