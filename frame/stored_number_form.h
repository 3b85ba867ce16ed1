#pragma once
// The export form of values as stored, the path of the export's every
// number: inline, so that a line writer pays no call for the commonest
// values, whole numbers and amounts in cents. Other values go to the
// rounding paths of number_forms.cpp. Everything here gives exactly what
// exportNumber gives the decoded value.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "frame/number_forms.h"

namespace tx {

namespace stored_form {

// Stored bytes and digit words are taken as little-endian words.
static_assert(std::endian::native == std::endian::little);

inline constexpr std::uint64_t kZeroDigits = 0x3030303030303030;  // "00000000"

template <typename Word>
void store(char* at, Word bytes) {
  std::memcpy(at, &bytes, sizeof bytes);
}

// The 8 digits of a value below 10^8 as the bytes of a word, the first digit
// in its lowest byte, so that storing the word writes them in order: split
// into halves of four digits, pairs and single digits, all lanes at once.
// Built in a register, so that counting its zeros reads no memory just written.
inline std::uint64_t eightDigits(std::uint32_t value) {
  std::uint64_t lanes = value / 10000 | std::uint64_t{value % 10000} << 32;
  std::uint64_t high = (lanes * 10486 >> 20) & 0x0000007F0000007F;  // / 100 for lanes below 10^4
  lanes = high | (lanes - high * 100) << 16;
  high = (lanes * 103 >> 10) & 0x000F000F000F000F;  // / 10 for lanes below 100
  lanes = high | (lanes - high * 10) << 8;
  return lanes | kZeroDigits;
}

// How many '0' characters end the 8 digits of a word of eightDigits.
inline int trailingZeroDigits(std::uint64_t digits) { return std::countl_zero(digits ^ kZeroDigits) / 8; }

// The digits of a whole number below 10^8, without leading zeros (none for
// 0), in one 8-byte store.
inline char* writeWholeDigits(char* out, std::uint32_t whole) {
  const std::uint64_t digits = eightDigits(whole);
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

// The commonest stored values, m * 2^-shift with the mantissa's leading bit
// set: whole numbers (dates, counts, whole amounts) and doubles that are the
// double nearest to a number of hundredths (amounts in cents). A double
// within half a unit of its last place of c / 100, with c below 10^15,
// rounds to c / 100 at 16 digits: its last place is finer than a third of
// the 16th digit. So the export form is c / 100 itself: the whole part, and
// the cents without trailing zeros. nullptr for other values.
inline char* writeWholeOrCents(char* out, std::uint64_t mantissa, int shift, Precision precision) {
  if (shift < 1 || shift > 63) return nullptr;
  std::uint64_t cents = 0;
  if (precision == Precision::Single) {
    if ((mantissa & ((std::uint64_t{1} << shift) - 1)) != 0) return nullptr;
    cents = (mantissa >> shift) * 100;
    if (cents >= 1'000'000'000) return nullptr;  // 10^7 and up: the exponent form
  } else {
    const std::uint64_t hundredfold = mantissa * 100;  // below 2^63
    cents = ((hundredfold >> (shift - 1)) + 1) >> 1;
    if (hundredfold - (cents << shift) + 50 > 100) return nullptr;  // farther than half a last place
    if (cents >= 10'000'000'000) return nullptr;                    // whole parts of 8 digits at most
  }
  out = writeWholeDigits(out, static_cast<std::uint32_t>(cents / 100));
  const CentsText& tail = kCentsTexts[cents % 100];
  store(out, tail.text);
  return out + tail.length;
}

// Any other non-zero value m * 2^(x - 128 - w), its sign already written.
char* writeOtherStored(char* out, std::uint64_t mantissa, int exponentByte, Precision precision);

}  // namespace stored_form

// The export form of a value as stored (4 MBF bytes for a single, 8 for a
// double), written at `out`, which must have room for kExportNumberRoom
// characters; returns the end.
template <Precision precision>
char* writeStoredNumber(char* out, const std::uint8_t* stored) {
  constexpr int kMantissaBytes = precision == Precision::Single ? 3 : 7;
  const std::uint8_t exponent = stored[kMantissaBytes];
  if (exponent == 0) {  // zero, whatever the other bytes hold
    *out = '0';
    return out + 1;
  }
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

// The export form of an integer, at `out` as above.
inline char* writeIntegerNumber(char* out, std::int16_t value) {
  if (value == 0) {
    *out = '0';
    return out + 1;
  }
  if (value < 0) *out++ = '-';
  return stored_form::writeWholeDigits(out, static_cast<std::uint32_t>(value < 0 ? -value : value));
}

}  // namespace tx
