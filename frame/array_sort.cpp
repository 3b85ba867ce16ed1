#include "frame/array_sort.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace tx {

namespace {

// Each comparison gives the sign of element j against element j + gap.

// Mode 1 compares over the common length (an empty text stays below any
// other), mode 2 lets the shorter text be the smaller. Lengths count by
// their low byte only, as the stored length byte does.
int compareKeys(const std::string& a, const std::string& b, int mode) {
  const std::size_t lengthA = a.size() & 0xFF;
  const std::size_t lengthB = b.size() & 0xFF;
  const std::size_t common = std::min(lengthA, lengthB);
  const int bytes = std::memcmp(a.data(), b.data(), common);  // memcmp compares as unsigned char
  if (bytes != 0) return bytes;
  if (mode == 1 && common > 0) return 0;
  return lengthA < lengthB ? -1 : (lengthA > lengthB ? 1 : 0);
}

int compareKeys(std::int16_t a, std::int16_t b, int) { return a < b ? -1 : (a > b ? 1 : 0); }

// MBF values: the sign bit first; with equal signs the bytes from the
// exponent down form one unsigned number, whose order is reversed for
// negative values.
template <std::size_t Bytes>
int compareKeys(const std::array<std::uint8_t, Bytes>& a, const std::array<std::uint8_t, Bytes>& b, int) {
  constexpr std::size_t kSignByte = Bytes - 2;
  const bool negativeA = (a[kSignByte] & 0x80) != 0;
  const bool negativeB = (b[kSignByte] & 0x80) != 0;
  if (negativeA != negativeB) return negativeA ? -1 : 1;
  for (std::size_t k = Bytes; k-- > 0;) {
    if (a[k] != b[k]) {
      const int magnitude = a[k] < b[k] ? -1 : 1;
      return negativeA ? -magnitude : magnitude;
    }
  }
  return 0;
}

// The key kind each mode sorts.
template <typename Element>
bool modeNames(int mode) {
  if constexpr (std::is_same_v<Element, std::string>) return mode == 1 || mode == 2;
  if constexpr (std::is_same_v<Element, std::int16_t>) return mode == 3;
  if constexpr (std::is_same_v<Element, std::array<std::uint8_t, 4>>) return mode == 4;
  if constexpr (std::is_same_v<Element, std::array<std::uint8_t, 8>>) return mode == 5;
  return false;
}

// Shell sort with halving gaps over elements 1..count.
template <typename Element>
void shellSort(int mode, std::span<Element> keys, int count, std::span<std::int16_t> companion, int direction) {
  if (!modeNames<Element>(mode)) return;
  const auto size = static_cast<std::ptrdiff_t>(keys.size());
  const std::ptrdiff_t n = std::min<std::ptrdiff_t>(count, size);
  if (n < 2) return;
  const bool withCompanion = !companion.empty() && companion[0] != 0;
  if (withCompanion && static_cast<std::ptrdiff_t>(companion.size()) < n) {
    throw std::invalid_argument("array sort: companion array shorter than the count");
  }
  const bool descending = direction >= 1;
  // 1-based positions as the routine counts them; element p is keys[p - 1].
  for (std::ptrdiff_t gap = n / 2; gap > 0; gap /= 2) {
    for (std::ptrdiff_t i = gap + 1; i <= n; ++i) {
      for (std::ptrdiff_t j = i - gap; j > 0; j -= gap) {
        Element& a = keys[j - 1];
        Element& b = keys[j + gap - 1];
        const int order = compareKeys(a, b, mode);
        if (descending ? order >= 0 : order <= 0) break;  // in order or equal: no exchange
        std::swap(a, b);
        if (withCompanion) std::swap(companion[j - 1], companion[j + gap - 1]);
      }
    }
  }
}

}  // namespace

void arraySort(int mode, int count, SortKeys keys, std::span<std::int16_t> companion, int direction) {
  std::visit([&](auto span) { shellSort(mode, span, count, companion, direction); }, keys);
}

}  // namespace tx
