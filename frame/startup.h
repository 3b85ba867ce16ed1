#pragma once
// The start-up steps the modules are built from, and the screens they show:
// the data diskette prompt, the data-diskette-not-loaded (141),
// not-converted (152) and no-fixed-assets screens. Each module composes its
// own start-up from them.
#include <cstddef>
#include <memory>
#include <string_view>

#include "frame/channels.h"
#include "frame/module.h"
#include "frame/sequence_file.h"

namespace tx {

// The data files on the data drive.
inline constexpr std::string_view kCompanyFileName = "COMPANY1.LDG";
inline constexpr std::string_view kMaster1FileName = "MASTER1.LDG";
inline constexpr std::string_view kMaster2FileName = "MASTER2.LDG";
// A short record length for a module that needs only the start of record 1.
inline constexpr std::size_t kShortCompanyLength = 128;

// DOS version and current drive; then `recovery` answers every failure.
void beginStartUp(Module& module, std::unique_ptr<Recovery> recovery);

// Keys typed before the module started are discarded; F1-F9 do nothing.
void prepareKeyboard(Module& module);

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

// Opens the company file (step OpenCompany) as the module's company channel;
// false when it is empty (or was missing, and so was created empty).
bool openCompanyChannel(Module& module, std::size_t recordLength);
// Opens master file 1 or 2 (step OpenMaster) as its channel; a missing one
// is left behind as an empty file.
void openMasterChannel(Module& module, DataFile which);
// Closes the empty company file and removes it (step DeleteCompany).
void removeEmptyCompanyFile(Module& module);
// Reads the first `recordLength` bytes of record 1 of the open company
// file, which the module keeps (and takes its amount mask from).
void readCompanyRecord(Module& module, std::size_t recordLength);

// The company file opened and read with the framed screens: the 141 screen
// while it is empty, the 152 screen when it is not converted.
// Leaves the company file open.
void openCompanyFile(Module& module, std::size_t recordLength);

// Opens both master files; an empty one shows the no-fixed-assets screen
// and leaves for the menu.
void openMasterFiles(Module& module);

}  // namespace tx
