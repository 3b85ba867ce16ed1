#pragma once
// The export module's run, from start-up to the return to the menu.
#include "frame/module.h"

namespace tx::ascii {

void runExport(Module& module);

}  // namespace tx::ascii
