#include "activity/key_space.h"

#include <charconv>
#include <string>

#include "host/host_error.h"

namespace tx::activity {

bool KeySpace::take(std::size_t bytes) {
  if (bytes > free()) return false;
  used_ += bytes;
  return true;
}

std::size_t KeySpaceBytes(const char* setting) {
  if (setting == nullptr) return KeySpace::kDefaultBytes;
  const std::string_view text(setting);
  std::size_t bytes = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw host::HostSetupError("TX_STRING_SPACE: '" + std::string(text) + "' is not a number of bytes");
  return bytes;
}

}  // namespace tx::activity
