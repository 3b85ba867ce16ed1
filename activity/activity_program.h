#pragma once
// The activity module's two entry points for the life of the program
// (frame/program.h): the work and the return to the menu.
#include "frame/module.h"

namespace tx::activity {

// The work of the module: its start-up, which ends on the framed screen;
// the run then goes on to the return to the menu.
void RunActivity(Module& module);
int ReturnActivityToMenu(Module& module);

}  // namespace tx::activity
