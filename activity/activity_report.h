#pragma once
// The activity report as a report of the frame (frame/program.h): it owns
// the activity module's own values for the whole run.

#include "activity/activity_module.h"
#include "frame/program.h"
#include "host/host.h"

namespace tx::activity {

class ActivityReport : public Report {
 public:
  // The key space of the activity lists is TX_STRING_SPACE bytes large, or
  // of its default size.
  explicit ActivityReport(Module& module)
      : activity_(module, module.host().settings().stringSpace.value_or(KeySpace::kDefaultBytes)) {}
  // Start-up, the dialog and the report; an N at the confirmation or a
  // stopped scan begins again from the start-up.
  void work() override;
  int returnToMenu() override;

 private:
  ActivityModule activity_;
};

}  // namespace tx::activity
