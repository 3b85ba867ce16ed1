/*
 * Hands control to the menu program by way of the frame; when its file is missing, the prompt
 * waits for a key and ends by throwing RepeatHandOver.
 */
#include "activity/activity_return.h"

#include "frame/channels.h"
#include "frame/error_messages.h"
#include "frame/return_to_menu.h"
#include "frame/screens.h"

namespace tx::activity {

int returnToMenu(ActivityModule& activity) { return handOverToMenu(activity.module, "TXMENU.EXE"); }

void programDiskettePrompt(ActivityModule& activity) {
  Module& module = activity.module;
  MessageBoard& board = activity.board;
  module.useNormalColour();
  module.console().clear();
  attentionTone(module);
  // Closed before the user is asked to change diskettes, so that no channel stays open across the
  // change.
  module.channels().closeAll();
  board.showCentredPair(kLoadProgramDiskette3, 12, kPressAnyKeyToContinue, 14, board.visibleNormal());
  waitForKey(module);
  throw RepeatHandOver{};
}

}  // namespace tx::activity
