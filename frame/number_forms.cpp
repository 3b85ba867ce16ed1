#include "frame/number_forms.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "frame/exact_decimal.h"

namespace tx {

namespace {

struct Form {
  int digits;           // significant digits shown
  char exponentLetter;  // marks the exponent form
};

constexpr Form formOf(Precision precision) { return precision == Precision::Single ? Form{7, 'E'} : Form{16, 'D'}; }

// 10^0 .. 10^19, the powers that fit in 64 bits.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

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

}  // namespace

void appendExportNumber(std::string& out, long double value, Precision precision) {
  char text[kNumberRoom];
  out.append(text, writeMagnitude(text, detail::splitBinary(value), value < 0, precision));
}

char* writeStoredExportNumber(char* out, const std::uint8_t* stored, Precision precision) {
  const int mantissaBytes = precision == Precision::Single ? 3 : 7;
  const std::uint8_t exponent = stored[mantissaBytes];
  if (exponent == 0) {  // zero, whatever the other bytes hold
    *out++ = '0';
    return out;
  }
  std::uint64_t mantissa = 0;
  for (int i = mantissaBytes - 1; i >= 0; --i) mantissa = (mantissa << 8) | stored[i];
  const bool negative = (stored[mantissaBytes - 1] & 0x80) != 0;
  mantissa |= std::uint64_t{1} << (8 * mantissaBytes - 1);  // the sign bit stands for the leading one
  const int zeros = std::countr_zero(mantissa);
  return writeMagnitude(out, {mantissa >> zeros, exponent - 128 - 8 * mantissaBytes + zeros}, negative, precision);
}

char* writeExportNumber(char* out, std::int16_t value) { return writeInteger(out, value); }

void appendExportNumber(std::string& out, std::int16_t value) {
  char text[kNumberRoom];
  out.append(text, writeInteger(text, value));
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
