#pragma once
// The export's start-up, its error messages and its return to the menu:
// the frame's steps in this module's order, with its recovery style.
#include <string>

#include "frame/error_messages.h"
#include "frame/module.h"
#include "frame/sequence_file.h"

namespace tx::export_ {

// The export's message for an error code: the shared messages with a few
// outcomes and texts of its own. `exportDrive` is the drive the sequence
// file names (message 911).
ErrorMessage exportErrorMessage(int code, const std::string& exportDrive);

// Start-up up to and including the master files; `exportDrive` is set from
// the sequence file as soon as it is read (the error screens name it).
SequenceFile startUp(Module& module, std::string& exportDrive);

// Returns only when the menu program cannot replace the module: the exit
// status.
int returnToMenu(Module& module);

}  // namespace tx::export_
