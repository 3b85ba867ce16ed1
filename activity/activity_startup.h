#pragma once
// The activity module's start-up: DOS queries, its error recovery, the
// keyboard, the data directory, the existence checks of the data files and
// the company record; it ends on the module's framed screen.
#include "activity/activity_module.h"

namespace tx::activity {

void startUp(ActivityModule& activity);

// The directory step and the existence checks, until every data file is there.
void selectDataFiles(Module& module);

// Asked for when a data file is missing during the existence checks. ENTER
// runs the directory step and the checks again, ESC leaves for the menu,
// any other key beeps and waits again.
[[noreturn]] void dataDiskPrompt(ActivityModule& activity);

}  // namespace tx::activity
