#pragma once
// The activity module: the frame's module with the values of its own, the
// message board and what it keeps of the company record.
#include <string>

#include "activity/key_space.h"
#include "activity/message_board.h"
#include "frame/module.h"

namespace tx::activity {

// Kept from record 1 of the company file.
struct CompanySummary {
  std::string companyName;
  std::string highestAssetNumber;  // as the file holds it, five digits
  std::string lowestAssetNumber;
  long assetRecordCount = 0;  // highest - lowest + 1
  int yearEndMonth = 0;       // fiscal year-end month, 1-12
};

struct ActivityModule {
  explicit ActivityModule(Module& frame, std::size_t keySpaceBytes = KeySpace::kDefaultBytes)
      : module(frame), board(frame.console()), keySpace(keySpaceBytes) {}

  Module& module;
  MessageBoard board;
  CompanySummary company;
  // Switched on by End in a field: every later field of the run takes its
  // initial value without asking.
  bool acceptRemaining = false;
  // What the sort keys of the activity lists draw on.
  KeySpace keySpace;
};

}  // namespace tx::activity
