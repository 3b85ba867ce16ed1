/*
 * Feeds made-up environments to HostSettings::read through a lookup callback, in place of the
 * process's own. A value that cannot be taken must throw HostSetupError from the read itself,
 * before there are settings to use. One test turns the callback into a recorder of the names asked
 * for, and the last checks how nameSetting words a variable for a set-up message.
 */
#include "host/host_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "host/clock.h"
#include "host/host_error.h"

namespace tx::host {
namespace {

// A name missing from the map gives null, as getenv does, while one set to nothing gives an empty
// string. The pointers lead into the caller's map, which outlives the read.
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
  // 253402300800 is one second past the end of year 9999. The longest value does not fit 64 bits,
  // so a parse that wraps round would be caught here.
  for (const char* bad : {"253402300800", "99999999999999999", "999999999999999999999", "-1", "1e9"})
    EXPECT_THROW(settingsWith({{"SOURCE_DATE_EPOCH", bad}}), HostSetupError) << bad;
}

TEST(HostSettings, TheStringSpaceIsAWholeNumberOfBytes) {
  EXPECT_EQ(settingsWith({}).stringSpace, std::nullopt);
  EXPECT_EQ(settingsWith({{"TX_STRING_SPACE", "7000"}}).stringSpace, 7000u);
  EXPECT_EQ(settingsWith({{"TX_STRING_SPACE", "0"}}).stringSpace, 0u);
  // strtoul would take several of these: it skips the blank of " 70", accepts the sign of "+5" and
  // stops at the k of "7k".
  for (const char* bad : {"", "-1", "+5", "7k", " 70", "1e6", "99999999999999999999"})
    EXPECT_THROW(settingsWith({{"TX_STRING_SPACE", bad}}), HostSetupError) << bad;
}

TEST(HostSettings, TheHelpsTableNamesEveryVariableTheSettingsRead) {
  std::set<std::string> read;
  HostSettings::read([&](const char* name) -> const char* {
    const std::string_view variable = name;
    // TX_DRIVE_ has nine characters, so ten in all means one drive letter. Every such name folds
    // into the single row the table has for drives.
    read.insert(variable.starts_with("TX_DRIVE_") && variable.size() == 10 ? "TX_DRIVE_<L>" : name);
    return nullptr;
  });
  std::set<std::string> listed;
  for (const HostVariable& variable : hostVariables()) listed.emplace(variable.name);
  EXPECT_EQ(read, listed);
}

TEST(HostSettings, ASetUpLineNamesTheVariableAndTheMenusSettingBehindIt) {
  // TX_SET_BY holds variable=origin words parted by runs of blanks; =x, TX_DRIVE_Q= and junk are
  // not whole ones. TX_DRIVE_E has a whole word but no value of its own, so it still counts as not
  // set.
  const std::map<std::string, std::string> byTheMenu = {
      {"TX_DRIVE_B", "/srv/acme"},
      {"TX_PRINTER", "|lp"},
      {"TX_SET_BY", " TX_DRIVE_B=drive.B  TX_PRINTER=--printer =x TX_DRIVE_Q= junk TX_DRIVE_E=drive.E"},
      {"TX_SETTINGS", "/home/me/settings"}};
  std::map<std::string, std::string> noFile = byTheMenu;
  noFile.erase("TX_SETTINGS");
  const struct {
    const char* what;
    std::map<std::string, std::string> environment;
    const char* variable;
    const char* named;
  } cases[] = {
      {"not set", {}, "TX_DRIVE_B", "TX_DRIVE_B is not set"},
      {"set empty", {{"TX_DRIVE_B", ""}}, "TX_DRIVE_B", "TX_DRIVE_B is not set"},
      {"set by hand", {{"TX_DRIVE_B", "/srv/acme"}}, "TX_DRIVE_B", "TX_DRIVE_B"},
      {"set by the menu from its settings", byTheMenu, "TX_DRIVE_B", "TX_DRIVE_B, from drive.B in /home/me/settings"},
      {"set by the menu from an option", byTheMenu, "TX_PRINTER", "TX_PRINTER, from txmenu's --printer"},
      {"said by the menu but not set", byTheMenu, "TX_DRIVE_E", "TX_DRIVE_E is not set"},
      {"said in no word the menu could write", byTheMenu, "TX_DRIVE_Q", "TX_DRIVE_Q is not set"},
      {"set by the menu, no file named", noFile, "TX_DRIVE_B",
       "TX_DRIVE_B, from drive.B in the menu program's settings"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(settingsWith(c.environment).nameSetting(c.variable), c.named);
  }
}

}  // namespace
}  // namespace tx::host
