#include "frame/mbf.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "frame/exact_decimal.h"

namespace tx::mbf {

namespace {

// The stored bytes are read as little-endian words where a value is moved whole.
static_assert(std::endian::native == std::endian::little);

// A value of 8 * (Bytes - 1) mantissa bits (leading one included) stored
// with the exponent byte last: value = mantissa * 2^(exponent - 128 - bits).
// With the mantissa moved up to bit 63 that is mantissa * 2^(exponent - 192),
// the extended value of biased exponent exponent - 192 + 63 + 16383. Every
// MBF value, the least (exponent byte 1) included, is a normal extended value.
template <int Bytes>
long double decode(const std::uint8_t* bytes) {
  constexpr int kMantissaBytes = Bytes - 1;
  constexpr int kMantissaBits = 8 * kMantissaBytes;
  const std::uint8_t exponent = bytes[Bytes - 1];
  if (exponent == 0) return 0.0L;
  std::uint64_t mantissa = 0;
  for (int i = kMantissaBytes - 1; i >= 0; --i) mantissa = (mantissa << 8) | bytes[i];
  const bool negative = (mantissa >> (kMantissaBits - 1)) != 0;
  mantissa |= std::uint64_t{1} << (kMantissaBits - 1);  // the sign bit stands for the leading one
  mantissa <<= 64 - kMantissaBits;
  const auto signAndExponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) + exponent - 192 + 63 + 16383);
  return std::bit_cast<long double>(detail::ExtendedBits{mantissa, signAndExponent, {}});
}

template <int Bytes>
std::array<std::uint8_t, Bytes> encode(long double value) {
  constexpr int kMantissaBits = 8 * (Bytes - 1);
  std::array<std::uint8_t, Bytes> out{};
  if (value == 0.0L || std::isnan(value)) return out;
  const bool negative = std::signbit(value);
  int exponent2 = 0;
  long double fraction = std::frexp(std::fabs(value), &exponent2);  // [0.5, 1)
  int exponent = exponent2 + 128;
  std::uint64_t mantissa = 0;
  if (std::isinf(value)) {
    exponent = 256;
  } else {
    // Exact: scaling by a power of two keeps every bit of the long double.
    const long double scaled = std::ldexp(fraction, kMantissaBits);
    const long double whole = std::floor(scaled);
    mantissa = static_cast<std::uint64_t>(whole);
    if (scaled - whole >= 0.5L) ++mantissa;  // nearest, halves away from zero
    if (mantissa >> kMantissaBits) {
      mantissa >>= 1;
      ++exponent;
    }
  }
  if (exponent < 1) return out;  // below the smallest value: zero
  if (exponent > 255) {          // above the largest: the largest of that sign
    exponent = 255;
    mantissa = (std::uint64_t{1} << kMantissaBits) - 1;
  }
  mantissa &= (std::uint64_t{1} << (kMantissaBits - 1)) - 1;  // drop the leading one
  if (negative) mantissa |= std::uint64_t{1} << (kMantissaBits - 1);
  for (int i = 0; i < Bytes - 1; ++i) out[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  out[Bytes - 1] = static_cast<std::uint8_t>(exponent);
  return out;
}

}  // namespace

long double decodeSingle(const std::uint8_t* bytes) { return decode<4>(bytes); }

float decodeSingleToFloat(const std::uint8_t* bytes) {
  // mantissa * 2^(x - 152) with the leading one implied: an IEEE single of
  // biased exponent x - 2 with the same 23 fraction bits and sign.
  const std::uint8_t exponent = bytes[3];
  if (exponent < 3) return static_cast<float>(decodeSingle(bytes));  // zero, or a subnormal float that rounds
  std::uint32_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  const std::uint32_t sign = word >> 23 & 1;
  return std::bit_cast<float>(sign << 31 | std::uint32_t{exponent - 2u} << 23 | (word & 0x7FFFFF));
}
long double decodeDouble(const std::uint8_t* bytes) { return decode<8>(bytes); }
SingleBytes encodeSingle(long double value) { return encode<4>(value); }
DoubleBytes encodeDouble(long double value) { return encode<8>(value); }

std::int16_t decodeInteger(const std::uint8_t* bytes) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

std::array<std::uint8_t, 2> encodeInteger(std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  return {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)};
}

}  // namespace tx::mbf
