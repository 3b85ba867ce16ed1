#pragma once
// Line 1 of the Section 179 elections of Form 4562 and Form 4562-A: the
// assets of the list, a row each, then bar rows up to five rows in all; a
// list that goes on an attachment: two bar rows, a "See Attached" row with
// the totals of the list and three bar rows. The "1" at the margin is on
// the first row.
#include <functional>
#include <span>

#include "form4562/form_layout.h"
#include "form4562/line_list_store.h"

namespace tx::form4562 {

struct Section179Line {
  std::span<const int> barColumns;
  long emptyBars;  // the bar rows of an empty list
  // The pieces of an asset row and of the "See Attached" row; the line end follows.
  std::function<void(FormLayout&, const KeptAsset&)> assetRow;
  std::function<void(FormLayout&)> seeAttachedRow;
};

void printSection179Line(FormLayout& out, const LineList& list, bool onAttachment, const Section179Line& line);

}  // namespace tx::form4562
