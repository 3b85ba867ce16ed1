/*
 * Converts UTF-8 to code page 437 a character at a time, stepping by the decoded length. One
 * character that fails gives up the whole text, and empty text gives an empty string.
 */
#include "menu/cp437_text.h"

#include "host/cp437.h"
#include "host/utf8.h"

namespace tx::menu {

std::optional<std::string> cp437FromUtf8(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const host::Utf8Char character = host::decodeUtf8(text.substr(i));
    if (character.status != host::Utf8Char::Status::Complete) return std::nullopt;
    const auto code = host::unicodeToCp437(character.codePoint);
    if (!code) return std::nullopt;
    out += static_cast<char>(*code);
    i += character.length;
  }
  return out;
}

}  // namespace tx::menu
