#pragma once
// Keys in test failure messages: the character or the extended scan code.
#include <ostream>

#include "host/keys.h"

namespace tx::host {

inline void PrintTo(Key key, std::ostream* out) {
  if (key.isExtended()) {
    *out << "extended " << key.value - 256;
  } else {
    *out << "character " << static_cast<int>(key.character());
  }
}

}  // namespace tx::host
