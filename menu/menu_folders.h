#pragma once
// Where the menu keeps its own files: the state folder (the program drive
// of interactive runs, the note of the run it started, the answers it
// remembers, the folders of batch runs), and where its programs are.
#include <filesystem>

#include "menu/settings.h"

namespace tx::menu {

struct MenuFolders {
  std::filesystem::path state;     // txmenu in XDG_STATE_HOME (~/.local/state)
  std::filesystem::path programs;  // the folder txmenu and the modules are in

  // The program drive of interactive runs: the menu's marker and sequence.ldg.
  std::filesystem::path programDrive() const { return state / "program"; }
  std::filesystem::path note() const { return state / "last-run"; }
  // The module's lines on standard error while it runs from the menu.
  std::filesystem::path runLog() const { return state / "last-run.log"; }
};

MenuFolders menuFolders(const Lookup& lookup);

// This program's own file.
std::filesystem::path ownProgram();

}  // namespace tx::menu
