#pragma once
// What a run leaves on standard error: every line starts with the program's
// name and is said once, whether the run ends here or as the menu program
// takes over, in this order: why the run ended early together with what it
// left incomplete (one line), then one line for each step the run did not
// get past for want of something the host was to give (the DOS name, the
// host path and the variable or setting behind it).
#include <string>
#include <utility>
#include <vector>

#include "frame/steps.h"

namespace tx::host {
class ScriptExhausted;
struct StopRequest;
}  // namespace tx::host

namespace tx {

// How a run ends: why it ended early (empty when it did not) and its exit
// status.
struct EndOfRun {
  std::string reason;
  int status = 0;
};
// The endings the host brings about, the same in every program: the key
// script had no key left for a prompt, or a stop signal arrived.
EndOfRun endOfRun(const host::ScriptExhausted& exhausted);
EndOfRun endOfRun(const host::StopRequest& stop);

class RunEnding {
 public:
  explicit RunEnding(std::string programName) : programName_(std::move(programName)) {}

  // What `step` lacked ("drive B: is /srv/acct, which does not exist
  // (TX_DRIVE_B)"): replaces what it lacked before.
  void noteSetupProblem(Step step, std::string line);
  // The step runs again: what it lacked may be there now; a failure notes
  // it again.
  void stepRuns(Step step) {
    if (!problems_.empty()) forget(step);
  }

  // Says on standard error what has not been said yet: `reason` and
  // `incomplete` in one line (either may be empty), then the set-up
  // problems.
  void say(const std::string& reason, const std::string& incomplete);

 private:
  void forget(Step step);
  // Whether `text` is yet to be said; from now on it counts as said.
  bool firstTime(const std::string& text);

  std::string programName_;
  std::vector<std::pair<Step, std::string>> problems_;  // in the order they arose
  std::vector<std::string> said_;                       // parts and lines said so far
};

}  // namespace tx
