// The dates and the window of the activity report.
#include <gtest/gtest.h>

#include "activity/activity_window.h"

namespace tx::activity {
namespace {

// Stored dates are numbers in month, day, year order, and sortable() moves the year to the front:
// 70485 reads as 07/04/85 and becomes 850704. Dropping the day leaves 8507 for month(). Values
// below one (0.5, -10186) and one too long for six digits (1e7) come out as zero in every form.
TEST(ActivityDate, IsTakenAsSixDigitsAndNoDateBelowOne) {
  struct Case {
    float stored;
    long sortable;
    long month;
    const char* sortText;
    const char* printed;
  };
  const Case cases[] = {
      {123185, 851231, 8512, " 851231", "12/31/85"},
      {70485, 850704, 8507, " 850704", "07/04/85"},
      // Years 00-09: the sortable date has five digits and is zero-padded.
      {10105, 50101, 501, " 050101", "01/01/05"},
      {123100, 1231, 12, " 001231", "12/31/00"},
      {0, 0, 0, " 000000", "00/00/00"},
      {0.5f, 0, 0, " 000000", "00/00/00"},
      {-10186, 0, 0, " 000000", "00/00/00"},
      {1e7f, 0, 0, " 000000", "00/00/00"},
  };
  for (const Case& c : cases) {
    const ActivityDate date(c.stored);
    EXPECT_EQ(date.sortable(), c.sortable) << c.stored;
    EXPECT_EQ(date.month(), c.month) << c.stored;
    EXPECT_EQ(date.sortText(), c.sortText) << c.stored;
    EXPECT_EQ(date.printed(), c.printed) << c.stored;
  }
}

// Both ends are year-month numbers. A year ending in June 1986 starts at 8507; a December year end
// rolls the start over to January of the same year, 8601, and not to a month 13.
TEST(ActivityWindow, RunsFromTheMonthAfterTheYearEndOfThePreviousYear) {
  const ActivityWindow june = ActivityWindow::of(86, 6);
  EXPECT_EQ(june.start, 8507);
  EXPECT_EQ(june.end, 8606);
  const ActivityWindow december = ActivityWindow::of(86, 12);
  EXPECT_EQ(december.start, 8601);
  EXPECT_EQ(december.end, 8612);
}

TEST(ActivityWindow, SortsAssetsIntoTheRollForward) {
  const ActivityWindow window = ActivityWindow::of(86, 6);
  // By month these are 0, 8506, 8507, 8606 and 8607, so they lie on and just outside both limits
  // of the window 8507 to 8606.
  const ActivityDate none(0), before(63085), first(70185), last(63086), after(70186);
  EXPECT_TRUE(window.heldAtStart(before, none));
  EXPECT_TRUE(window.heldAtStart(none, none));       // no acquisition date
  EXPECT_TRUE(window.heldAtStart(before, first));    // disposed in the year
  EXPECT_FALSE(window.heldAtStart(before, before));  // disposed before it
  EXPECT_FALSE(window.heldAtStart(first, none));
  EXPECT_TRUE(window.contains(first));
  EXPECT_TRUE(window.contains(last));
  EXPECT_FALSE(window.contains(after));
  // No date is month 0, which lies below the start.
  EXPECT_FALSE(window.contains(none));
  EXPECT_TRUE(window.disposedIn(before, last));
  EXPECT_FALSE(window.disposedIn(before, none));  // never disposed
  EXPECT_FALSE(window.disposedIn(after, last));   // acquired after the year
  EXPECT_FALSE(window.disposedIn(before, after));
}

}  // namespace
}  // namespace tx::activity
