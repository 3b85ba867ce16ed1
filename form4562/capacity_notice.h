#pragma once
// The notice shown when the string store runs short during the asset pass:
// the report that follows is incomplete, which the run also notes for
// standard error. After a key the printing legend comes back, as printing
// starts at once.
#include "frame/module.h"

namespace tx::form4562 {

void showCapacityNotice(Module& module);

}  // namespace tx::form4562
