#pragma once
// What the activity report is asked to show: the answers of the selection
// dialog and the captions it keeps for the column headings.
#include <string>

namespace tx::activity {

enum class SelectionMethod { Classification = 1, Location = 2, UserField1 = 3, UserField2 = 4 };

struct ReportSelection {
  int reportYear = 0;  // 0-99, printed after "19"
  SelectionMethod selectionMethod = SelectionMethod::Classification;
  std::string methodName;         // as shown and printed, with its blanks
  int bookNumber = 1;             // 1-5
  std::string bookName;           // as shown and printed, with its blanks
  std::string userField1Caption;  // 10 characters, as stored
  std::string userField2Caption;  // 9 characters, as stored
};

}  // namespace tx::activity
