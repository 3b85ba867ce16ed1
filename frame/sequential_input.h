#pragma once
// Ordinary sequential input of a text file, item by item, as the sequence
// file is read: items are separated by commas or line ends, a string item
// may be enclosed in double quotes, numbers are decimal text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/number_forms.h"

namespace tx {

class SequentialInput {
 public:
  // The whole file content; reading stops at its end or at a byte 26 (Ctrl-Z).
  explicit SequentialInput(std::string content);

  // The next item, read into a string variable. At most 255 bytes are kept
  // of an over-long item (the rest of the item is skipped).
  // Throws host::IoError(62) (input past end) when no item is left.
  std::string readString();

  // The next item, read into a numeric variable of the given precision.
  // Throws host::IoError(62) when no item is left.
  long double readNumber(Precision precision);

  // The next item, read into a 16-bit integer variable (rounded to the nearest
  // integer). Throws host::IoError(62) when no item is left and
  // host::IoError(6) (overflow) when the value does not fit.
  std::int16_t readInteger();

  // True when nothing but separators and blanks is left.
  bool atEnd() const;

 private:
  std::string content_;
  std::size_t position_ = 0;
};

// The value of a short digit field such as an asset number: textValue,
// whose integer routine takes the forms such fields hold (blanks anywhere,
// a sign, digits, ended by the end of the field or any other byte).
double digitFieldValue(std::string_view field);

}  // namespace tx
