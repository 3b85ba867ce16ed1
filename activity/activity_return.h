#pragma once
// The activity module's return to the menu: files closed, the data
// directory restored, and the menu program found and started. The
// module's own error recovery stays in force throughout.
#include "activity/activity_module.h"

namespace tx::activity {

// Returns only when the menu program cannot replace the module: the exit status.
int returnToMenu(ActivityModule& activity);

// Asked for when the presence test of the menu program finds no file; after
// a key the test runs again.
[[noreturn]] void programDiskettePrompt(ActivityModule& activity);

}  // namespace tx::activity
