#pragma once
// The end of every run: files closed, the data directory restored (once),
// the menu program found on the program diskette and started in place of
// the module. Entered at the end of the work, or whenever a cancel, an
// exit or an empty-data screen leaves the work in hand.
#include <functional>
#include <string_view>

#include "frame/module.h"

namespace tx {

// Thrown by a recovery of the return after its prompt: the hand-over to the
// menu starts again.
struct RepeatHandOver {};

// Moves the data drive back up from the data subdirectory, after a write
// test; does nothing unless start-up changed the directory (and never twice).
void restoreDataDirectory(Module& module);

// The presence test of the menu program (failing with 53 when missing) and
// its start. Returns the exit status when the module simply ends (the menu
// file is not a program of this host): 0, which the end of the run makes 4
// when it left something incomplete.
int startMenuProgram(Module& module, std::string_view presenceName);

// Every file closed, the data directory restored, then the menu program
// started, the whole hand-over again after each RepeatHandOver.
// `installRecovery` (when set) installs the recovery of the hand-over
// before each attempt. Returns only when the menu program cannot replace
// the module: the exit status.
int handOverToMenu(Module& module, std::string_view presenceName, const std::function<void()>& installRecovery = {});

}  // namespace tx
