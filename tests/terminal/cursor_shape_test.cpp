#include <gtest/gtest.h>

#include "host/terminal_cursor.h"

namespace tx::host {
namespace {

TEST(CursorShape, FromScanLines) {
  struct Case {
    int start;
    int stop;
    CursorShape shape;
  };
  const Case cases[] = {
      {6, 7, CursorShape::Underline},  // the colour adapter's usual cursor
      {7, 7, CursorShape::Underline},   {5, 7, CursorShape::Underline},
      {12, 13, CursorShape::Underline},  // the monochrome adapter's usual cursor
      {4, 7, CursorShape::Block},        // half a cell
      {0, 7, CursorShape::Block},       {0, 13, CursorShape::Block},
      {7, 6, CursorShape::Block},  // split: start below stop wraps round the cell
  };
  for (const Case& c : cases) EXPECT_EQ(cursorShape(c.start, c.stop), c.shape) << c.start << "-" << c.stop;
}

}  // namespace
}  // namespace tx::host
