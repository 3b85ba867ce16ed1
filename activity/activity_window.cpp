/*
 * Turns a report year and its closing month into the first and last month covered.
 */
#include "activity/activity_window.h"

namespace tx::activity {

ActivityWindow ActivityWindow::of(int reportYear, int yearEndMonth) {
  const long year = reportYear * 100L;
  // December needs its own case: 8612 - 99 would give 8513, which is no month.
  if (yearEndMonth == 12) return {year + 1, year + 12};
  // Taking off 99 goes back one year (100) and on one month (1).
  return {year + yearEndMonth - 99, year + yearEndMonth};
}

}  // namespace tx::activity
