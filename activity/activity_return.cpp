#include "activity/activity_return.h"

#include "frame/return_to_menu.h"
#include "frame/screens.h"

namespace tx::activity {

namespace {
// Thrown by the program-diskette prompt after its key.
struct RepeatMenuTest {};
}  // namespace

int ReturnToMenu(ActivityModule& activity) {
  Module& module = activity.module;
  module.channels.closeAll();
  restoreDataDirectory(module);
  for (;;) {
    try {
      return startMenuProgram(module, "TXMENU.EXE");
    } catch (const RepeatMenuTest&) {
    }
  }
}

void ProgramDiskettePrompt(ActivityModule& activity) {
  Module& module = activity.module;
  MessageBoard& board = activity.board;
  module.useNormalColour();
  module.console().clear();
  attentionTone(module);
  module.channels.closeAll();
  board.ShowCentredPair("121 - PLEASE LOAD TALLIX PROGRAM DISKETTE #3", 12, "Press Any Key to Continue", 14,
                        board.VisibleNormal());
  waitForKey(module);
  throw RepeatMenuTest{};
}

}  // namespace tx::activity
