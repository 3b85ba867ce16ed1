#pragma once
// Batch runs, for scripts and for many companies: "txmenu run REPORT
// OPTIONS" runs the real module program in its scripted mode, with a key
// script the menu writes from the options and no terminal, once for each
// data folder; "txmenu sequence REPORT OPTIONS" prints the sequence file
// such a run writes.
#include <span>
#include <string>

#include "menu/settings.h"

namespace tx::menu {

// The exit status: 0 when every run finished, else the first failing
// run's status; 2 for options or settings that cannot be used (nothing is
// started then).
int runBatch(std::span<const std::string> arguments, const Lookup& lookup, char** environment);
int printSequence(std::span<const std::string> arguments, const Lookup& lookup);

// The options, for --help.
extern const char* const kBatchUsage;

}  // namespace tx::menu
