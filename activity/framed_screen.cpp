#include "activity/framed_screen.h"

#include <string>

#include "frame/screens.h"

namespace tx::activity {

namespace {

using namespace box;
constexpr int kDividerRow = 9;

std::string frameLine(char left, char fill, char right) { return left + std::string(76, fill) + right; }

}  // namespace

void showFramedScreen(ActivityModule& activity) {
  Module& module = activity.module;
  const ParameterBlock& params = module.params();
  MessageBoard& board = activity.board;

  module.useNormalColour();
  module.console().clear();
  // Whenever the module shows the cursor it has the configured shape.
  module.console().setCursorShape(params.cursorStart, params.cursorStop);
  board.setAttributes(params.normalForeground, params.highlight, params.background);

  MessageTable& table = board.messageTable;
  table.set(1, frameLine(kTopLeft, kHorizontal, kTopRight), 1);
  for (int k = 2; k <= 22; ++k) table.set(k, frameLine(kVertical, ' ', kVertical), k);
  table.set(kDividerRow, frameLine(kDividerLeft, kHorizontal, kDividerRight), kDividerRow);
  table.set(23, frameLine(kBottomLeft, kHorizontal, kBottomRight), 23);
  board.messageCount = 23;
  board.messageAttribute = board.normalAttribute;
  board.showMessages();
  board.clearUpperArea(8);
}

}  // namespace tx::activity
