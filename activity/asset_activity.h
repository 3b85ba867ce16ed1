#pragma once
// What the activity report takes from one asset: its two dates in sortable
// and printed form, its cost in the chosen book, its sales price, its group
// field and its status.
#include <string>
#include <string_view>

#include "activity/report_selection.h"
#include "frame/records.h"

namespace tx::activity {

// A stored date MMDDYY as the report uses it. A stored value below 1 (or
// of more than six digits) is no date (0). The sortable form YYMMDD is taken as six digits, zero-padded,
// so years 00-09 keep their months.
class ActivityDate {
 public:
  explicit ActivityDate(float stored);

  long sortable() const { return sortable_; }     // YYMMDD, 0 for no date
  long month() const { return sortable_ / 100; }  // YYMM, 0 for no date
  bool present() const { return sortable_ != 0; }
  // " YYMMDD": the sortable form with its leading blank, as in sort keys.
  std::string sortText() const;
  // "MM/DD/YY"; "00/00/00" for no date.
  std::string printed() const;

 private:
  long sortable_ = 0;
  char digits_[7]{};  // the six digits and a terminating zero
};

// The group field of the selection method, with all its stored characters.
std::string_view groupField(records::AssetView asset, SelectionMethod method);

// The cost of the asset in book 1-5.
long double bookCost(records::AssetView asset, int bookNumber);

// Status code "I": kept on file, never reported.
bool isInactive(records::AssetView asset);

}  // namespace tx::activity
