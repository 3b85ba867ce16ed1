/*
 * Settles at construction whether time is fixed or running. A given time text or epoch is
 * converted once and now() returns it unchanged; with neither, now() reads the system's local time
 * at each call.
 */
#include "host/clock.h"

#include <cstdio>

#include "host/host_error.h"

namespace tx::host {

namespace {

DateTime fromTm(const std::tm& tm) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

Clock::Clock(const HostSettings& settings) {
  if (settings.now) {
    DateTime t{};
    char extra = 0;
    // The final %c catches trailing text: "2024-01-02 03:04:05x" fills seven fields and is
    // refused, while the bare time fills six.
    int fields = std::sscanf(settings.now->c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                             &t.minute, &t.second, &extra);
    if (fields != 6 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
      throw HostSetupError("TX_NOW must be 'YYYY-MM-DD HH:MM:SS', not '" + *settings.now + "'");
    fixed_ = true;
    fixedTime_ = t;
  } else if (settings.sourceDateEpoch) {
    std::time_t seconds = static_cast<std::time_t>(*settings.sourceDateEpoch);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    fixed_ = true;
    fixedTime_ = fromTm(tm);
  }
}

DateTime Clock::now() const {
  if (fixed_) return fixedTime_;
  std::time_t seconds = std::time(nullptr);
  std::tm tm{};
  localtime_r(&seconds, &tm);
  return fromTm(tm);
}

}  // namespace tx::host
