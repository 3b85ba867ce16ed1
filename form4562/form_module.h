#pragma once
// The form module's run, from start-up to the return to the menu.
#include "frame/module.h"

namespace tx::form4562 {

void runForm4562(Module& module);

}  // namespace tx::form4562
