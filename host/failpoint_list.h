#pragma once
// The failpoints of TX_FAIL: "step=code" or "step=code*count", separated by
// commas; "@n" after either form lets the step work n-1 times first
// ("write-export=61@3" fails the third line written).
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
};

// Throws HostSetupError on a malformed entry.
std::vector<FailpointEntry> parseFailpoints(std::string_view list);

// The failing state of one step: counts its runs and says when one must fail.
class Failpoint {
 public:
  Failpoint() = default;
  explicit Failpoint(const FailpointEntry& failpoint) : entry_(failpoint), armed_(true) {}
  // Called each time the step runs: the error code it must fail with, if any.
  std::optional<int> nextRun() {
    if (!armed_) return std::nullopt;
    ++runs_;
    if (runs_ < entry_.firstRun || runs_ >= entry_.firstRun + entry_.count) return std::nullopt;
    return entry_.code;
  }

 private:
  FailpointEntry entry_{};
  bool armed_ = false;
  int runs_ = 0;
};

}  // namespace tx::host
