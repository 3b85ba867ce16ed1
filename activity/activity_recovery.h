#pragma once
// The activity module's error recovery. A missing data file during the
// existence checks goes to the data-disk prompt, a missing menu program to
// the program-diskette prompt; every other failure shows its message on
// the board and, after a key, leaves for the menu. It never retries.
#include "activity/activity_module.h"

namespace tx::activity {

class ActivityRecovery : public Recovery {
 public:
  explicit ActivityRecovery(ActivityModule& activity) : activity_(activity) {}
  // Never returns: every way out leaves the failed step.
  void handle(const Failure& failure) override;

 private:
  [[noreturn]] void errorExit(const Failure& failure);

  ActivityModule& activity_;
};

}  // namespace tx::activity
