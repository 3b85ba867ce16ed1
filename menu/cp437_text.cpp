#include "menu/cp437_text.h"

#include <map>

#include "host/cp437.h"

namespace tx::menu {

namespace {

// Every code point the code page shows, and its code; printable ASCII
// stands for itself.
const std::map<char32_t, char>& codes() {
  static const std::map<char32_t, char> table = [] {
    std::map<char32_t, char> t;
    for (int code = 255; code >= 1; --code)
      t[host::cp437ToUnicode(static_cast<std::uint8_t>(code))] = static_cast<char>(code);
    for (int c = 32; c < 127; ++c) t[static_cast<char32_t>(c)] = static_cast<char>(c);
    return t;
  }();
  return table;
}

}  // namespace

std::optional<std::string> cp437FromUtf8(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80             ? 0
                      : (lead & 0xE0) == 0xC0 ? 1
                      : (lead & 0xF0) == 0xE0 ? 2
                      : (lead & 0xF8) == 0xF0 ? 3
                                              : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (next & 0x3F);
    }
    const auto code = codes().find(cp);
    if (code == codes().end()) return std::nullopt;
    out += code->second;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace tx::menu
