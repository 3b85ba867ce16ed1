#pragma once
// The activity module: the frame's module (which holds the company record)
// with the values of its own and the message board.
#include "activity/key_space.h"
#include "activity/message_board.h"
#include "frame/module.h"

namespace tx::activity {

struct ActivityModule {
  explicit ActivityModule(Module& frame, std::size_t keySpaceBytes = KeySpace::kDefaultBytes)
      : module(frame), board(frame.console()), keySpace(keySpaceBytes) {}

  Module& module;
  MessageBoard board;
  // Switched on by End in a field: every later field of the run takes its
  // initial value without asking.
  bool acceptRemaining = false;
  // What the sort keys of the activity lists draw on.
  KeySpace keySpace;
};

}  // namespace tx::activity
