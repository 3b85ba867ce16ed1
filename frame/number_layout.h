#pragma once
// The layout of the ordinary number form (number_forms.h) for writers that
// put numbers in place from what they know of a value: the form of each
// precision, the decimal exponent estimate, the layout of rounded digits and
// the general path from an exact binary value.
#include <cstddef>

#include "frame/exact_decimal.h"
#include "frame/number_forms.h"

namespace tx::number_layout {

// Room for any number text written in place: a sign, at most 16 digits, the
// point and at most 16 zeros after it, or an exponent part; enough to spare
// for writers that store whole 8-byte words.
inline constexpr std::size_t kRoom = 48;

struct Form {
  int digits;           // significant digits shown
  char exponentLetter;  // marks the exponent form
};

constexpr Form formOf(Precision precision) { return precision == Precision::Single ? Form{7, 'E'} : Form{16, 'D'}; }

using detail::kPowersOfTen;  // 10^0 .. 10^19

// The decimal exponent e with 10^(e-1) <= value < 10^e, or one less: from
// 2^(b-1) <= value < 2^b, e >= floor((b-1) * log10(2)) + 1 > e - 2. In this
// range of b, (b-1) * log10(2) never comes close enough to an integer for
// the double product to floor the wrong way.
int decimalExponentEstimate(detail::BinaryValue magnitude);

// Lays out the significant digits (no trailing zeros) of a value
// 0.ddd * 10^exponent. The plain form is used while it needs at most
// `form.digits` digit positions: at most that many digits before the point,
// and for values below 1 at most that many after it, zeros after the point
// included (.0000001 is plain for singles, .00000015 is 1.5E-07). Otherwise
// the exponent form d.ddd, letter, sign and at least two exponent digits.
char* layOutDigits(char* out, const char* digits, int significant, int exponent, Form form);

// A magnitude in the ordinary form without its leading blank ("-" first
// when `negative`), at `out` with room for kRoom characters: the general
// path, from the exact binary value. Returns the end.
char* writeMagnitude(char* out, detail::BinaryValue magnitude, bool negative, Precision precision);

}  // namespace tx::number_layout
