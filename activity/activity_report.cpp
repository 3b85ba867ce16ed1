#include "activity/activity_report.h"

#include "activity/activity_printing.h"
#include "activity/activity_return.h"
#include "activity/activity_startup.h"
#include "activity/extraction.h"
#include "activity/selection_dialog.h"

namespace tx::activity {

void ActivityReport::work() {
  for (;;) {
    startUp(activity_);
    ReportSelection selection;
    if (runSelectionDialog(activity_, selection) == DialogOutcome::Restart) continue;
    try {
      printActivityReport(activity_, selection);
      return;
    } catch (const RestartModule&) {}
  }
}

int ActivityReport::returnToMenu() { return activity::returnToMenu(activity_); }

}  // namespace tx::activity
