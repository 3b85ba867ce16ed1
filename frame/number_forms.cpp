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
// lies in [2^(x-129), 2^(x-128)): the exponent byte alone gives the decimal
// exponent estimate. Rounded to D significant digits it is
// round(m * 10^s / 2^k) with s = D - e and k = 128 + w - x; for the values
// the files hold (about 10^-19 to 10^D) that is one multiplication and one
// shift, in 64 bits where m * 10^s fits (a single's mantissa times up to
// 10^12) and in 128 bits otherwise. The digits come out as exactly D
// characters, two at a time.

// Stored bytes and digit words are taken as little-endian words.
static_assert(std::endian::native == std::endian::little);

// The decimal exponent estimate of every exponent byte (byte 0 is zero and never asked).
const std::array<std::int8_t, 256> kExponentEstimates = [] {
  std::array<std::int8_t, 256> estimates{};
  for (int x = 1; x < 256; ++x)
    estimates[static_cast<std::size_t>(x)] = static_cast<std::int8_t>(decimalExponentEstimate({1, x - 129}));
  return estimates;
}();

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

std::uint64_t digitPair(std::uint32_t value) {
  std::uint16_t pair = 0;
  std::memcpy(&pair, kDigitPairs + 2 * value, sizeof pair);
  return pair;
}

// The 8 digits of a value below 10^8 as the bytes of a word, the first digit
// in its lowest byte, so that storing the word writes them in order. Built
// in a register, so that counting its trailing zeros reads no memory just written.
std::uint64_t eightDigits(std::uint32_t value) {
  const std::uint32_t high = value / 10000, low = value % 10000;
  return digitPair(high / 100) | digitPair(high % 100) << 16 | digitPair(low / 100) << 32 | digitPair(low % 100) << 48;
}

// How many '0' characters end the 8 digits of a word of eightDigits.
int trailingZeroDigits(std::uint64_t digits) {
  const std::uint64_t nonZero = digits ^ 0x3030303030303030;  // '0' bytes become zero bytes
  return nonZero == 0 ? 8 : std::countl_zero(nonZero) / 8;
}

// round(m * 10^scale / 2^shift), halves up; shift 1..127, scale 0..19.
std::uint64_t scaledRounded(std::uint64_t mantissa, int scale, int shift, bool fits64) {
  const std::uint64_t power = kPowersOfTen[static_cast<std::size_t>(scale)];
  if (fits64) {
    const std::uint64_t product = mantissa * power;
    return (product >> shift) + ((product >> (shift - 1)) & 1);
  }
  const Uint128 product = Uint128{mantissa} * power;
  return static_cast<std::uint64_t>((product >> shift) + ((product >> (shift - 1)) & 1));
}

// The export form of a positive stored value m * 2^(x - 128 - w) on the
// fast path; nullptr when the value needs the general one.
char* writeStoredFast(char* out, std::uint64_t mantissa, int exponentByte, Precision precision) {
  const bool single = precision == Precision::Single;
  const Form form = formOf(precision);
  const int shift = 128 + (single ? 24 : 56) - exponentByte;
  int scale = form.digits - kExponentEstimates[static_cast<std::size_t>(exponentByte)];
  if (shift < 1 || shift > 127 || scale > 19) return nullptr;
  const std::uint64_t limit = kPowersOfTen[static_cast<std::size_t>(form.digits)];
  std::uint64_t rounded = 0;
  // One digit too many: the estimate was one low, or rounding carried into
  // a new leading digit. Round again one place up.
  for (;; --scale) {
    if (scale < 0) return nullptr;
    rounded = scaledRounded(mantissa, scale, shift, single && scale <= 12 && shift <= 63);
    if (rounded < limit) break;
  }
  // The D digits as the bytes of one register, the first digit lowest:
  // laid out by shifts and stored whole, never read back from memory.
  const std::uint64_t last = eightDigits(static_cast<std::uint32_t>(rounded % 100000000));
  int zeros = trailingZeroDigits(last);
  Uint128 word = last >> 8;  // a single's 7 digits: the leading '0' dropped
  if (!single) {
    const std::uint64_t first = eightDigits(static_cast<std::uint32_t>(rounded / 100000000));
    if (zeros == 8) zeros += trailingZeroDigits(first);
    word = Uint128{last} << 64 | first;
  }
  const int significant = form.digits - zeros;
  const int exponent = form.digits - scale;  // digits before the point
  const auto store = [](char* at, Uint128 bytes) { std::memcpy(at, &bytes, sizeof bytes); };
  if (exponent > form.digits || significant - exponent > form.digits) {  // the exponent form
    char digits[sizeof word];
    std::memcpy(digits, &word, sizeof word);
    return layOutDigits(out, digits, significant, exponent, form);
  }
  // The plain forms as layOutDigits lays them out, in whole 16- or 17-byte
  // stores (the room of an export number allows them).
  if (exponent <= 0) {
    *out = '.';
    std::memset(out + 1, '0', 16);
    store(out + 1 - exponent, word);
    return out + 1 - exponent + significant;
  }
  if (exponent >= significant) {  // a whole number: the zeros are digits
    store(out, word);
    return out + exponent;
  }
  // The point goes in after `exponent` digits (1 to 15): the digits from
  // there on move up one byte, the last of 16 into a 17th.
  const Uint128 head = (Uint128{1} << (8 * exponent)) - 1;
  store(out, (word & head) | Uint128{'.'} << (8 * exponent) | (word & ~head) << 8);
  out[16] = static_cast<char>(word >> 120);
  return out + significant + 1;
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
  // The mantissa bytes are little-endian, as the host's; the sign bit stands for the leading one.
  std::uint64_t mantissa = 0;
  if (precision == Precision::Single) {
    std::uint32_t word = 0;
    std::memcpy(&word, stored, sizeof word);
    mantissa = word & 0xFFFFFF;
  } else {
    std::memcpy(&mantissa, stored, sizeof mantissa);
    mantissa &= 0xFFFFFFFFFFFFFF;
  }
  const bool negative = (stored[mantissaBytes - 1] & 0x80) != 0;
  mantissa |= std::uint64_t{1} << (8 * mantissaBytes - 1);
  if (negative) *out++ = '-';
  if (char* end = writeStoredFast(out, mantissa, exponent, precision)) return end;
  const int zeros = std::countr_zero(mantissa);
  return writeMagnitude(out, {mantissa >> zeros, exponent - 128 - 8 * mantissaBytes + zeros}, false, precision);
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
