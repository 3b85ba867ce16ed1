/*
 * Finds the menu's state folder from the environment and its programs folder from the path of the
 * running file.
 */
#include "menu/menu_folders.h"

namespace tx::menu {

namespace fs = std::filesystem;

fs::path ownProgram() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path("txmenu") : self;
}

MenuFolders menuFolders(const Lookup& lookup) {
  MenuFolders folders;
  // An empty or relative XDG_STATE_HOME is passed over in favour of HOME.
  if (const char* state = lookup("XDG_STATE_HOME"); state != nullptr && *state == '/') {
    folders.state = fs::path(state) / "txmenu";
  } else {
    const char* home = lookup("HOME");
    folders.state = fs::path(home != nullptr ? home : "/tmp") / ".local" / "state" / "txmenu";
  }
  folders.programs = ownProgram().parent_path();
  return folders;
}

}  // namespace tx::menu
