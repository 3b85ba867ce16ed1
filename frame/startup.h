#pragma once
// The start-up steps of the form and export modules, and the screens they
// show: the data diskette prompt, the data-diskette-not-loaded (141),
// not-converted (152) and no-fixed-assets screens.
#include <cstddef>

#include "frame/module.h"
#include "frame/sequence_file.h"

namespace tx {

// DOS version and current drive; the error recovery of the module;
// type-ahead discarded and F1-F9 disarmed.
void beginStartUp(Module& module);

// Reads "sequence.ldg" from the current directory of the current drive;
// then asks for the data diskette where needed.
SequenceFile readSequenceFile(Module& module, SequenceForm form);

// The prompt, only when the data drive is the current drive and the
// fixed-disk flag is "N".
void askForDataDisketteIfNeeded(Module& module);

// Creates and deletes "ZEROBYTE.LDG" on the data drive.
void writeTest(Module& module);

// Makes the data subdirectory current on the data drive after the write
// test (skipped for a blank subdirectory and on DOS 1.x).
void changeToDataSubdirectory(Module& module);
// The data-diskette prompt where needed, then changeToDataSubdirectory().
void selectDataDirectory(Module& module);

// Opens the company file with the given record length and reads record 1
// into module.company, showing the 141 and 152 screens where they apply.
// Chooses the amount mask. Leaves the company file open.
void openCompanyFile(Module& module, std::size_t recordLength);

// Opens both master files; an empty one shows the no-fixed-assets screen
// and leaves for the menu.
void openMasterFiles(Module& module);

// The start-up of the form module, up to the asset pass.
SequenceFile startUpForm4562(Module& module);
// The start-up of the export module, up to and including the master files.
SequenceFile startUpExport(Module& module);

}  // namespace tx
