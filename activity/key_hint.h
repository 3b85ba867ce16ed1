#pragma once
// The key hints of row 24: a key name in the highlight colour inside a
// sentence in the normal colours, written at the cursor, which is hidden.
#include <string_view>

#include "frame/module.h"

namespace tx::activity {

void showKeyHint(Module& module, int column, std::string_view before, std::string_view key, std::string_view after);

}  // namespace tx::activity
