#pragma once
// The field input of the activity module: one fixed-width field of digits
// edited in place in reverse video, in overwrite or insert mode, with the
// keyboard toggles shown on row 24 while it waits for keys. Esc leaves the
// module for the menu from inside the field.
#include <string>
#include <string_view>

#include "activity/activity_module.h"

namespace tx::activity {

struct FieldAnswer {
  std::string text;            // always the field's length
  bool backRequested = false;  // left with Shift-Tab
};

// Enter, Tab or typing into the last position accept the field; Shift-Tab
// returns the text as edited with backRequested; End accepts the initial
// value and switches acceptRemaining on, after which every field returns
// its initial value at once.
FieldAnswer EditField(ActivityModule& activity, int row, int column, int length, std::string_view initial);

}  // namespace tx::activity
