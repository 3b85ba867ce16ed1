#pragma once
// Microsoft Binary Format numbers and 16-bit integers as the data files
// store them. Decoding is exact: a long double holds every 4-byte and 8-byte
// MBF value without rounding.
#include <array>
#include <cfloat>
#include <cstdint>

namespace tx::mbf {

static_assert(LDBL_MANT_DIG >= 56, "long double must hold a 56-bit MBF mantissa exactly");

using SingleBytes = std::array<std::uint8_t, 4>;
using DoubleBytes = std::array<std::uint8_t, 8>;

// Bytes in file order: mantissa least significant first, sign in bit 7 of
// the last mantissa byte, exponent byte (bias 128) last. An exponent byte of
// 0 is zero whatever the other bytes hold.
long double decodeSingle(const std::uint8_t* bytes);
long double decodeDouble(const std::uint8_t* bytes);
// A single as the float static_cast<float>(decodeSingle(bytes)) gives,
// moved into the IEEE layout bit by bit where it is a normal float (every
// exponent byte but 1 and 2), so no long double is made of it.
float decodeSingleToFloat(const std::uint8_t* bytes);

// Nearest representable value (halves away from zero). Magnitudes below the
// smallest MBF value give 0, magnitudes above the largest give the largest
// value of that sign. Zero encodes as all zero bytes.
SingleBytes encodeSingle(long double value);
DoubleBytes encodeDouble(long double value);

// 16-bit two's complement, little-endian.
std::int16_t decodeInteger(const std::uint8_t* bytes);
std::array<std::uint8_t, 2> encodeInteger(std::int16_t value);

}  // namespace tx::mbf
