#include "frame/number_forms.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "frame/exact_decimal.h"
#include "frame/stored_number_form.h"

namespace tx {

namespace {

using stored_form::kZeroDigits;
using stored_form::store;

struct Form {
  int digits;           // significant digits shown
  char exponentLetter;  // marks the exponent form
};

constexpr Form formOf(Precision precision) { return precision == Precision::Single ? Form{7, 'E'} : Form{16, 'D'}; }

using detail::kPowersOfTen;

__extension__ typedef unsigned __int128 Uint128;

// Room for any text the export form writes: a sign, at most 16 digits, the
// point and at most 16 zeros after it, or an exponent part.
constexpr std::size_t kNumberRoom = kExportNumberRoom;

template <typename Integer>
char* writeInteger(char* out, Integer value) {
  return std::to_chars(out, out + kNumberRoom, value).ptr;
}

// The decimal exponent e with 10^(e-1) <= value < 10^e, or one less: from
// 2^(b-1) <= value < 2^b, e >= floor((b-1) * log10(2)) + 1 > e - 2. In this
// range of b, (b-1) * log10(2) never comes close enough to an integer for
// the double product to floor the wrong way.
int decimalExponentEstimate(detail::BinaryValue magnitude) {
  const int bits = magnitude.exponent + std::bit_width(magnitude.mantissa);
  return static_cast<int>(std::floor((bits - 1) * 0.30102999566398120)) + 1;
}

// Whole numbers (dates, counts, whole amounts) need no rounding at all;
// nullptr when the value is not one of them.
char* writeWholeNumber(char* out, detail::BinaryValue magnitude, Form form) {
  if (magnitude.exponent < 0 || std::bit_width(magnitude.mantissa) + magnitude.exponent > 64) return nullptr;
  const std::uint64_t whole = magnitude.mantissa << magnitude.exponent;
  if (whole >= kPowersOfTen[static_cast<std::size_t>(form.digits)]) return nullptr;
  return writeInteger(out, whole);
}

// Lays out the significant digits (no trailing zeros) of a value
// 0.ddd * 10^exponent. The plain form is used while it needs at most
// `form.digits` digit positions: at most that many digits before the point,
// and for values below 1 at most that many after it, zeros after the point
// included (.0000001 is plain for singles, .00000015 is 1.5E-07). Otherwise
// the exponent form d.ddd, letter, sign and at least two exponent digits.
char* layOutDigits(char* out, const char* digits, int significant, int exponent, Form form) {
  const auto copy = [&out](const char* from, int count) {
    std::memcpy(out, from, static_cast<std::size_t>(count));
    out += count;
  };
  const auto zeros = [&out](int count) {
    std::memset(out, '0', static_cast<std::size_t>(count));
    out += count;
  };
  if (exponent <= form.digits && significant - exponent <= form.digits) {
    if (exponent <= 0) {
      *out++ = '.';
      zeros(-exponent);
      copy(digits, significant);
    } else if (exponent < significant) {
      copy(digits, exponent);
      *out++ = '.';
      copy(digits + exponent, significant - exponent);
    } else {
      copy(digits, significant);
      zeros(exponent - significant);
    }
    return out;
  }
  *out++ = digits[0];
  if (significant > 1) {
    *out++ = '.';
    copy(digits + 1, significant - 1);
  }
  const int power = exponent - 1;
  *out++ = form.exponentLetter;
  *out++ = power < 0 ? '-' : '+';
  if (std::abs(power) < 10) *out++ = '0';
  return writeInteger(out, std::abs(power));
}

// The value rounded to `form.digits` significant digits from its exact
// binary value, then laid out.
char* writeRounded(char* out, detail::BinaryValue magnitude, Form form) {
  char digits[kNumberRoom];
  int scale = form.digits - decimalExponentEstimate(magnitude);
  int count = 0;
  // One digit too many: the estimate was one low, or rounding carried into
  // a new leading digit (9999999.6 -> 10000000). Round again one place up.
  for (;; --scale) {
    if (const char* end = detail::writeScaledRoundedFast(digits, magnitude, scale)) {
      count = static_cast<int>(end - digits);
    } else {
      std::string exact;
      detail::appendScaledRounded(exact, magnitude, scale);
      count = static_cast<int>(exact.size());
      if (count <= form.digits) std::memcpy(digits, exact.data(), exact.size());
    }
    if (count <= form.digits) break;
  }
  while (digits[count - 1] == '0') --count;
  return layOutDigits(out, digits, count, form.digits - scale, form);
}

char* writeMagnitude(char* out, detail::BinaryValue magnitude, bool negative, Precision precision) {
  if (magnitude.mantissa == 0) {
    *out++ = '0';
    return out;
  }
  if (negative) *out++ = '-';
  const Form form = formOf(precision);
  if (char* end = writeWholeNumber(out, magnitude, form)) return end;
  return writeRounded(out, magnitude, form);
}

// --- The fast path of stored values. A stored value is m * 2^(x - 128 - w)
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

void appendExportNumber(std::string& out, long double value, Precision precision) {
  char text[kNumberRoom];
  out.append(text, writeMagnitude(text, detail::splitBinary(value), value < 0, precision));
}

namespace stored_form {

char* writeOtherStored(char* out, std::uint64_t mantissa, int exponentByte, Precision precision) {
  if (char* end = writeRoundedStored(out, mantissa, exponentByte, precision)) return end;
  const int zeros = std::countr_zero(mantissa);
  const int shift = 128 + (precision == Precision::Single ? 24 : 56) - exponentByte;
  return writeMagnitude(out, {mantissa >> zeros, zeros - shift}, false, precision);
}

}  // namespace stored_form

void appendExportNumber(std::string& out, std::int16_t value) {
  char text[kNumberRoom];
  out.append(text, writeIntegerNumber(text, value));
}

std::string exportNumber(long double value, Precision precision) {
  std::string text;
  appendExportNumber(text, value, precision);
  return text;
}

std::string exportNumber(std::int16_t value) {
  std::string text;
  appendExportNumber(text, value);
  return text;
}

std::string numberText(long double value, Precision precision) {
  std::string text(value < 0 ? 0 : 1, ' ');
  appendExportNumber(text, value, precision);
  return text;
}

std::string numberText(std::int16_t value) {
  std::string text(value < 0 ? 0 : 1, ' ');
  appendExportNumber(text, value);
  return text;
}

std::string printedNumber(long double value, Precision precision) { return numberText(value, precision) + ' '; }

}  // namespace tx
