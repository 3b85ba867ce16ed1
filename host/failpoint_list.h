#pragma once
// The failpoints of TX_FAIL: "step=code" or "step=code*count", separated by
// commas; "@n" after either form lets the step work n-1 times first
// ("write-export=61@3" fails the third line written). "step=SIGTERM" (or
// SIGINT, SIGHUP, SIGQUIT, with "@n" as well) sends that stop signal to the
// program as the step runs, and the step then works.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tx::host {

struct FailpointEntry {
  std::string step;
  int code = 0;
  int count = 1;     // how many runs fail
  int firstRun = 1;  // the first run that fails
  int signal = 0;    // a stop signal sent instead of a failure
};

// The limits of the numbers of an entry: error codes are a byte, counts and
// run numbers up to 999,999,999.
inline constexpr int kMaxFailpointCode = 255;
inline constexpr int kMaxFailpointRuns = 999'999'999;

// Throws HostSetupError on a malformed entry or a number out of range.
std::vector<FailpointEntry> parseFailpoints(std::string_view list);

// The failing state of one step: counts its runs and says when one must fail.
class Failpoint {
 public:
  Failpoint() = default;
  explicit Failpoint(const FailpointEntry& failpoint) : entry_(failpoint), armed_(true) {}
  // Called each time the step runs: the error code it must fail with, if
  // any. A signal failpoint sends its signal here and lets the step run.
  // Inline for the steps without one (nearly all): once per printed line.
  std::optional<int> nextRun() {
    if (!armed_) return std::nullopt;
    return nextArmedRun();
  }

 private:
  std::optional<int> nextArmedRun();

  FailpointEntry entry_{};
  bool armed_ = false;
  long long runs_ = 0;
};

}  // namespace tx::host
