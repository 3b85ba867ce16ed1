#include "export/stored_number_form.h"

#include <array>
#include <bit>
#include <cstdint>

namespace tx::export_ {

namespace {

using detail::Uint128;
using number_layout::decimalExponentEstimate;
using number_layout::Form;
using number_layout::formOf;
using number_layout::kPowersOfTen;
using number_layout::layOutDigits;
using stored_form::kZeroDigits;
using stored_form::store;

// A stored value is m * 2^(x - 128 - w)
// with its w-bit mantissa m (leading bit set) and exponent byte x, so it
// lies in [2^(x-129), 2^(x-128)), an interval that holds at most one power
// of ten: the exponent byte gives the decimal exponent estimate and the
// mantissa from which the value reaches the next power. Rounded to D
// significant digits the value is round(m * 10^s / 2^k) with s = D - e and
// k = 128 + w - x; for the values the files hold (about 10^-12 to 10^D) that
// is one multiplication and one shift, in 64 bits where m * 10^s fits (a
// single's mantissa times up to 10^12) and in 128 bits otherwise. The D
// digits come out of a few multiplications in one register.

struct DecimalExponent {
  std::int8_t estimate;    // e or e - 1
  std::uint64_t reaching;  // mantissas from this one on have e = estimate + 1
};

// Every exponent byte of a w-bit mantissa (byte 0 is zero and never asked).
std::array<DecimalExponent, 256> decimalExponents(int width) {
  std::array<DecimalExponent, 256> table{};
  const Uint128 never = Uint128{1} << width;
  for (int x = 1; x < 256; ++x) {
    const int estimate = decimalExponentEstimate({1, x - 129});
    const int shift = 128 + width - x;
    // The least m with m * 2^-shift >= 10^estimate, where it can be worked out in 128 bits.
    Uint128 reaching = never;
    if (shift >= 0 && shift <= 63 && estimate >= 0 && estimate < 20) {
      reaching = Uint128{kPowersOfTen[static_cast<std::size_t>(estimate)]} << shift;
    } else if (shift >= 0 && shift <= 127 && estimate < 0 && estimate > -20) {
      const std::uint64_t power = kPowersOfTen[static_cast<std::size_t>(-estimate)];
      reaching = ((Uint128{1} << shift) + power - 1) / power;
    }
    table[static_cast<std::size_t>(x)] = {static_cast<std::int8_t>(estimate),
                                          static_cast<std::uint64_t>(reaching < never ? reaching : never)};
  }
  return table;
}

const std::array<DecimalExponent, 256> kSingleExponents = decimalExponents(24);
const std::array<DecimalExponent, 256> kDoubleExponents = decimalExponents(56);

// The 8 digits of a value below 10^8 as the bytes of a word, the first digit
// in its lowest byte, so that storing the word writes them in order: split
// into halves of four digits, pairs and single digits, all lanes at once.
// Built in a register, so that counting its zeros reads no memory just written.
std::uint64_t eightDigits(std::uint32_t value) {
  std::uint64_t lanes = value / 10000 | std::uint64_t{value % 10000} << 32;
  std::uint64_t high = (lanes * 10486 >> 20) & 0x0000007F0000007F;  // / 100 for lanes below 10^4
  lanes = high | (lanes - high * 100) << 16;
  high = (lanes * 103 >> 10) & 0x000F000F000F000F;  // / 10 for lanes below 100
  lanes = high | (lanes - high * 10) << 8;
  return lanes | kZeroDigits;
}

// How many '0' characters end the 8 digits of a word of eightDigits.
int trailingZeroDigits(std::uint64_t digits) { return std::countl_zero(digits ^ kZeroDigits) / 8; }

// round(m * 10^scale / 2^shift), halves up; shift 1..127, scale 0..19. The
// quotient by 2^(shift-1), twice the value, is below 2^64 here.
std::uint64_t scaledRounded(std::uint64_t mantissa, int scale, int shift, bool fits64) {
  const std::uint64_t power = kPowersOfTen[static_cast<std::size_t>(scale)];
  const std::uint64_t twice =
      fits64 ? mantissa * power >> (shift - 1) : static_cast<std::uint64_t>(Uint128{mantissa} * power >> (shift - 1));
  return (twice + 1) >> 1;
}

// A positive stored value m * 2^(x - 128 - w) rounded on the fast path;
// nullptr when the value needs the general one.
char* writeRoundedStored(char* out, std::uint64_t mantissa, int exponentByte, Precision precision) {
  const bool single = precision == Precision::Single;
  const Form form = formOf(precision);
  const int shift = 128 + (single ? 24 : 56) - exponentByte;
  const DecimalExponent& e = (single ? kSingleExponents : kDoubleExponents)[static_cast<std::size_t>(exponentByte)];
  int scale = form.digits - e.estimate - (mantissa >= e.reaching);
  if (shift < 1 || shift > 127 || scale > 19) return nullptr;
  const std::uint64_t limit = kPowersOfTen[static_cast<std::size_t>(form.digits)];
  std::uint64_t rounded = 0;
  // One digit too many: rounding carried into a new leading digit
  // (9999999.6 -> 10000000). Round again one place up.
  for (;; --scale) {
    if (scale < 0) return nullptr;
    rounded = scaledRounded(mantissa, scale, shift, single && scale <= 12 && shift <= 63);
    if (rounded < limit) break;
  }
  // The D digits as the bytes of two words, digits 1-8 and 9-16 (a single's
  // 7 in the first, the leading '0' of its 8 dropped): laid out by shifts and
  // stored whole, never read back from memory.
  std::uint64_t first = 0, second = 0;
  int zeros = 0;
  if (single) {
    const std::uint64_t digits = eightDigits(static_cast<std::uint32_t>(rounded));
    zeros = trailingZeroDigits(digits);
    first = digits >> 8;
  } else {
    first = eightDigits(static_cast<std::uint32_t>(rounded / 100000000));
    second = eightDigits(static_cast<std::uint32_t>(rounded % 100000000));
    const int secondZeros = trailingZeroDigits(second);
    zeros = secondZeros == 8 ? 8 + trailingZeroDigits(first) : secondZeros;
  }
  const int significant = form.digits - zeros;
  const int exponent = form.digits - scale;                              // digits before the point
  if (exponent > form.digits || significant - exponent > form.digits) {  // the exponent form
    char digits[16];
    store(digits, first);
    store(digits + 8, second);
    return layOutDigits(out, digits, significant, exponent, form);
  }
  // The plain forms as layOutDigits lays them out, in whole 8-byte stores
  // (the room of an export number allows them).
  if (exponent <= 0) {
    *out = '.';
    store(out + 1, kZeroDigits);
    store(out + 9, kZeroDigits);
    store(out + 1 - exponent, first);
    store(out + 9 - exponent, second);
    return out + 1 - exponent + significant;
  }
  store(out, first);
  store(out + 8, second);
  if (exponent >= significant) return out + exponent;  // a whole number: the zeros are digits
  // The point goes in after `exponent` digits (1 to 15); the digits from
  // there on move up one place.
  if (exponent < 8) {
    const int bits = 8 * exponent;
    store(out + exponent + 1, first >> bits | second << (64 - bits));
    store(out + exponent + 9, second >> bits);
  } else {
    store(out + exponent + 1, second >> (8 * (exponent - 8)));
  }
  out[exponent] = '.';
  return out + significant + 1;
}

}  // namespace

namespace stored_form {

char* writeOtherStored(char* out, std::uint64_t mantissa, int exponentByte, Precision precision) {
  if (char* end = writeRoundedStored(out, mantissa, exponentByte, precision)) return end;
  const int zeros = std::countr_zero(mantissa);
  const int shift = 128 + (precision == Precision::Single ? 24 : 56) - exponentByte;
  return number_layout::writeMagnitude(out, {mantissa >> zeros, zeros - shift}, false, precision);
}

}  // namespace stored_form

}  // namespace tx::export_
