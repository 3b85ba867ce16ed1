/*
 * Gathers what a run has to report and prints each text once on standard error. Steps note or
 * withdraw their set-up problems while the run goes on, and the end of the run has them printed
 * after the summary. Since said texts are remembered, a second call prints only what is new.
 */
#include "frame/run_ending.h"

#include <algorithm>
#include <cstdio>

#include "frame/exit_status.h"
#include "host/script_backend.h"
#include "host/signals.h"

namespace tx {

EndOfRun endOfRun(const host::ScriptExhausted& exhausted) { return {exhausted.what(), kExitScriptRanOut}; }

EndOfRun endOfRun(const host::StopRequest& stop) {
  return {"stopped by " + std::string(host::stopSignalName(stop.signal)), host::stopExitStatus(stop.signal)};
}

// Dropping the old entry first keeps one problem per step and moves a renewed one to the end of
// the order.
void RunEnding::noteSetupProblem(Step step, std::string line) {
  forget(step);
  problems_.emplace_back(step, std::move(line));
}

void RunEnding::forget(Step step) {
  std::erase_if(problems_, [step](const auto& problem) { return problem.first == step; });
}

bool RunEnding::firstTime(const std::string& text) {
  if (std::find(said_.begin(), said_.end(), text) != said_.end()) return false;
  said_.push_back(text);
  return true;
}

void RunEnding::say(const std::string& reason, const std::string& incomplete) {
  std::vector<std::string> lines;
  std::string summary;
  for (const std::string& part : {reason, incomplete}) {
    // The two parts are checked separately: if the incomplete part was said at the hand-over, a
    // later call with a reason prints the reason alone.
    if (part.empty() || !firstTime(part)) continue;
    summary += (summary.empty() ? "" : "; ") + part;
  }
  if (!summary.empty()) lines.push_back(summary);
  for (const auto& [step, line] : problems_)
    if (firstTime(line)) lines.push_back(line);
  for (const std::string& line : lines) std::fprintf(stderr, "%s: %s\n", programName_.c_str(), line.c_str());
}

}  // namespace tx
