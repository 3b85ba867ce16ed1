#pragma once
// The shape of the text cursor, from the scan lines the PC cursor covers.
namespace tx::host {

enum class CursorShape { Underline, Block };

// Up to three scan lines (the PC's usual cursor covers the bottom two) is an
// underline; a taller cursor, or a split one (start below stop), a block.
CursorShape cursorShape(int startLine, int stopLine);

}  // namespace tx::host
