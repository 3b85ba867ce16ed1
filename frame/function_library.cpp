#include "frame/function_library.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "frame/exact_decimal.h"
#include "frame/sequential_input.h"

namespace tx {

namespace {

constexpr char kBlank = ' ';

// Splits at the hundreds as the stored forms do: (n - INT(n/100)*100) * scale + INT(n/100),
// every step in single precision.
float swapAtHundreds(float n, float scale) {
  const float high = std::floor(n / 100.0f);
  return (n - high * 100.0f) * scale + high;
}

}  // namespace

std::string_view mid(std::string_view text, std::size_t first, std::size_t length) {
  if (first > text.size()) return {};
  return text.substr(first - 1, length);
}

float sortableDate(float storedDate) { return swapAtHundreds(storedDate, 10000.0f); }

float sortablePeriod(std::int16_t period) { return swapAtHundreds(static_cast<float>(period), 100.0f); }

int packedPosition(int row, int column) { return row * 256 + column - 257; }

std::string dateText(float storedDate) {
  if (!(storedDate >= 1.0f)) return "00/00/00";
  // Stored dates are whole numbers of at most six digits. The ordinary form
  // of such a number is a blank and its digits; larger values are held to
  // seven digits, the most that form writes without an exponent.
  const auto whole = static_cast<std::int32_t>(std::min(storedDate, 9999999.0f));
  const bool twoDigitMonth = std::floor(storedDate / 10000.0f) > 9.0f;
  // The dates themselves, MDDYY and MMDDYY: both are the month, day and
  // year as pairs of digits ("0M" for a month of one digit).
  if (whole >= 10000 && whole <= 999999 && twoDigitMonth == (whole >= 100000)) {
    const auto pair = [](int n) { return std::string_view(&detail::kDigitPairs[2 * static_cast<std::size_t>(n)], 2); };
    std::string text(8, '/');
    pair(whole / 10000).copy(text.data(), 2);
    pair(whole / 100 % 100).copy(text.data() + 3, 2);
    pair(whole % 100).copy(text.data() + 6, 2);
    return text;
  }
  char form[8] = {kBlank};
  const std::string_view s(form,
                           static_cast<std::size_t>(std::to_chars(form + 1, form + sizeof form, whole).ptr - form));
  // Built in place (at most 8 characters), then padded to the 8-character
  // field it is written into.
  char text[8];
  std::size_t length = 0;
  const auto add = [&](std::string_view part) { length += part.copy(text + length, part.size()); };
  if (twoDigitMonth) {
    add(mid(s, 2, 2));
    add("/");
    add(mid(s, 4, 2));
  } else {
    add("0");
    add(mid(s, 2, 1));
    add("/");
    add(mid(s, 3, 2));
  }
  add("/");
  add(s.substr(s.size() - 2, 2));
  std::memset(text + length, kBlank, sizeof text - length);
  return std::string(text, sizeof text);
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a text of blanks, at most one leading sign and at most 15
// digits (any such whole number is exact in a double), ended by its end or
// by any byte that ends a number; nothing when the text holds a point or an
// exponent letter first, or more digits, which only the general parse reads.
std::optional<double> wholeNumberValue(std::string_view text) {
  constexpr std::size_t kExactDigits = 15;
  std::uint64_t value = 0;
  std::size_t digits = 0;
  bool negative = false, sawSign = false;
  for (const char c : text) {
    if (c == kBlank) continue;  // the parse drops blanks wherever they stand
    if (c >= '0' && c <= '9') {
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
      if (++digits > kExactDigits) return std::nullopt;
      continue;
    }
    if ((c == '+' || c == '-') && !sawSign && digits == 0) {
      sawSign = true;
      negative = c == '-';
      continue;
    }
    if (c == '.' || c == 'E' || c == 'e' || c == 'D' || c == 'd') return std::nullopt;
    break;  // a separator, a quote, Ctrl-Z or any other byte ends the number
  }
  const auto magnitude = static_cast<double>(value);
  return negative && value != 0 ? -magnitude : magnitude;
}

}  // namespace

double textValue(std::string_view text) {
  // Two digits (the parts of a date, a period) need no loop.
  if (text.size() == 2 && isDigit(text[0]) && isDigit(text[1])) return (text[0] - '0') * 10 + (text[1] - '0');
  // Asset numbers, dates, periods and codes are short whole numbers: they
  // take the integer routine, which gives what the general parse gives.
  if (const std::optional<double> whole = wholeNumberValue(text)) return *whole;
  return parsedTextValue(text);
}

double parsedTextValue(std::string_view text) {
  // The decimal parse is the one sequential input gives a number item. An
  // item ends at a blank, whereas here blanks are skipped wherever they
  // stand ("1 2" is 12), so they are dropped first.
  std::string compact;
  for (const char c : text) {
    if (c != kBlank) compact += c;
  }
  SequentialInput input(std::move(compact));
  if (input.atEnd()) return 0.0;
  return static_cast<double>(input.readNumber(Precision::Double));
}

std::int16_t nearestInteger(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);  // halves away from zero
  return static_cast<std::int16_t>(std::clamp(rounded, -32768.0, 32767.0));
}

}  // namespace tx
