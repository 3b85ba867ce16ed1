/*
 * Grants key bytes up to a fixed limit; refusals take nothing.
 */
#include "activity/key_space.h"

namespace tx::activity {

bool KeySpace::take(std::size_t bytes) {
  if (bytes > free()) return false;
  used_ += bytes;
  return true;
}

}  // namespace tx::activity
