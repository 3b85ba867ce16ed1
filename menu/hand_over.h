#pragma once
// An interactive run: the menu starts the module in its own place, and the
// module starts the menu again at its end. Before the module starts the
// menu keeps a note of what it started, and the module's standard error
// goes to a log beside it; the menu the module starts reads both and says
// what the run produced.
#include <optional>
#include <string>

#include "menu/company_file.h"
#include "menu/menu_folders.h"
#include "menu/menu_host.h"
#include "menu/module_run.h"
#include "menu/run_note.h"

namespace tx::menu {

// Starts the module in place of the menu. Returns only when it could not
// start: why.
std::string handOver(MenuHost& menuHost, const MenuFolders& folders, const ModuleRun& run,
                     const std::optional<std::string>& sequence, const CompanyInfo& company, const Lookup& lookup,
                     char** environment);

// The last run's note, taken up once (and removed): by the menu that the
// module handed back to, or at the menu's next start when the module never
// did (it was stopped).
struct LastRun {
  std::optional<RunResult> result;
  std::optional<KeysTaken> keys;  // where the menu's key script goes on
  std::string running;            // another menu session runs a module now: which
};
LastRun takeLastRun(const MenuFolders& folders, bool handedBack);

}  // namespace tx::menu
