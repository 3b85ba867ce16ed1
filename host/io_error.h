#pragma once
// A failing file, printer or device operation, carrying the system's error
// code (53 file not found, 61 disk full, 71 disk not ready, ...).
#include <stdexcept>
#include <string>

namespace tx::host {

class IoError : public std::runtime_error {
 public:
  explicit IoError(int code, const std::string& detail = {}, std::string hostDetail = {}, std::string setting = {})
      : std::runtime_error("error " + std::to_string(code) + (detail.empty() ? "" : ": " + detail)),
        code_(code),
        hostDetail_(std::move(hostDetail)),
        setting_(std::move(setting)) {}
  int code() const { return code_; }
  // What the host lacks, naming the DOS name and the host path behind it
  // ("drive B: is /srv/acct, which does not exist"); empty for failures
  // that are not about the host's set-up.
  const std::string& hostDetail() const { return hostDetail_; }
  // The environment variable that set up what the host lacks
  // ("TX_DRIVE_B", "TX_PRINTER"); empty without a host detail.
  const std::string& setting() const { return setting_; }

 private:
  int code_;
  std::string hostDetail_;
  std::string setting_;
};

}  // namespace tx::host
