#pragma once
// Line 1 of the Section 179 elections of Form 4562 and Form 4562-A: up to
// `onForm` assets of the list, a row each, then bar rows up to five rows in
// all, and the list's count is set to 0 (no attachment); more assets: two
// bar rows, a "See Attached" row with the totals of the list and three bar
// rows. The "1" at the margin is on the first row.
#include <functional>
#include <span>

#include "form4562/form_print.h"

namespace tx::form4562 {

struct Section179Line {
  std::span<const int> barColumns;
  long onForm;     // the most assets the form shows itself
  long emptyBars;  // the bar rows of an empty list
  // The pieces of an asset row and of the "See Attached" row; the line end follows.
  std::function<void(FormPrint&, const AssetValues&)> assetRow;
  std::function<void(FormPrint&)> seeAttachedRow;
};

void printSection179Line(FormPrint& print, LineList& list, const Section179Line& line);

}  // namespace tx::form4562
