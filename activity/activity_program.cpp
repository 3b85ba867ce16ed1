#include "activity/activity_program.h"

#include "activity/activity_report.h"
#include "activity/activity_return.h"
#include "activity/activity_startup.h"
#include "activity/extraction.h"
#include "activity/selection_dialog.h"

namespace tx::activity {

namespace {

// Start-up, the dialog and the report; an N at the confirmation or a stopped
// scan begins again from the start-up.
void Work(ActivityModule& activity) {
  for (;;) {
    StartUp(activity);
    ReportSelection selection;
    if (RunSelectionDialog(activity, selection) == DialogOutcome::Restart) continue;
    try {
      PrintActivityReport(activity, selection);
      return;
    } catch (const RestartModule&) {
    }
  }
}

}  // namespace

ProgramDefinition ActivityProgram(std::optional<ActivityModule>& activity, std::size_t keySpaceBytes) {
  return {"TXACTIV", "Prints the annual activity report: the acquisitions and dispositions of a year.",
          ModuleKind::Activity,
          [&activity, keySpaceBytes](Module& module) {
            activity.emplace(module, keySpaceBytes);
            Work(*activity);
          },
          [&activity, keySpaceBytes](Module& module) {
            if (!activity) activity.emplace(module, keySpaceBytes);
            return ReturnToMenu(*activity);
          }};
}

}  // namespace tx::activity
