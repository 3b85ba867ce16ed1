#pragma once
// The text form of the screen: 25 rows, right-trimmed, each ending in a
// line feed; UTF-8 for scripted runs, or any other form of the characters.
#include <cstdint>
#include <string>

#include "host/screen.h"

namespace tx::host {

// Appends the text form of one code page 437 character.
using CharacterForm = void (*)(std::string& out, std::uint8_t code);

std::string screenText(const Screen& screen, CharacterForm form);
// In UTF-8.
std::string screenText(const Screen& screen);

}  // namespace tx::host
