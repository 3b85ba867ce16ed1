#pragma once
// Text a person types on the command line (UTF-8) as the reports hold it:
// code page 437 bytes.
#include <optional>
#include <string>
#include <string_view>

namespace tx::menu {

// Nullopt when the text is not UTF-8 or has a character code page 437 lacks.
std::optional<std::string> cp437FromUtf8(std::string_view text);

}  // namespace tx::menu
