/*
 * Draws the empty frame by loading it into the message board's table and showing it. The
 * attributes must be set before anything is shown in them, and the frame must be in the table
 * before clearUpperArea(8), which relies on entry 8.
 */
#include "activity/framed_screen.h"

#include <string>
#include <vector>

#include "frame/screens.h"

namespace tx::activity {

namespace {

using namespace box;
constexpr int kDividerRow = 9;

// 76 fill characters and the two ends make up the 78 columns.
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

  // Entry k is row k.
  std::vector<MessageEntry> frame;
  frame.push_back({frameLine(kTopLeft, kHorizontal, kTopRight), 1});
  for (int k = 2; k <= 22; ++k) frame.push_back({frameLine(kVertical, ' ', kVertical), k});
  // Elements count from 0, so row 9 is element 8.
  frame[kDividerRow - 1].text = frameLine(kDividerLeft, kHorizontal, kDividerRight);
  frame.push_back({frameLine(kBottomLeft, kHorizontal, kBottomRight), 23});
  board.showMessages(frame, board.normalAttribute);
  board.clearUpperArea(8);
}

}  // namespace tx::activity
