#pragma once
// The clock of printed headings: TX_NOW when set, else SOURCE_DATE_EPOCH
// (UTC), else the local time.
#include <ctime>

#include "host/host_settings.h"

namespace tx::host {

struct DateTime {
  int year, month, day, hour, minute, second;
};

class Clock {
 public:
  // Throws HostSetupError for a TX_NOW that is not "YYYY-MM-DD HH:MM:SS".
  explicit Clock(const HostSettings& settings);
  DateTime now() const;

 private:
  bool fixed_ = false;
  DateTime fixedTime_{};
};

}  // namespace tx::host
