#pragma once
// A failing file, printer or device operation, carrying the system's error
// code (53 file not found, 61 disk full, 71 disk not ready, ...).
#include <stdexcept>
#include <string>

namespace tx::host {

class IoError : public std::runtime_error {
 public:
  explicit IoError(int code, const std::string& detail = {}, std::string hostDetail = {})
      : std::runtime_error("error " + std::to_string(code) + (detail.empty() ? "" : ": " + detail)),
        code_(code),
        hostDetail_(std::move(hostDetail)) {}
  int code() const { return code_; }
  // What the host lacks, naming the DOS name and the host path behind it
  // ("drive B: is /srv/acct, which does not exist"); empty for failures
  // that are not about a missing host path.
  const std::string& hostDetail() const { return hostDetail_; }

 private:
  int code_;
  std::string hostDetail_;
};

}  // namespace tx::host
