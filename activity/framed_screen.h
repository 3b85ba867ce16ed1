#pragma once
// The activity module's framed screen: a double-line frame on rows 1-23,
// columns 1-78, with a divider on row 9, drawn through the message board.
#include "activity/activity_module.h"

namespace tx::activity {

// Normal colours, screen cleared, the board's attributes set up from the
// parameter block, the frame shown and the upper area cleared.
void showFramedScreen(ActivityModule& activity);

}  // namespace tx::activity
