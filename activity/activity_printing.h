#pragma once
// The activity report from the confirmed selection to the completion
// screen: the acquisition scan, the ready screen, the printer, the
// acquisition section, the disposition scan and section, the cost summary.
// From the opening of the printer on, F10 asks whether to stop printing.
#include "activity/activity_module.h"
#include "activity/report_selection.h"

namespace tx::activity {

// Throws RestartModule when the user stops a scan, LeaveForMenu for every
// way to the menu; returns after the completion screen's key.
void printActivityReport(ActivityModule& activity, const ReportSelection& selection);

}  // namespace tx::activity
