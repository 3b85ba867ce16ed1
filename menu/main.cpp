/*
 * Hands the command line and environment to runCommandLine, whose result is the exit status.
 */
#include "menu/commands.h"

int main(int argc, char** argv, char** environment) { return tx::menu::runCommandLine(argc, argv, environment); }
