#pragma once
// The selection dialog: the year end, the selection method and the book,
// each asked in a field, with Shift-Tab back to the previous question,
// then the confirmation. Esc anywhere leaves the module for the menu.
#include "activity/activity_module.h"
#include "activity/report_selection.h"

namespace tx::activity {

enum class DialogOutcome { Confirmed, Restart };

// Fills `selection`. Restart: the user answered N; the screen's answers are
// cleared and every file is closed, for the start-up to run again.
DialogOutcome runSelectionDialog(ActivityModule& activity, ReportSelection& selection);

}  // namespace tx::activity
