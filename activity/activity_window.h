#pragma once
// The months an activity report covers, as YYMM, from the report year and
// the fiscal year-end month, and which list an asset belongs to.
#include "activity/asset_activity.h"

namespace tx::activity {

struct ActivityWindow {
  long start = 0;  // YYMM
  long end = 0;

  // December: January to December of the year; month m: month m + 1 of
  // the year before up to month m (86 with June: 8507 to 8606).
  static ActivityWindow of(int reportYear, int yearEndMonth);

  bool contains(const ActivityDate& date) const {
    return date.present() && date.month() >= start && date.month() <= end;
  }
  // Held when the window opens: acquired before it (or with no date) and
  // not disposed before it.
  bool heldAtStart(const ActivityDate& acquired, const ActivityDate& disposed) const {
    const bool acquiredBefore = !acquired.present() || acquired.month() < start;
    const bool disposedBefore = disposed.present() && disposed.month() < start;
    return acquiredBefore && !disposedBefore;
  }
  // A disposition of the window: disposed in it, acquired no later.
  bool disposedIn(const ActivityDate& acquired, const ActivityDate& disposed) const {
    return contains(disposed) && acquired.month() <= end;
  }
};

}  // namespace tx::activity
