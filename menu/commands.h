#pragma once
// The command line of txmenu: the menu itself, --init, run, block,
// sequence, --help and --version.
namespace tx::menu {

int runCommandLine(int argc, char** argv, char** environment);

}  // namespace tx::menu
