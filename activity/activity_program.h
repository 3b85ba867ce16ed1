#pragma once
// The activity report as a report of the frame (frame/program.h): it owns
// the activity module's own values for the whole run.
#include "activity/activity_module.h"
#include "frame/program.h"

namespace tx::activity {

class ActivityReport : public Report {
 public:
  explicit ActivityReport(Module& module) : activity_(module) {}
  void work() override;
  int returnToMenu() override;

 private:
  ActivityModule activity_;
};

}  // namespace tx::activity
