#include "activity/framed_screen.h"

#include <string>

#include "frame/screens.h"

namespace tx::activity {

namespace {

using namespace box;
constexpr int kDividerRow = 9;

std::string FrameLine(char left, char fill, char right) { return left + std::string(76, fill) + right; }

}  // namespace

void ShowFramedScreen(ActivityModule& activity) {
  Module& module = activity.module;
  const ParameterBlock& params = module.params();
  MessageBoard& board = activity.board;

  module.useNormalColour();
  module.console().clear();
  // Whenever the module shows the cursor it has the configured shape.
  module.console().setCursorShape(params.cursorStart, params.cursorStop);
  board.SetAttributes(params.normalForeground, params.highlight, params.background);

  MessageTable& table = board.messageTable;
  table.set(1, FrameLine(kTopLeft, kHorizontal, kTopRight), 1);
  for (int k = 2; k <= 22; ++k) table.set(k, FrameLine(kVertical, ' ', kVertical), k);
  table.set(kDividerRow, FrameLine(kDividerLeft, kHorizontal, kDividerRight), kDividerRow);
  table.set(23, FrameLine(kBottomLeft, kHorizontal, kBottomRight), 23);
  board.messageCount = 23;
  board.messageAttribute = board.normalAttribute;
  board.ShowMessages();
  board.ClearUpperArea(8);
}

}  // namespace tx::activity
