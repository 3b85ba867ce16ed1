/*
 * Turns numbers into decimal text of at most 7 or 16 significant digits. A long double is split
 * into a mantissa and a binary exponent; zero and whole numbers below the digit limit with no
 * negative binary exponent are written directly. Other values are scaled by a power of ten,
 * rounded to an integer, stripped of trailing zeros and laid out in plain or exponent form. 16-bit
 * integers go straight to std::to_chars. The string functions at the end add only blanks around
 * this text.
 */
#include "frame/number_forms.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "frame/number_layout.h"

namespace tx {

namespace number_layout {

namespace {

template <typename Integer>
char* writeInteger(char* out, Integer value) {
  return std::to_chars(out, out + kRoom, value).ptr;
}

// Whole numbers (dates, counts, whole amounts) need no rounding at all;
// nullptr when the value is not one of them.
char* writeWholeNumber(char* out, detail::BinaryValue magnitude, Form form) {
  // The bit count keeps the shift below from losing high bits: mantissa 3 with exponent 2 needs 4
  // bits and gives 12.
  if (magnitude.exponent < 0 || std::bit_width(magnitude.mantissa) + magnitude.exponent > 64) return nullptr;
  const std::uint64_t whole = magnitude.mantissa << magnitude.exponent;
  // With 7 digits, 9999999 is written here and 10000000 goes on to rounding, which can choose the
  // exponent form.
  if (whole >= kPowersOfTen[static_cast<std::size_t>(form.digits)]) return nullptr;
  return writeInteger(out, whole);
}

}  // namespace

int decimalExponentEstimate(detail::BinaryValue magnitude) {
  const int bits = magnitude.exponent + std::bit_width(magnitude.mantissa);
  // floor matters below 1: 0.25 has bits = -1, the product is about -0.6, and floor gives exponent
  // 0 where truncation would give 1. The result may be one low but must not be high, as
  // writeRounded corrects in one direction only.
  return static_cast<int>(std::floor((bits - 1) * 0.30102999566398120)) + 1;
}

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
    // Digits "5" with exponent -2 give ".005"; "125" with 2 gives "12.5"; "12" with 4 gives
    // "1200".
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

namespace {

// The value rounded to `form.digits` significant digits from its exact
// binary value, then laid out.
char* writeRounded(char* out, detail::BinaryValue magnitude, Form form) {
  char digits[kRoom];
  // For 12.5 as a single the estimate is 1, so scale 6 gives 12500000, one digit too many; scale 5
  // gives 1250000. Stripped to "125" with exponent 7 - 5 = 2, it is laid out as "12.5". Each pass
  // starts from the exact magnitude, so no digit is rounded twice.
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
      // A result that is too long is not copied, since the loop discards it and rounds again.
      if (count <= form.digits) std::memcpy(digits, exact.data(), exact.size());
    }
    if (count <= form.digits) break;
  }
  while (digits[count - 1] == '0') --count;
  return layOutDigits(out, digits, count, form.digits - scale, form);
}

}  // namespace

char* writeMagnitude(char* out, detail::BinaryValue magnitude, bool negative, Precision precision) {
  // Zero never takes a sign, and it must stop here: stripping trailing zeros later relies on a
  // nonzero digit.
  if (magnitude.mantissa == 0) {
    *out++ = '0';
    return out;
  }
  if (negative) *out++ = '-';
  const Form form = formOf(precision);
  if (char* end = writeWholeNumber(out, magnitude, form)) return end;
  return writeRounded(out, magnitude, form);
}

}  // namespace number_layout

void appendWrittenNumber(std::string& out, long double value, Precision precision) {
  char text[number_layout::kRoom];
  out.append(text, number_layout::writeMagnitude(text, detail::splitBinary(value), value < 0, precision));
}

void appendWrittenNumber(std::string& out, std::int16_t value) {
  char text[number_layout::kRoom];
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string writtenNumber(long double value, Precision precision) {
  std::string text;
  appendWrittenNumber(text, value, precision);
  return text;
}

std::string writtenNumber(std::int16_t value) {
  std::string text;
  appendWrittenNumber(text, value);
  return text;
}

std::string numberText(long double value, Precision precision) {
  // The blank holds the place of the sign, so a negative value gets none.
  std::string text(value < 0 ? 0 : 1, ' ');
  appendWrittenNumber(text, value, precision);
  return text;
}

std::string numberText(std::int16_t value) {
  std::string text(value < 0 ? 0 : 1, ' ');
  appendWrittenNumber(text, value);
  return text;
}

std::string printedNumber(long double value, Precision precision) { return numberText(value, precision) + ' '; }

}  // namespace tx
