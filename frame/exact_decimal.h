#pragma once
// Exact binary-to-decimal rounding for the number-to-text forms. A long
// double is a binary fraction, so every one of its decimal expansions is
// finite; rounding is done on that exact expansion, never on an
// intermediate decimal approximation.
#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>

namespace tx::detail {

// 10^0 .. 10^19, the powers that fit in 64 bits.
inline constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// "00" to "99", two characters each: digits laid out two at a time.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

// The products and sums of 64-bit magnitudes.
__extension__ typedef unsigned __int128 Uint128;

// The number of significant bits of `value` (0 for 0).
inline int bitWidth(Uint128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(value));
}

// A magnitude as mantissa * 2^exponent with an odd mantissa; a mantissa of
// 0 is the value zero.
struct BinaryValue {
  std::uint64_t mantissa;
  int exponent;

  bool operator==(const BinaryValue&) const = default;
};

// The bits of a long double in the x87 extended format: a 64-bit mantissa with its leading bit stored, then the sign
// and 15 exponent bits (bias 16383), padded to the type's 16 bytes.
struct ExtendedBits {
  std::uint64_t mantissa;
  std::uint16_t signAndExponent;
  std::uint16_t padding[3];
};
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "long double must be the x87 extended format");
static_assert(sizeof(ExtendedBits) == sizeof(long double));

// |value| as an exact binary fraction. No stored form holds infinities or
// NaN; they are taken as a double store would keep them: NaN as zero, an
// infinity as the largest double magnitude. Inline: amounts are split where
// they are added up and printed, and a call would pass the value through
// memory once more.
inline BinaryValue splitBinary(long double value) {
  const auto bits = std::bit_cast<ExtendedBits>(value);
  const std::uint64_t mantissa = bits.mantissa;  // the leading bit is stored, not implied
  const int biasedExponent = bits.signAndExponent & 0x7FFF;
  if (biasedExponent == 0x7FFF) {  // NaN, infinity (the largest 8-byte store value, (2^56 - 1) * 2^71)
    return (mantissa << 1) != 0 ? BinaryValue{0, 0} : BinaryValue{(std::uint64_t{1} << 56) - 1, 71};
  }
  if (mantissa == 0) return {0, 0};
  const int zeros = std::countr_zero(mantissa);
  // Subnormals (biased exponent 0) share the scale of the smallest normal.
  return {mantissa >> zeros, (biasedExponent > 1 ? biasedExponent : 1) - 16383 - 63 + zeros};
}

// Appends the decimal digits of value * 10^scale rounded to the nearest
// integer, halves up: no leading zeros, "0" when it rounds to zero.
void appendScaledRounded(std::string& out, BinaryValue value, int scale);

// value * 10^scale rounded to the nearest integer, halves up, when scale
// is 0 to 19 and the result is below 2^64 (amounts to the cent, whole
// numbers); nothing otherwise, or when the product would not fit 128 bits.
inline std::optional<std::uint64_t> roundedScaled(BinaryValue value, int scale) {
  if (scale < 0 || scale >= static_cast<int>(kPowersOfTen.size())) return std::nullopt;
  const Uint128 product = Uint128{value.mantissa} * kPowersOfTen[static_cast<std::size_t>(scale)];
  if (value.exponent >= 0) {
    if (value.exponent >= 64 || product >> (64 - value.exponent) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(product << value.exponent);
  }
  const int dropped = -value.exponent;
  if (dropped > 127) return std::nullopt;
  // Adding half the unit rounds halves up; the sum stays below 2^128, as the
  // product is below 2^64 * 10^19 < 2^127.5.
  const Uint128 rounded = (product + (Uint128{1} << (dropped - 1))) >> dropped;
  if (rounded >> 64 != 0) return std::nullopt;
  return static_cast<std::uint64_t>(rounded);
}

// The same into `out` (room for 40 characters) when the result fits the
// fast 128-bit path: returns the end of the digits, or nullptr when the
// value needs appendScaledRounded.
char* writeScaledRoundedFast(char* out, BinaryValue value, int scale);

}  // namespace tx::detail
