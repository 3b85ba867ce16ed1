#include "activity/activity_report.h"

#include "activity/activity_printing.h"
#include "activity/activity_return.h"
#include "activity/activity_startup.h"
#include "activity/extraction.h"
#include "activity/selection_dialog.h"

namespace tx::activity {

void ActivityReport::work() {
  for (;;) {
    StartUp(activity_);
    ReportSelection selection;
    if (RunSelectionDialog(activity_, selection) == DialogOutcome::Restart) continue;
    try {
      PrintActivityReport(activity_, selection);
      return;
    } catch (const RestartModule&) {}
  }
}

int ActivityReport::returnToMenu() { return ReturnToMenu(activity_); }

}  // namespace tx::activity
