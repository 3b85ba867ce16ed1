#pragma once
// A failing file, printer or device operation, carrying the system's error
// code (53 file not found, 61 disk full, 71 disk not ready, ...).
#include <stdexcept>
#include <string>

namespace tx::host {

class IoError : public std::runtime_error {
 public:
  explicit IoError(int code, const std::string& detail = {})
      : std::runtime_error("error " + std::to_string(code) + (detail.empty() ? "" : ": " + detail)), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace tx::host
