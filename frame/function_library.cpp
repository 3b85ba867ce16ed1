#include "frame/function_library.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// Characters first..first+length-1 (1-based) of text, as far as they exist.
std::string_view mid(std::string_view text, std::size_t first, std::size_t length) {
  if (first > text.size()) return {};
  return text.substr(first - 1, length);
}

}  // namespace

float sortableDate(float storedDate) { return swapAtHundreds(storedDate, 10000.0f); }

float sortablePeriod(std::int16_t period) { return swapAtHundreds(static_cast<float>(period), 100.0f); }

int packedPosition(int row, int column) { return row * 256 + column - 257; }

std::string dateText(float storedDate) {
  if (!(storedDate >= 1.0f)) return "00/00/00";
  // Stored dates are whole numbers of at most six digits. The ordinary form
  // of such a number is a blank and its digits; larger values are held to
  // seven digits, the most that form writes without an exponent.
  const auto whole = static_cast<std::int32_t>(std::min(storedDate, 9999999.0f));
  std::string s(1, kBlank);
  s += std::to_string(whole);
  std::string text;
  if (std::floor(storedDate / 10000.0f) > 9.0f) {
    text.append(mid(s, 2, 2)).append("/").append(mid(s, 4, 2)).append("/");
  } else {
    text.append("0").append(mid(s, 2, 1)).append("/").append(mid(s, 3, 2)).append("/");
  }
  text.append(s, s.size() - 2, 2);
  text.resize(8, kBlank);  // the 8-character field it is written into
  return text;
}

double textValue(std::string_view text) {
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
