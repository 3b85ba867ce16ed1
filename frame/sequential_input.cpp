// How sequential input splits a file into items:
// - The content ends at its last byte or at the first byte 26 (Ctrl-Z).
// - A blank is a space. A line end is CR LF, a lone CR or a lone LF.
// - An item starts after leading blanks. When nothing but blanks is left
//   there is no item, and reading fails with error 62.
// - Every item is closed by one separator, a comma or a line end, which is
//   consumed with it (or by the end of the content). So ",," and an empty
//   line each hold an empty item: "" as a string, 0 as a number.
// - String: a leading quote opens a quoted item that runs to the next quote
//   (commas and line ends included; a doubled quote is not an escape). After
//   it, blanks are skipped and a separator, if one follows, is consumed;
//   anything else begins the next item: "C D" junk,E holds "C D", junk, E.
//   An unquoted string runs to the next separator and loses its trailing
//   blanks; inner blanks stay. Over 255 bytes, the first 255 are kept.
// - Number: the item runs to the next blank, comma or line end, and its
//   value is its leading decimal number (sign, digits, point, exponent E or
//   D), 0 if it has none, so a quoted item read as a number is 0. After a
//   closing blank, blanks are skipped and a following separator is consumed:
//   "1 2,3" holds the numbers 1, 2 and 3.
#include "frame/sequential_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "frame/function_library.h"
#include "frame/mbf.h"
#include "host/io_error.h"

namespace tx {

namespace {

constexpr char kBlank = ' ';
constexpr char kQuote = '"';
constexpr char kCtrlZ = 26;
constexpr std::size_t kMaxStringLength = 255;
constexpr int kInputPastEnd = 62;
constexpr int kOverflow = 6;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isSeparator(char c) { return c == ',' || isLineEnd(c); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The leading decimal number of a blank-free token; 0 when there is none.
// Digits are gathered as 0.ddd x 10^exponent so that the final conversion
// sees a short, well-formed text whatever the token's length.
long double leadingNumber(std::string_view token) {
  std::size_t i = 0;
  const auto digitAt = [&](std::size_t k) { return k < token.size() && isDigit(token[k]); };
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  std::string digits;  // significant digits, without leading zeros
  long exponent = 0;
  for (; digitAt(i); ++i) {
    if (digits.empty() && token[i] == '0') continue;
    digits += token[i];
    ++exponent;
  }
  if (i < token.size() && token[i] == '.') {
    for (++i; digitAt(i); ++i) {
      if (digits.empty() && token[i] == '0') {
        --exponent;
      } else {
        digits += token[i];
      }
    }
  }
  if (digits.empty()) return 0.0L;
  if (i < token.size() && (token[i] == 'E' || token[i] == 'e' || token[i] == 'D' || token[i] == 'd')) {
    std::size_t k = i + 1;
    bool negativeExponent = false;
    if (k < token.size() && (token[k] == '+' || token[k] == '-')) negativeExponent = token[k++] == '-';
    constexpr long kExponentCap = 100000;  // far beyond any representable value
    long written = 0;
    for (; digitAt(k); ++k) written = std::min(kExponentCap, written * 10 + (token[k] - '0'));
    exponent += negativeExponent ? -written : written;
  }
  const std::string text = digits + "e" + std::to_string(exponent - static_cast<long>(digits.size()));
  long double value = 0.0L;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    value = exponent > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
  }
  return negative ? -value : value;
}

void skipBlanks(std::string_view content, std::size_t& position) {
  while (position < content.size() && content[position] == kBlank) ++position;
}

// Skips the blanks before an item; fails when no item is left.
void startItem(std::string_view content, std::size_t& position) {
  skipBlanks(content, position);
  if (position >= content.size()) throw host::IoError(kInputPastEnd, "input past end");
}

// Consumes one comma or line end, if one is next.
void consumeSeparator(std::string_view content, std::size_t& position) {
  if (position >= content.size() || !isSeparator(content[position])) return;
  const char c = content[position++];
  if (c == '\r' && position < content.size() && content[position] == '\n') ++position;
}

// The value of the next item read as a number, before any rounding.
long double readValue(std::string_view content, std::size_t& position) {
  startItem(content, position);
  const std::size_t begin = position;
  while (position < content.size() && content[position] != kBlank && !isSeparator(content[position])) ++position;
  const long double value = leadingNumber(content.substr(begin, position - begin));
  skipBlanks(content, position);
  consumeSeparator(content, position);
  return value;
}

}  // namespace

SequentialInput::SequentialInput(std::string content) : content_(std::move(content)) {
  const std::size_t ctrlZ = content_.find(kCtrlZ);
  if (ctrlZ != std::string::npos) content_.resize(ctrlZ);
}

bool SequentialInput::atEnd() const {
  for (std::size_t k = position_; k < content_.size(); ++k) {
    if (content_[k] != kBlank && !isSeparator(content_[k])) return false;
  }
  return true;
}

std::string SequentialInput::readString() {
  const std::string_view content = content_;
  startItem(content, position_);
  std::string_view item;
  if (content[position_] == kQuote) {
    const std::size_t begin = position_ + 1;
    const std::size_t close = std::min(content.find(kQuote, begin), content.size());
    item = content.substr(begin, close - begin);
    position_ = std::min(close + 1, content.size());
    skipBlanks(content, position_);
  } else {
    const std::size_t begin = position_;
    while (position_ < content.size() && !isSeparator(content[position_])) ++position_;
    item = content.substr(begin, position_ - begin);
    while (!item.empty() && item.back() == kBlank) item.remove_suffix(1);
  }
  consumeSeparator(content, position_);
  return std::string(item.substr(0, kMaxStringLength));
}

long double SequentialInput::readNumber(Precision precision) {
  const long double value = readValue(content_, position_);
  if (precision == Precision::Single) return mbf::decodeSingle(mbf::encodeSingle(value).data());
  return mbf::decodeDouble(mbf::encodeDouble(value).data());
}

std::int16_t SequentialInput::readInteger() {
  const long double rounded = std::round(readValue(content_, position_));  // halves away from zero
  if (!(rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max())) {
    throw host::IoError(kOverflow, "overflow");
  }
  return static_cast<std::int16_t>(rounded);
}

double digitFieldValue(std::string_view field) { return textValue(field); }

}  // namespace tx
