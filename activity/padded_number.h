#pragma once
// A whole number of 0 or more as printf's "%5ld" or "%06ld" writes it, laid
// out by integer steps: the extraction counter and the dates are formed per
// record, where the general formatter would cost more than the scan itself.
#include <string_view>

namespace tx::activity {

class PaddedNumber {
 public:
  // The digits of `value`, right-aligned in `width` characters with `pad`
  // before them (a width of 20 at most); a value with more digits takes
  // more characters.
  PaddedNumber(long value, int width, char pad);

  std::string_view text() const { return {text_ + start_, sizeof text_ - start_}; }

 private:
  char text_[24];
  std::size_t start_;
};

}  // namespace tx::activity
