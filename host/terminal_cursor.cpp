/*
 * Judges the cursor by height, not position.
 */
#include "host/terminal_cursor.h"

namespace tx::host {

// Both ends count, so 4 to 7 is a block.
CursorShape cursorShape(int startLine, int stopLine) {
  return startLine <= stopLine && stopLine - startLine < 3 ? CursorShape::Underline : CursorShape::Block;
}

}  // namespace tx::host
