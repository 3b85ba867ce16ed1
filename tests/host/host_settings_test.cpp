#include "host/host_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/clock.h"
#include "host/host_error.h"

namespace tx::host {
namespace {

HostSettings settingsWith(const std::map<std::string, std::string>& environment) {
  return HostSettings::read([&](const char* name) -> const char* {
    auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
  });
}

TEST(HostSettings, SourceDateEpochFromTheFirstToTheLastSecondTheClockCanShow) {
  DateTime last = Clock(settingsWith({{"SOURCE_DATE_EPOCH", "253402300799"}})).now();
  EXPECT_EQ(last.year, 9999);
  EXPECT_EQ(last.month, 12);
  EXPECT_EQ(last.day, 31);
  EXPECT_EQ(last.second, 59);
  EXPECT_EQ(Clock(settingsWith({{"SOURCE_DATE_EPOCH", "0"}})).now().year, 1970);
  for (const char* bad : {"253402300800", "99999999999999999", "999999999999999999999", "-1", "1e9"})
    EXPECT_THROW(settingsWith({{"SOURCE_DATE_EPOCH", bad}}), HostSetupError) << bad;
}

TEST(HostSettings, TheStringSpaceIsAWholeNumberOfBytes) {
  EXPECT_EQ(settingsWith({}).stringSpace, std::nullopt);
  EXPECT_EQ(settingsWith({{"TX_STRING_SPACE", "7000"}}).stringSpace, 7000u);
  EXPECT_EQ(settingsWith({{"TX_STRING_SPACE", "0"}}).stringSpace, 0u);
  for (const char* bad : {"", "-1", "+5", "7k", " 70", "1e6", "99999999999999999999"})
    EXPECT_THROW(settingsWith({{"TX_STRING_SPACE", bad}}), HostSetupError) << bad;
}

}  // namespace
}  // namespace tx::host
