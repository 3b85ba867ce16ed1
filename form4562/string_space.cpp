/*
 * Works out how many bytes the line list store gets, from the host setting or a default, and
 * rejects a size whose entries could not all be numbered.
 */
#include "form4562/string_space.h"

#include <cstdint>
#include <limits>
#include <string>

#include "form4562/line_assignment.h"
#include "form4562/line_list_store.h"
#include "frame/exit_status.h"
#include "frame/module.h"

namespace tx::form4562 {

namespace {

constexpr std::size_t kLineLists = 16;
constexpr std::size_t kMostAssets = 99'999;
// Entries are numbered in 32 bits.
constexpr std::size_t kLargestStore =
    std::size_t{std::numeric_limits<std::uint32_t>::max()} * LineListStore::kEntryBytes;

}  // namespace

std::size_t defaultStringSpace() {
  // Room for 16 × 99,999 = 1,599,984 entries, plus the reserve.
  return kLineLists * kMostAssets * LineListStore::kEntryBytes + kSpaceAfterSection179;
}

std::size_t stringSpaceSetting(const host::HostSettings& settings) {
  const std::size_t bytes = settings.stringSpace.value_or(defaultStringSpace());
  // Only the upper bound is checked here; a size equal to the limit passes.
  if (bytes > kLargestStore)
    throw FatalStop{kExitSetUpError, "TX_STRING_SPACE: '" + std::to_string(bytes) + "' is not a size in bytes"};
  return bytes;
}

}  // namespace tx::form4562
