/*
 * Parses a comma-separated list of failures and counts runs against its entries. An entry is
 * step=code, then optionally *count and @firstRun, each 1 if left out; a signal name may stand in
 * place of the code. Each call of nextRun is one run of the step: it gives the code for count runs
 * beginning with firstRun, and nullopt otherwise.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "host/failpoint_list.h"
#include "host/host_error.h"

namespace tx::host {
namespace {

TEST(Failpoints, ParsesTheListForms) {
  // The blank after the first comma is not part of the step's name, and code 0 is a valid entry.
  auto entries = parseFailpoints("write-test=70, print=27*2,write-export=61@3,start-menu=0");
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].step, "write-test");
  EXPECT_EQ(entries[0].code, 70);
  EXPECT_EQ(entries[0].count, 1);
  EXPECT_EQ(entries[1].step, "print");
  EXPECT_EQ(entries[1].count, 2);
  EXPECT_EQ(entries[2].firstRun, 3);
  EXPECT_EQ(entries[3].code, 0);
  EXPECT_TRUE(parseFailpoints("").empty());
}

TEST(Failpoints, RejectsMalformedEntries) {
  for (const char* bad :
       {"write-test", "=70", "print=x", "print=27*0", "print=27*", "print=27@0", "print=SIGKILL", "print=sigterm"})
    EXPECT_THROW(parseFailpoints(bad), HostSetupError) << bad;
}

// The largest code is 255 and the largest count 999999999; one more of either is refused, as is a
// number too big for an int, and none is cut down to fit.
TEST(Failpoints, NumbersOutOfRangeAreSetUpErrors) {
  EXPECT_EQ(parseFailpoints("print=255*999999999@999999999")[0].count, 999'999'999);
  for (const char* bad : {"print=256", "print=27*1000000000", "print=27*2147483647", "print=27@2147483648", "print=-1"})
    EXPECT_THROW(parseFailpoints(bad), HostSetupError) << bad;
}

// Even the largest count must not upset the sum that tells where the failing runs end.
TEST(Failpoints, TheLongestCountFailsFromItsFirstRun) {
  Failpoint longest(parseFailpoints("print=27*999999999")[0]);
  EXPECT_EQ(longest.nextRun(), 27);
  EXPECT_EQ(longest.nextRun(), 27);
}

TEST(Failpoints, ASignalEntryNamesItsSignal) {
  auto entries = parseFailpoints("write-export=SIGTERM@2,print=SIGHUP");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].signal, SIGTERM);
  EXPECT_EQ(entries[0].firstRun, 2);
  EXPECT_EQ(entries[1].signal, SIGHUP);
}

TEST(Failpoints, FailTheFirstCountRunsFromTheirFirstRun) {
  // The fields are step, code, count and first run: this one fails runs 1 and 2, and the one with
  // 61, 1, 3 fails run 3 alone.
  Failpoint twice(FailpointEntry{"print", 27, 2, 1});
  EXPECT_EQ(twice.nextRun(), 27);
  EXPECT_EQ(twice.nextRun(), 27);
  EXPECT_EQ(twice.nextRun(), std::nullopt);
  Failpoint third(FailpointEntry{"write-export", 61, 1, 3});
  EXPECT_EQ(third.nextRun(), std::nullopt);
  EXPECT_EQ(third.nextRun(), std::nullopt);
  EXPECT_EQ(third.nextRun(), 61);
  EXPECT_EQ(third.nextRun(), std::nullopt);
  Failpoint menu(FailpointEntry{"start-menu", 0, 1, 1});  // code 0 is a failure too
  EXPECT_EQ(menu.nextRun(), 0);
  Failpoint none;
  EXPECT_EQ(none.nextRun(), std::nullopt);
}

}  // namespace
}  // namespace tx::host
