#pragma once
// The export form of values as stored, the path of the export's every
// number: inline, so that a line writer pays no call for the commonest
// values, whole numbers and amounts in cents. Other values go to the
// rounding paths of stored_number_form.cpp. Everything here gives exactly
// what writtenNumber (frame/number_forms.h) gives the decoded value.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/exact_decimal.h"
#include "frame/number_forms.h"
#include "frame/number_layout.h"

namespace tx::export_ {

// The room any export form needs where it is written in place.
inline constexpr std::size_t kExportNumberRoom = number_layout::kRoom;

namespace stored_form {

// Stored bytes and digit words are taken as little-endian words.
static_assert(std::endian::native == std::endian::little);

inline constexpr std::uint64_t kZeroDigits = 0x3030303030303030;  // "00000000"

template <typename Word>
void store(char* at, Word bytes) {
  std::memcpy(at, &bytes, sizeof bytes);
}

// The four digits of every number below 10^4 as the bytes of a word, the
// first digit lowest.
inline constexpr std::array<std::uint32_t, 10000> kFourDigits = [] {
  std::array<std::uint32_t, 10000> words{};
  for (std::uint32_t n = 0; n < words.size(); ++n) {
    words[n] = ('0' + n / 1000) | ('0' + n / 100 % 10) << 8 | ('0' + n / 10 % 10) << 16 | ('0' + n % 10) << 24;
  }
  return words;
}();

// The digits of a whole number below 10^8, without leading zeros (none for
// 0), in one 8-byte store.
inline char* writeWholeDigits(char* out, std::uint32_t whole) {
  const std::uint32_t high = whole / 10000;
  const std::uint64_t digits = kFourDigits[high] | std::uint64_t{kFourDigits[whole - high * 10000]} << 32;
  const int leadingZeros = std::countr_zero(digits ^ kZeroDigits) / 8;  // 8 for 0
  store(out, leadingZeros == 8 ? 0 : digits >> (8 * leadingZeros));
  return out + 8 - leadingZeros;
}

// The end of the export form of a number of hundredths, by its cents:
// nothing for 0, ".5" for 50, ".05" for 5.
struct CentsText {
  std::uint32_t text;  // the characters, the first in the lowest byte
  std::uint8_t length;
};

inline constexpr std::array<CentsText, 100> kCentsTexts = [] {
  std::array<CentsText, 100> texts{};
  for (std::uint32_t cents = 1; cents < 100; ++cents) {
    const std::uint32_t tens = '0' + cents / 10, units = '0' + cents % 10;
    texts[cents] = cents % 10 == 0 ? CentsText{'.' | tens << 8, 2} : CentsText{'.' | tens << 8 | units << 16, 3};
  }
  return texts;
}();

// How far, in units of 2^-shift / 100, a single m * 2^-shift may lie from a
// number of hundredths c / 100 and still round to it at 7 digits: less than
// half the 7th digit's unit at the least decimal exponent e of values with
// that shift, 50 * 2^shift * 10^(e - 7). (For doubles half a unit of the
// last place, 50, is always finer, see below.)
inline constexpr std::array<std::uint64_t, 64> kSingleCentsReach = [] {
  std::array<std::uint64_t, 64> reach{};
  for (int shift = 1; shift < 64; ++shift) {
    // The least value with this shift is 2^(23 - shift); e is its count of
    // digits before the point (negative: zeros after it).
    int e = 0;
    if (shift <= 23) {
      for (std::uint64_t v = std::uint64_t{1} << (23 - shift); v != 0; v /= 10) ++e;
    } else {
      detail::Uint128 power = 1;
      while (power < detail::Uint128{1} << (shift - 23)) power *= 10, --e;
      ++e;
    }
    detail::Uint128 tenths = 1;  // 10^(7 - e)
    for (int i = e; i < 7; ++i) tenths *= 10;
    reach[static_cast<std::size_t>(shift)] = static_cast<std::uint64_t>((detail::Uint128{50} << shift) / tenths);
  }
  return reach;
}();

// The commonest stored values, m * 2^-shift with the mantissa's leading bit
// set: whole numbers (dates, counts, whole amounts) and values that are the
// one stored nearest to a number of hundredths c / 100 (amounts in cents).
// A double within half a unit of its last place of c / 100, with c below
// 10^15, rounds to c / 100 at 16 digits: its last place is finer than a
// third of the 16th digit. A single rounds to c / 100 at 7 digits when c is
// below 10^7 and it lies within the reach above. So the export form is
// c / 100 itself: the whole part, and the cents without trailing zeros.
// nullptr for other values.
inline char* writeWholeOrCents(char* out, std::uint64_t mantissa, int shift, Precision precision) {
  if (shift < 1 || shift > 63) return nullptr;  // whole from 2^w on, no cents below 2^(w-64)
  std::uint64_t whole = mantissa >> shift;
  const std::uint64_t fraction = mantissa & ((std::uint64_t{1} << shift) - 1);
  const bool single = precision == Precision::Single;
  std::uint64_t cents = 0;
  if (fraction != 0) {
    const std::uint64_t hundredfold = fraction * 100;  // below 2^63
    cents = ((hundredfold >> (shift - 1)) + 1) >> 1;
    const std::uint64_t reach = single ? kSingleCentsReach[static_cast<std::size_t>(shift)] : 51;
    if (hundredfold - (cents << shift) + (reach - 1) > 2 * (reach - 1)) return nullptr;  // not within reach
    // .995 and up: the next whole number. Rare, so a branch: the digits of
    // the whole part need not wait for the cents.
    if (cents == 100) [[unlikely]] {
      ++whole;
      cents = 0;
    }
  }
  // At most 7 significant digits for a single (whole numbers from 10^7 on take
  // the exponent form), whole parts of 8 digits for a double.
  if (single ? (fraction == 0 ? whole : whole * 100 + cents) >= 10'000'000 : whole >= 100'000'000) return nullptr;
  out = writeWholeDigits(out, static_cast<std::uint32_t>(whole));
  const CentsText& tail = kCentsTexts[cents];
  store(out, tail.text);
  return out + tail.length;
}

// Any other non-zero value m * 2^(x - 128 - w), its sign already written.
char* writeOtherStored(char* out, std::uint64_t mantissa, int exponentByte, Precision precision);

}  // namespace stored_form

// The export form of a value as stored (4 MBF bytes for a single, 8 for a
// double) whose exponent byte is not 0, written at `out`, which must have
// room for kExportNumberRoom characters; returns the end.
template <Precision precision>
char* writeNonZeroStoredNumber(char* out, const std::uint8_t* stored) {
  constexpr int kMantissaBytes = precision == Precision::Single ? 3 : 7;
  const std::uint8_t exponent = stored[kMantissaBytes];
  // The sign bit stands for the mantissa's leading one.
  std::uint64_t mantissa = 0;
  if constexpr (precision == Precision::Single) {
    std::uint32_t word = 0;
    std::memcpy(&word, stored, sizeof word);
    mantissa = word & 0xFFFFFF;
  } else {
    std::memcpy(&mantissa, stored, sizeof mantissa);
    mantissa &= 0xFFFFFFFFFFFFFF;
  }
  if ((stored[kMantissaBytes - 1] & 0x80) != 0) *out++ = '-';
  mantissa |= std::uint64_t{1} << (8 * kMantissaBytes - 1);
  const int shift = 128 + 8 * kMantissaBytes - exponent;
  if (char* end = stored_form::writeWholeOrCents(out, mantissa, shift, precision)) return end;
  return stored_form::writeOtherStored(out, mantissa, exponent, precision);
}

// The same for any stored value: an exponent byte of 0 is zero, whatever
// the other bytes hold.
template <Precision precision>
char* writeStoredNumber(char* out, const std::uint8_t* stored) {
  if (stored[precision == Precision::Single ? 3 : 7] == 0) {
    *out = '0';
    return out + 1;
  }
  return writeNonZeroStoredNumber<precision>(out, stored);
}

// The export form of an integer, at `out` as above.
inline char* writeIntegerNumber(char* out, std::int16_t value) {
  if (value == 0) {
    *out = '0';
    return out + 1;
  }
  if (value < 0) *out++ = '-';
  return stored_form::writeWholeDigits(out, static_cast<std::uint32_t>(value < 0 ? -value : value));
}

}  // namespace tx::export_
