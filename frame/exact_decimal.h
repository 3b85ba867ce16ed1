#pragma once
// Exact binary-to-decimal rounding for the number-to-text forms. A long
// double is a binary fraction, so every one of its decimal expansions is
// finite; rounding is done on that exact expansion, never on an
// intermediate decimal approximation.
#include <cstdint>
#include <string>

namespace tx::detail {

// A magnitude as mantissa * 2^exponent with an odd mantissa; a mantissa of
// 0 is the value zero.
struct BinaryValue {
  std::uint64_t mantissa;
  int exponent;
};

// |value| as an exact binary fraction. No stored form holds infinities or
// NaN; they are taken as a double store would keep them: NaN as zero, an
// infinity as the largest double magnitude.
BinaryValue splitBinary(long double value);

// Appends the decimal digits of value * 10^scale rounded to the nearest
// integer, halves up: no leading zeros, "0" when it rounds to zero.
void appendScaledRounded(std::string& out, BinaryValue value, int scale);

// The same into `out` (room for 40 characters) when the result fits the
// fast 128-bit path: returns the end of the digits, or nullptr when the
// value needs appendScaledRounded.
char* writeScaledRoundedFast(char* out, BinaryValue value, int scale);

}  // namespace tx::detail
