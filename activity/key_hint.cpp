/*
 * Writes a sentence on row 24 in three pieces; only the first is positioned, so the others must
 * follow it directly.
 */
#include "activity/key_hint.h"

#include "host/console.h"

namespace tx::activity {

void showKeyHint(Module& module, int column, std::string_view before, std::string_view key, std::string_view after) {
  host::Console& console = module.console();
  console.setCursorVisible(false);
  module.useNormalColour();
  console.printAt(24, column, before);
  module.useHighlightColour();
  console.print(key);
  module.useNormalColour();
  console.print(after);
}

}  // namespace tx::activity
