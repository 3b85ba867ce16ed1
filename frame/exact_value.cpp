#include "frame/exact_value.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

namespace tx {

namespace {

// The stored bytes are read as little-endian words.
static_assert(std::endian::native == std::endian::little);

using detail::bitWidth;
using detail::Uint128;

int trailingZeros(Uint128 value) {
  const auto low = static_cast<std::uint64_t>(value);
  return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(value >> 64));
}

// mantissa * 2^exponent with the trailing zeros of the mantissa moved into the exponent.
detail::BinaryValue odd(std::uint64_t mantissa, int exponent) {
  const int zeros = std::countr_zero(mantissa);
  return {mantissa >> zeros, exponent + zeros};
}

}  // namespace

ExactValue ExactValue::ofStoredDouble(const std::uint8_t* bytes) {
  // Mantissa least significant first, its top bit the sign and standing for
  // the leading one; the exponent byte last, 0 for zero: mantissa * 2^(x - 184).
  // All 8 bytes in one load, little-endian as the file stores them (a load
  // of 7 would be pieced together in memory and read back).
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  const auto exponent = static_cast<int>(word >> 56);
  if (exponent == 0) return {};
  const bool negative = (word >> 55 & 1) != 0;
  const std::uint64_t mantissa = (word & 0x00FFFFFFFFFFFFFF) | std::uint64_t{1} << 55;
  return {odd(mantissa, exponent - 128 - 56), negative};
}

ExactValue ExactValue::ofSingle(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const int biased = static_cast<int>(bits >> 23 & 0xFF);
  const std::uint32_t fraction = bits & 0x7FFFFF;
  if (biased == 0xFF)
    return ExactValue(static_cast<long double>(value));  // infinities and NaN as a long double has them
  const bool negative = (bits >> 31) != 0;
  if (biased == 0) return fraction == 0 ? ExactValue{} : ExactValue(odd(fraction, -149), negative);  // subnormal
  return {odd(fraction | std::uint32_t{1} << 23, biased - 127 - 23), negative};
}

long double ExactValue::value() const {
  const long double magnitudeValue = std::ldexp(static_cast<long double>(magnitude.mantissa), magnitude.exponent);
  return negative ? -magnitudeValue : magnitudeValue;
}

ExactValue difference(const ExactValue& a, const ExactValue& b) {
  if (b.isZero()) return a;
  if (a.isZero()) return {b.magnitude, !b.negative};
  // Both as whole numbers of the lower of the two powers of two.
  const int low = std::min(a.magnitude.exponent, b.magnitude.exponent);
  const int shiftA = a.magnitude.exponent - low, shiftB = b.magnitude.exponent - low;
  const auto exact = [&]() -> std::optional<ExactValue> {
    if (std::bit_width(a.magnitude.mantissa) + shiftA > 126 || std::bit_width(b.magnitude.mantissa) + shiftB > 126)
      return std::nullopt;
    const Uint128 unitsA = Uint128{a.magnitude.mantissa} << shiftA;
    const Uint128 unitsB = Uint128{b.magnitude.mantissa} << shiftB;
    Uint128 units = 0;
    bool negative = a.negative;
    if (a.negative != b.negative) {
      units = unitsA + unitsB;  // a - b moves away from zero, in a's direction
    } else if (unitsA == unitsB) {
      return ExactValue{};  // x - x is +0
    } else if (unitsA > unitsB) {
      units = unitsA - unitsB;
    } else {
      units = unitsB - unitsA;
      negative = !a.negative;
    }
    const int zeros = trailingZeros(units);
    units >>= zeros;
    // A long double would round a longer one (or one below its least subnormal).
    if (bitWidth(units) > 64 || low + zeros < -16445) return std::nullopt;
    return ExactValue({static_cast<std::uint64_t>(units), low + zeros}, negative);
  }();
  return exact ? *exact : ExactValue(a.value() - b.value());
}

}  // namespace tx
