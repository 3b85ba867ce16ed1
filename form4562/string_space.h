#pragma once
// The size of the string store, from TX_STRING_SPACE (bytes). Without it the
// store has room for 99,999 assets on every line list, with the space the
// low-memory checks keep free on top.
#include <cstddef>
#include <optional>
#include <string_view>

namespace tx::form4562 {

std::size_t defaultStringSpace();

// A whole number of bytes, digits only, up to what the store can address;
// anything else gives no size.
std::optional<std::size_t> parseStringSpace(std::string_view setting);

// From the environment. A setting that is not a size stops the module with
// exit status 2 (a host set-up error) before it does anything.
std::size_t stringSpaceSetting();

}  // namespace tx::form4562
