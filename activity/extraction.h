#pragma once
// The extraction of the activity report: one scan over every asset record
// per phase, which builds the list of the phase's assets (sort key and
// record number), sorts it, and in the acquisition phase adds up the cost
// held when the report year opens. Esc during a scan asks whether to stop;
// a list that runs out of room ends its scan with a notice, and the run
// notes that its report is incomplete (said on standard error at the end).
#include <string>
#include <vector>

#include "activity/activity_module.h"
#include "activity/activity_window.h"
#include "activity/report_selection.h"
#include "frame/exact_sum.h"

namespace tx::activity {

enum class Phase { Acquisitions, Dispositions };

// Thrown when the user stops a scan: the module starts over from its
// start-up and the selection dialog.
struct RestartModule {};

// Record numbers in the order of their sort keys (group field, then the
// phase's date).
using ActivityList = std::vector<long>;

class Extraction {
 public:
  Extraction(ActivityModule& activity, const ReportSelection& selection);

  // Once per confirmed selection: the data directory and the checks of the
  // data files again, the window, both master files opened.
  void prepare();
  // Scans, shows its progress and sorts. The acquisition phase also sums
  // beginningCost.
  ActivityList extract(Phase phase);

  const ActivityWindow& window() const { return window_; }
  const ExactSum& beginningCost() const { return beginningCost_; }

 private:
  // Esc asks whether to stop extracting; any other key is dropped.
  void checkKeyboard();
  void showOutOfMemory();

  ActivityModule& activity_;
  const ReportSelection& selection_;
  KeySpace& keySpace_;
  ActivityWindow window_;
  ExactSum beginningCost_;
};

}  // namespace tx::activity
