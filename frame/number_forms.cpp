#include "frame/number_forms.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "frame/exact_decimal.h"

namespace tx {

namespace {

struct Form {
  int digits;           // significant digits shown
  char exponentLetter;  // marks the exponent form
};

constexpr Form formOf(Precision precision) {
  return precision == Precision::Single ? Form{7, 'E'} : Form{16, 'D'};
}

// 10^0 .. 10^19, the powers that fit in 64 bits.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

template <typename Integer>
void appendInteger(std::string& out, Integer value) {
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The decimal exponent e with 10^(e-1) <= value < 10^e, or one less: from
// 2^(b-1) <= value < 2^b, e >= floor((b-1) * log10(2)) + 1 > e - 2. In this
// range of b, (b-1) * log10(2) never comes close enough to an integer for
// the double product to floor the wrong way.
int decimalExponentEstimate(detail::BinaryValue magnitude) {
  const int bits = magnitude.exponent + std::bit_width(magnitude.mantissa);
  return static_cast<int>(std::floor((bits - 1) * 0.30102999566398120)) + 1;
}

// Whole numbers (dates, counts, whole amounts) need no rounding at all.
bool appendWholeNumber(std::string& out, detail::BinaryValue magnitude, Form form) {
  if (magnitude.exponent < 0 || std::bit_width(magnitude.mantissa) + magnitude.exponent > 64) return false;
  const std::uint64_t whole = magnitude.mantissa << magnitude.exponent;
  if (whole >= kPowersOfTen[static_cast<std::size_t>(form.digits)]) return false;
  appendInteger(out, whole);
  return true;
}

// Lays out the significant digits out[start..] (no trailing zeros) of a
// value 0.ddd * 10^exponent. The plain form is used while it needs at most
// `form.digits` digit positions: at most that many digits before the point,
// and for values below 1 at most that many after it, zeros after the point
// included (.0000001 is plain for singles, .00000015 is 1.5E-07). Otherwise
// the exponent form d.ddd, letter, sign and at least two exponent digits.
void layOutDigits(std::string& out, std::size_t start, int exponent, Form form) {
  const int significant = static_cast<int>(out.size() - start);
  const auto at = [start](int offset) { return start + static_cast<std::size_t>(offset); };
  if (exponent <= form.digits && significant - exponent <= form.digits) {
    if (exponent <= 0) {
      out.insert(start, static_cast<std::size_t>(-exponent), '0');
      out.insert(start, 1, '.');
    } else if (exponent < significant) {
      out.insert(at(exponent), 1, '.');
    } else {
      out.append(static_cast<std::size_t>(exponent - significant), '0');
    }
    return;
  }
  if (significant > 1) out.insert(at(1), 1, '.');
  const int power = exponent - 1;
  out += form.exponentLetter;
  out += power < 0 ? '-' : '+';
  if (std::abs(power) < 10) out += '0';
  appendInteger(out, std::abs(power));
}

// The value rounded to `form.digits` significant digits from its exact
// binary value, then laid out.
void appendRounded(std::string& out, detail::BinaryValue magnitude, Form form) {
  const std::size_t start = out.size();
  int scale = form.digits - decimalExponentEstimate(magnitude);
  detail::appendScaledRounded(out, magnitude, scale);
  // One digit too many: the estimate was one low, or rounding carried into
  // a new leading digit (9999999.6 -> 10000000). Round again one place up.
  while (out.size() - start > static_cast<std::size_t>(form.digits)) {
    out.resize(start);
    detail::appendScaledRounded(out, magnitude, --scale);
  }
  std::size_t end = out.size();
  while (out[end - 1] == '0') --end;
  out.resize(end);
  layOutDigits(out, start, form.digits - scale, form);
}

}  // namespace

void appendExportNumber(std::string& out, long double value, Precision precision) {
  const detail::BinaryValue magnitude = detail::splitBinary(value);
  if (magnitude.mantissa == 0) {
    out += '0';
    return;
  }
  if (value < 0) out += '-';
  const Form form = formOf(precision);
  if (!appendWholeNumber(out, magnitude, form)) appendRounded(out, magnitude, form);
}

void appendExportNumber(std::string& out, std::int16_t value) { appendInteger(out, value); }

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
