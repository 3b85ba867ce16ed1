/*
 * Fills the buffer from its end backwards, with start_ at the first character; the do loop gives 0
 * its one digit.
 */
#include "activity/padded_number.h"

namespace tx::activity {

PaddedNumber::PaddedNumber(long value, int width, char pad) : start_(sizeof text_) {
  unsigned long rest = static_cast<unsigned long>(value);
  do {
    text_[--start_] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  while (sizeof text_ - start_ < static_cast<std::size_t>(width)) text_[--start_] = pad;
}

}  // namespace tx::activity
