#pragma once
// The record counter of the extraction screen: the number of the last
// record read in the mask "##,###" (right-aligned in six columns with a
// thousands comma). It is written straight into the screen cells; from one
// record to the next only the last digit usually changes, so the pass pays
// a few stores a record for it, whether or not anyone looks.
#include <array>
#include <cstdint>

#include "host/console.h"

namespace tx {

inline constexpr int kCounterWidth = 6;
using CounterText = std::array<char, kCounterWidth>;

// The counter text of a record from 0 to 99,999: what "##,###" gives it.
CounterText counterText(long record);

class RecordCounter {
 public:
  RecordCounter(host::Console& console, int row, int column) : console_(console), row_(row), column_(column) {}

  // Shows `record` as printing its masked text at the counter's place, in
  // the current colours, does: the same cells, the cursor left after them.
  void show(long record);

 private:
  host::Console& console_;
  int row_, column_;
  CounterText text_{};
  long shown_ = -1;               // the record the cells show; -1: not known
  std::uint8_t attribute_ = 0;    // their colours
  std::uint64_t generation_ = 0;  // the screen's generation when they were written
};

}  // namespace tx
