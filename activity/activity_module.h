#pragma once
// The activity module: the frame's module with the values of its own, the
// message board and what it keeps of the company record.
#include <string>

#include "activity/message_board.h"
#include "frame/module.h"

namespace tx::activity {

// Kept from record 1 of the company file.
struct CompanySummary {
  std::string companyName;
  std::string highestAssetNumber;  // as the file holds it, five digits
  std::string lowestAssetNumber;
  long assetRecordCount = 0;       // highest - lowest + 1
  int yearEndMonth = 0;            // fiscal year-end month, 1-12
};

struct ActivityModule {
  explicit ActivityModule(Module& frame) : module(frame), board(frame.console()) {}

  Module& module;
  MessageBoard board;
  CompanySummary company;
};

}  // namespace tx::activity
