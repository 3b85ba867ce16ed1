#include "form4562/string_space.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "form4562/line_assignment.h"
#include "form4562/string_store.h"
#include "frame/module.h"

namespace tx::form4562 {

namespace {

constexpr std::size_t kLineLists = 16;
constexpr std::size_t kMostAssets = 99'999;
// Entries are numbered in 32 bits.
constexpr std::size_t kLargestStore = std::size_t{std::numeric_limits<std::uint32_t>::max()} * StringStore::kEntryBytes;

}  // namespace

std::size_t defaultStringSpace() { return kLineLists * kMostAssets * StringStore::kEntryBytes + kSpaceAfterSection179; }

std::optional<std::size_t> parseStringSpace(std::string_view setting) {
  std::size_t bytes = 0;
  const auto [end, error] = std::from_chars(setting.data(), setting.data() + setting.size(), bytes);
  if (setting.empty() || error != std::errc() || end != setting.data() + setting.size() || bytes > kLargestStore)
    return std::nullopt;
  return bytes;
}

std::size_t stringSpaceSetting() {
  const char* setting = std::getenv("TX_STRING_SPACE");
  if (setting == nullptr) return defaultStringSpace();
  if (auto bytes = parseStringSpace(setting)) return *bytes;
  throw FatalStop{2, "TX_STRING_SPACE: '" + std::string(setting) + "' is not a size in bytes"};
}

}  // namespace tx::form4562
