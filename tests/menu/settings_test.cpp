// The settings file: what a good one gives, and one message for each thing
// that can be wrong with one, naming the file and the line.
#include "menu/settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/temp_dir.h"

namespace tx::menu {
namespace {

namespace fs = std::filesystem;

// googletest builds a new fixture for each test, so a test may add folders or variables without
// the next one seeing them.
class SettingsFile : public ::testing::Test {
 protected:
  // The constructor body runs once all members are set up, so `dir` is ready here. "plain" is a
  // file, not a folder, so that a drive can point to a path that exists and is still wrong.
  SettingsFile() {
    fs::create_directories(dir / "acme");
    fs::create_directories(dir / "home" / "books");
    test::writeFile(dir / "plain", "a file");
  }

  // The text goes straight to the parser and nothing is written to file(). That path only has to
  // be known, as messages start with it and relative folders are taken from its parent.
  Settings parse(const std::string& text) { return parseSettings(text, file(), lookup); }
  fs::path file() const { return dir / "settings"; }

  // Must stay declared before `environment`, whose initializer already uses `dir` for HOME;
  // members are set up in the order of declaration.
  test::TempDir dir;
  std::map<std::string, std::string> environment{{"HOME", (dir / "home").string()}};
  // Reads the map at each call, so a variable that a test adds later is seen by the next lookup.
  // An unset name gives null, as getenv does. The pointer belongs to the map's string and holds
  // until that entry is changed or removed.
  Lookup lookup = [this](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  };
};

TEST_F(SettingsFile, TakesEachKeyAndTheDefaultsOfTheRest) {
  // The input varies the spelling on purpose: drive letters in both cases, a drive with a colon,
  // lower-case a4 and y, and quoted values next to bare ones.
  const Settings s = parse(
      "# a comment, and a blank line\n"
      "\n"
      "drive.b = acme\n"
      "drive.E = ~/books\n"
      "data-drive = b:\n"
      "printer = reports/{company}/form.pdf\n"
      "paper = a4\n"
      "setup = y\n"
      "setup-string = \"\\x1BE\"\n"
      "page-start = \" P \"\n"
      "highlight-colour = 14\n"
      "fixed-disk = N\n"
      "clock = 1986-12-31 09:00:00\n");
  EXPECT_EQ(s.drives.at('B'), dir / "acme");  // relative to the settings file's folder
  // The ~ stands for HOME as `lookup` gives it, here the folder "home" of `dir`, not the home of
  // whoever runs the test.
  EXPECT_EQ(s.drives.at('E'), dir / "home" / "books");
  // Written as "b:" in the file: the letter is raised to upper case and the colon dropped.
  EXPECT_EQ(s.dataDrive, 'B');
  EXPECT_EQ(s.printer, (dir / "reports" / "{company}" / "form.pdf").string());  // its folder is looked at by each run
  EXPECT_EQ(s.paper, "A4");
  EXPECT_TRUE(s.setup);
  // The file holds \x1BE, of which the parser takes two hex digits, 1B, and leaves E as a
  // character. A C++ literal takes as many hex digits as follow, so the expected text is split in
  // two to keep the E out of the escape.
  EXPECT_EQ(s.setupString,
            "\x1B"
            "E");
  // The quotes keep the blanks at both ends of the value.
  EXPECT_EQ(s.pageStart, " P ");
  EXPECT_EQ(s.highlightColour, 14);
  EXPECT_FALSE(s.fixedDisk);
  EXPECT_EQ(s.clock, "1986-12-31 09:00:00");
  // Not set: the defaults of an ordinary installation.
  EXPECT_EQ(s.programDrive, 'C');
  EXPECT_EQ(s.normalColour, 7);
  EXPECT_EQ(s.backgroundColour, 1);
  EXPECT_EQ(s.errorColour, 12);
  EXPECT_EQ(s.titleColour, 14);
  EXPECT_EQ(s.cursorStart, 6);
  EXPECT_EQ(s.cursorStop, 7);
  EXPECT_EQ(s.printerDevice, "LPT1:");
  EXPECT_EQ(s.pitch, "10");
  EXPECT_EQ(s.setupString12, "");
  // No subdirectory is set, so the data folder is just the folder of the data drive, B.
  EXPECT_EQ(s.dataFolder(), dir / "acme");
}

TEST_F(SettingsFile, ADefaultPageStartIsAFormFeed) {
  EXPECT_EQ(parse("drive.B = acme\nprinter = p\n").pageStart, "\x0C");
}

TEST_F(SettingsFile, ASubdirectoryIsFoundInAnyCase) {
  // The folder on disk is Data86 and the setting says DATA86. The setting keeps its own spelling,
  // while dataFolder() must give the spelling on disk, or the path would not open on a
  // case-sensitive file system.
  fs::create_directories(dir / "acme" / "Data86");
  const Settings s = parse("drive.B = acme\nprinter = p\ndata-subdirectory = DATA86\n");
  EXPECT_EQ(s.subdirectory, "DATA86");
  EXPECT_EQ(s.dataFolder(), dir / "acme" / "Data86");
}

TEST_F(SettingsFile, SaysWhatIsWrongWithTheFileAndTheLine) {
  const std::string d = dir.path().string();
  const std::string base = "drive.B = acme\nprinter = p\n";
  // clang-format off
  const std::pair<std::string, std::string> cases[] = {
      {"colour = 7\n",                               ":1: unknown key 'colour'"},
      {"just words\n",                               ":1: expected key = value"},
      {"= 7\n",                                      ":1: a value without a key"},
      {"printer = \"p\n",                            ":1: the value's closing double quote is missing"},
      {"printer = \"p\" q\n",                        ":1: text after the value's closing double quote"},
      {base + "page-start = \"\\q\"\n",              ":3: unknown escape \\q (\\xNN, \\\\ and \\\" are known)"},
      {"drive.B = missing\nprinter = p\n",           ":1: the folder " + d + "/missing does not exist"},
      {"drive.B = plain\nprinter = p\n",             ":1: " + d + "/plain is not a folder"},
      {"drive.BB = acme\n",                          ":1: 'drive.BB' names no drive letter (drive.A to drive.Z)"},
      {"drive.B = acme\ndrive.b = acme\n",           ":2: drive.b is set twice (first on line 1)"},
      {base + "printer = q\n",                       ":3: printer is set twice (first on line 2)"},
      {base + "normal-colour = 40\n",                ":3: '40' is not a number from 0 to 31"},
      {base + "background-colour = 8\n",             ":3: '8' is not a number from 0 to 7"},
      {base + "cursor-stop = x\n",                   ":3: 'x' is not a number from 0 to 31"},
      {base + "background-colour = 7\n",             ":3: normal-colour 7 is the background colour: its text would not show"},
      {base + "title-colour = 17\n",                 ":3: title-colour 17 is the background colour: its text would not show"},
      {base + "fixed-disk = maybe\n",                ":3: 'maybe' is not Y or N"},
      {base + "data-drive = 7\n",                    ":3: '7' is not a drive letter (A to Z)"},
      {base + "data-drive = C\n",                    ":3: the data drive cannot be the program drive C"},
      {base + "drive.C = acme\n",                    ":3: drive C is the program drive, whose folder the menu keeps itself"},
      {base + "data-subdirectory = ACCT\n",          ":3: the folder ACCT does not exist in " + d + "/acme"},
      {base + "data-subdirectory = TOO-LONG9\n",     ":3: 'TOO-LONG9' is not a folder name of up to 8 letters and digits"},
      {base + "data-subdirectory = A\\B\n",          ":3: 'A\\B' is not a folder name of up to 8 letters and digits"},
      {"drive.B = acme\nprinter = nowhere/p.pdf\n",  ":2: the printer's folder " + d + "/nowhere does not exist"},
      {"drive.B = acme\nprinter = |\n",              ":2: the printer is empty"},
      {base + "paper = legal\n",                     ":3: 'legal' is not Letter or A4"},
      {base + "setup-string = ABCD\n",               ":3: 'ABCD' is longer than 3 characters"},
      {base + "printer-device = PRINTER\n",          ":3: 'PRINTER' is longer than 5 characters"},
      {base + "pitch = 1x\n",                        ":3: '1x' is not a pitch code of one or two digits"},
      {base + "clock = tomorrow\n",                  ":3: 'tomorrow' is not a clock of the form YYYY-MM-DD HH:MM:SS"},
      {"drive.B = acme\n",                           ": no printer: add printer = FILE, FILE.pdf or |command"},
      {"printer = p\n",                              ": no folder for the data drive: add drive.B = FOLDER"},
      {"data-drive = E\nprinter = p\n",              ":1: no folder for the data drive: add drive.E = FOLDER"},
  };
  // clang-format on
  for (const auto& [text, message] : cases) {
    // Adds the case's text to a failure message, since all cases share the lines below.
    SCOPED_TRACE(text);
    try {
      parse(text);
      // Reached only when parse() threw nothing. ADD_FAILURE does not leave the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "taken";
    } catch (const SettingsError& error) {
      // Compares the whole message, so a wrong line number or a second error tacked on fails too.
      EXPECT_EQ(error.what(), file().string() + message);
    }
  }
}

TEST_F(SettingsFile, AFileThatIsNotThereSaysHowToMakeOne) {
  try {
    // The fixture never makes "none", and the message carries no line number because there is no
    // text to count in.
    readSettings(dir / "none", lookup);
    ADD_FAILURE() << "read";
  } catch (const SettingsError& error) {
    EXPECT_EQ(error.what(),
              (dir / "none").string() + ": no settings file (txmenu --init FOLDER writes one for a data folder)");
  }
}

// Each step adds a variable and leaves the earlier ones set, so the test shows which one wins and
// not just that each works: TX_SETTINGS before XDG_CONFIG_HOME before HOME.
TEST_F(SettingsFile, IsLookedForAtTxSettingsThenInTheConfigFolder) {
  EXPECT_EQ(settingsPath(lookup), dir / "home" / ".config" / "txmenu" / "settings");
  environment["XDG_CONFIG_HOME"] = (dir / "config").string();
  EXPECT_EQ(settingsPath(lookup), dir / "config" / "txmenu" / "settings");
  // Names the settings file itself; the other two name folders, below which txmenu/settings is
  // added.
  environment["TX_SETTINGS"] = (dir / "mine").string();
  EXPECT_EQ(settingsPath(lookup), dir / "mine");
}

}  // namespace
}  // namespace tx::menu
