#pragma once
// The size of the line list store, from TX_STRING_SPACE (bytes). Without it the
// store has room for 99,999 assets on every line list, with the space the
// low-memory checks keep free on top.
#include <cstddef>

#include "host/host_settings.h"

namespace tx::form4562 {

std::size_t defaultStringSpace();

// The size of the host setting, the default without one. A size beyond what
// the store can address stops the module with exit status 2 before it does
// anything (a setting that is not a size is refused at set-up already).
std::size_t stringSpaceSetting(const host::HostSettings& settings);

}  // namespace tx::form4562
