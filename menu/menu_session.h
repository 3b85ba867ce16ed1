#pragma once
// The menu itself, interactive: its main screen and the items on it (Form
// 4562, the activity report, the ASCII export, the company, the settings,
// quit), starting a module when a run's answers are given.
#include <optional>

#include "menu/menu_folders.h"
#include "menu/menu_host.h"
#include "menu/run_note.h"
#include "menu/settings.h"

namespace tx::menu {

struct MenuSession {
  MenuHost& host;
  Settings settings;
  const MenuFolders& folders;
  const Lookup& lookup;
  char** environment;
};

// Shows `lastRun` first when there is one, then the main screen until the
// user quits (0) or a module takes the menu's place (no return then).
int runMenu(MenuSession& session, const std::optional<RunResult>& lastRun);

}  // namespace tx::menu
