#pragma once
// The text form of the screen for scripted runs: 25 rows of UTF-8,
// right-trimmed, each ending in a line feed.
#include <string>

#include "host/screen.h"

namespace tx::host {

std::string screenText(const Screen& screen);

}  // namespace tx::host
