#pragma once
// Line 1 of the Section 179 elections of Form 4562 and Form 4562-A: the
// assets of the list, a row each, then bar rows up to five rows in all; a
// list that goes on an attachment: two bar rows, a "See Attached" row with
// the totals of the list and three bar rows. The "1" at the margin is on
// the first row. The two forms differ only in where the pieces stand.
#include <span>

#include "form4562/form_layout.h"
#include "form4562/line_list_store.h"

namespace tx::form4562 {

struct Section179Line {
  std::span<const int> barColumns;  // a "|" at each, on every row
  long emptyBars;                   // the bar rows of an empty list
  int descriptionColumn;
  int dateColumn;  // 0: the form shows no date
  int seeAttachedColumn;
  int costColumn;     // an amount
  int expenseColumn;  // an amount
};

void printSection179Line(FormLayout& out, const Section179Line& line, const LineList& list, bool onAttachment,
                         long double costTotal, float expenseTotal);

}  // namespace tx::form4562
