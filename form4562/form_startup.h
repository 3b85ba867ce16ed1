#pragma once
// The form module's start-up, up to the asset pass, and its return to the
// menu: the frame's steps in this module's order, with its recovery style.
#include "frame/module.h"
#include "frame/sequence_file.h"

namespace tx::form4562 {

// Start-up with the form module's framed error recovery installed; leaves
// the company and both master files open.
SequenceFile startUp(Module& module);

// Returns only when the menu program cannot replace the module: the exit
// status.
int returnToMenu(Module& module);

}  // namespace tx::form4562
