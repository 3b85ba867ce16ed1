// The activity module's start-up, error recovery and return to the menu on
// a recorded console: what each prompt and error screen shows, in which
// attribute, at the moment it waits for its key.
#include <gtest/gtest.h>

#include "activity/activity_module.h"
#include "activity/activity_recovery.h"
#include "activity/activity_return.h"
#include "activity/activity_startup.h"
#include "frame/channels.h"
#include "host/host.h"
#include "tests/support/console_support.h"
#include "tests/support/parameter_block_builder.h"
#include "tests/support/temp_dir.h"
#include "tools/data_set.h"

namespace tx::activity {
namespace {

using test::Recording;
using test::RecordingBackend;

// Normal 7, background 1, highlight 14, error 12, cursor lines 3 and 5, data drive B:.
std::string parameterBlockText() {
  // The colours are given as decimal text, so "14" is fourteen and appears as the digit E in the
  // attributes below.
  return test::ParameterBlockBuilder::blank()
      .set("dataDrive", "B:")
      .set("normal", "07")
      .set("background", "01")
      .set("highlight", "14")
      .set("error", "12")
      .set("cursorStart", "03")
      .set("cursorStop", "05")
      .set("fixedDisk", "Y")
      .text();
}

// An attribute is background times 16 plus foreground: 1 * 16 + 7 = 0x17 and 1 * 16 + 14 = 0x1E.
// Bright white is 15 on background 0, the look before the parameter block's colours are in use.
constexpr std::uint8_t kNormal = 0x17, kHighlight = 0x1E, kBrightWhite = 15;
// The tone expected for each beep, in the form in which the recording keeps it.
const std::pair<int, double> kAttention{75, 6};

// One activity module on a host of its own, with a data drive and a program drive in a temporary
// folder. Tests act on the members directly and then compare what the recording caught.
class ActivityRun {
 public:
  // The first keys answer the module's reads in order; workKeys arrive while it is working, as
  // typed-ahead keys. A failpoint such as "check-data=53" makes the named step fail with that
  // error code.
  explicit ActivityRun(std::deque<host::Key> keys, std::string failpoints = "", std::deque<host::Key> workKeys = {}) {
    data::DataSet data;
    data.setCompany("name", "ACME TOOL & DIE");
    data.setCompany("lowest", "00100");
    data.setCompany("highest", "00112");
    data.setCompany("yearEndMonth", "06");
    data.write(dir / "B");
    test::writeFile(dir / "C" / "TXMENU.EXE", "MZ");

    host::HostSettings settings;
    settings.driveRoots = {{'B', dir / "B"}, {'C', dir / "C"}};
    settings.failpoints = std::move(failpoints);
    // The data files, drive roots and failpoints must be in place before this, since the host is
    // built from the settings. Each object below is then built on the one before it.
    host = std::make_unique<host::Host>(
        settings, std::make_unique<RecordingBackend>(std::move(keys), std::move(workKeys), recording));
    module = std::make_unique<Module>(*host, ParameterBlock::parse(parameterBlockText()));
    activity = std::make_unique<ActivityModule>(*module);
  }

  const host::Screen& screen() { return module->console().screen(); }

  // The order of these members matters: they are destroyed from the last to the first, so the
  // activity goes before its module, the module before its host, and the folder goes last.
  test::TempDir dir;
  Recording recording;
  std::unique_ptr<host::Host> host;
  std::unique_ptr<Module> module;
  std::unique_ptr<ActivityModule> activity;
};

using test::cellText;
using test::expectCells;
using test::rowIsBlank;

TEST(ActivityStartUp, TheDataDiskPromptIsInBrightWhiteUntilTheCompanyRecordHasBeenRead) {
  // The failpoint acts once: the first check fails and brings up the prompt, and the check after
  // ENTER succeeds, so a single screen is recorded.
  ActivityRun run({host::keys::Enter}, "check-data=53");
  startUp(*run.activity);

  ASSERT_EQ(run.recording.screens.size(), 1u);
  const host::Screen& prompt = run.recording.screens[0];
  // Messages are centred in 78 columns with a half rounded up. This one has 51 characters, and (78
  // - 51) / 2 = 13.5 gives column 14.
  expectCells(prompt, 12, 14, "120 - PLEASE LOAD THE TALLIX VERSION 4.01 DATA DISK", kBrightWhite);
  expectCells(prompt, 14, 21, "Press ENTER to Continue - ESC to Exit", kBrightWhite);  // 20.5 goes up
  EXPECT_EQ(run.recording.tones, (std::vector{kAttention}));

  // ENTER: the checks pass, the company record is read, the framed screen is set up.
  EXPECT_EQ(run.activity->board.highlightAttribute, kHighlight);
  EXPECT_EQ(run.activity->board.normalAttribute, kNormal);
  EXPECT_TRUE(run.module->channels().isOpen(DataFile::Company));
}

TEST(ActivityStartUp, ReadsTheCompanyRecordAndEndsOnTheFramedScreen) {
  ActivityRun run({});
  startUp(*run.activity);

  namespace field = records::company;
  const records::CompanyRecord& company = run.module->company();
  // The field has a fixed width of 30: the name takes 15 characters and blanks fill the rest.
  EXPECT_EQ(company.text(field::name), "ACME TOOL & DIE" + std::string(15, ' '));
  EXPECT_EQ(company.text(field::highestAssetNumber), "00112");
  EXPECT_EQ(company.text(field::lowestAssetNumber), "00100");
  // Asset numbers 00100 to 00112, both ends included: 112 - 100 + 1 = 13.
  EXPECT_EQ(company.assetRecordCount(), 13);
  EXPECT_EQ(company.yearEndMonth(), 6);

  const host::Screen& screen = run.screen();
  // The frame is 1 + 76 + 1 = 78 columns wide and runs from row 1 to row 23, with a dividing line
  // in row 9. Column 79 and row 24 therefore have to be blank.
  expectCells(screen, 1, 1, "\xC9" + std::string(76, '\xCD') + "\xBB", kNormal);
  expectCells(screen, 5, 1, "\xBA" + std::string(76, ' ') + "\xBA", kNormal);
  expectCells(screen, 9, 1, "\xCC" + std::string(76, '\xCD') + "\xB9", kNormal);
  expectCells(screen, 22, 1, "\xBA" + std::string(76, ' ') + "\xBA", kNormal);
  expectCells(screen, 23, 1, "\xC8" + std::string(76, '\xCD') + "\xBC", kNormal);
  EXPECT_EQ(screen.at(1, 79).ch, ' ');
  EXPECT_TRUE(rowIsBlank(screen, 24));
  EXPECT_EQ(screen.cursor().startLine, 3);
  EXPECT_EQ(screen.cursor().stopLine, 5);
  EXPECT_EQ(run.activity->board.messageCount(), 8);
  EXPECT_TRUE(run.recording.tones.empty());
}

TEST(ActivityStartUp, DisarmsEveryFunctionKeyAndKeepsKeysTypedAhead) {
  ActivityRun run({host::keys::F10, host::keys::F1, host::keys::Enter}, "check-data=53", {host::Key::character('z')});
  int trapped = 0;
  // Both keys are armed before start-up and then pressed at the prompt. If start-up left either
  // one armed, its handler would raise the count.
  run.module->console().arm(host::keys::F1, [&] { ++trapped; });
  run.module->console().arm(host::keys::F10, [&] { ++trapped; });
  run.module->console().checkpoint();  // 'z' pressed before the module asks for anything

  startUp(*run.activity);
  EXPECT_EQ(trapped, 0);
  // The prompt, then one beep each for z, F10 and F1, which are no answers.
  EXPECT_EQ(run.recording.tones, (std::vector{kAttention, kAttention, kAttention, kAttention}));
  EXPECT_EQ(run.recording.screens.size(), 3u);  // z came from the type-ahead, not from a read
}

TEST(ActivityStartUp, EscAtTheDataDiskPromptLeavesForTheMenu) {
  ActivityRun run({host::keys::Esc}, "check-data=53");
  // ESC leaves by exception, before the company file is opened, which the next line confirms.
  EXPECT_THROW(startUp(*run.activity), LeaveForMenu);
  EXPECT_FALSE(run.module->channels().isOpen(DataFile::Company));
}

TEST(ActivityRecoveryScreen, BeforeTheCompanyRecordTheErrorLinesAreInBrightWhite) {
  // The failure comes while the company file is being opened, so the colours of the parameter
  // block are not in use yet and the error screen appears in bright white. Any key ends it.
  ActivityRun run({host::Key::character('x')}, "open-company=53");
  EXPECT_THROW(startUp(*run.activity), LeaveForMenu);

  ASSERT_EQ(run.recording.screens.size(), 1u);
  const host::Screen& shown = run.recording.screens[0];
  expectCells(shown, 19, 22, "U N R E C O G N I Z E D   E R R O R", kBrightWhite);
  expectCells(shown, 21, 16, "Look Up This Error Code In The Reference Manual", kBrightWhite);
  expectCells(shown, 22, 25, "Error Code= 53   LINE= 1300 ", kBrightWhite);
  expectCells(shown, 24, 9, "       Press Any Key to Return to the Reporting Menu         ", kBrightWhite);
  EXPECT_EQ(run.recording.tones, (std::vector{kAttention}));
}

TEST(ActivityRecoveryScreen, OnTheFramedScreenTheMessageIsInTheHighlightAttributeAndIsClearedAfterTheKey) {
  ActivityRun run({host::Key::character('x')});
  startUp(*run.activity);
  ActivityRecovery recovery(*run.activity);
  // The handler is called directly with a made-up failure, code 61 in the write test, which has
  // its own message instead of the general error screen. It never returns normally; it leaves by
  // exception after the key.
  EXPECT_THROW(recovery.handle(Failure{61, Step::WriteTest}), LeaveForMenu);

  ASSERT_EQ(run.recording.screens.size(), 1u);
  const host::Screen& shown = run.recording.screens[0];
  expectCells(shown, 3, 36, std::string(9, ' '), kHighlight);  // the title area, in the highlight colour
  // Rows 19 and 21 are left out because they hold the message. The 75 blanks from column 3 reach
  // column 77, just inside the right edge of the frame in column 78.
  for (int row : {11, 12, 13, 14, 15, 16, 17, 18, 20}) expectCells(shown, row, 3, std::string(75, ' '), kNormal);
  expectCells(shown, 19, 28, "906 - D I S K   F U L L", kHighlight);
  expectCells(shown, 21, 13, "Remove All Non-TALLIX Files From The Program Diskette", kHighlight);
  expectCells(shown, 24, 9, "       Press Any Key to Return to the Reporting Menu         ", kHighlight);
  EXPECT_FALSE(shown.cursor().visible);
  EXPECT_EQ(run.recording.tones, (std::vector{kAttention}));

  // The recorded screen is the one at the wait for the key; this is the live one after it, where
  // the message rows must be blank again.
  const host::Screen& after = run.screen();
  expectCells(after, 19, 3, std::string(75, ' '), kNormal);
  expectCells(after, 21, 3, std::string(75, ' '), kNormal);
  expectCells(after, 24, 3, std::string(75, ' '), kNormal);
  expectCells(after, 21, 1, "\xBA", kNormal);  // the frame stays
  // Three more than the 8 counted after a plain start-up.
  EXPECT_EQ(run.activity->board.messageCount(), 11);
  // Cursor output from here on is in the error colour on the background.
  EXPECT_EQ(run.module->console().currentAttribute(), 0x1C);
}

TEST(ActivityReturn, TheProgramDisketteIsAskedForOnAClearedScreenInTheNormalAttribute) {
  ActivityRun run({host::Key::character('x')}, "open-menu=53");
  // Start-up runs first so that there is a framed screen and an open company file for the return
  // to clear away.
  startUp(*run.activity);
  EXPECT_EQ(returnToMenu(*run.activity), 0);  // the menu file found is no program of this host

  ASSERT_EQ(run.recording.screens.size(), 1u);
  const host::Screen& shown = run.recording.screens[0];
  expectCells(shown, 12, 17, "121 - PLEASE LOAD TALLIX PROGRAM DISKETTE #3", kNormal);
  expectCells(shown, 14, 27, "Press Any Key to Continue", kNormal);  // 26.5 goes up
  // Every row but the two with text must be blank, which shows that the frame has gone as well.
  for (int row = 1; row <= 25; ++row) {
    if (row != 12 && row != 14) {
      EXPECT_TRUE(rowIsBlank(shown, row)) << row;
    }
  }
  EXPECT_EQ(run.recording.tones, (std::vector{kAttention}));
  EXPECT_FALSE(run.module->channels().isOpen(DataFile::Company));
}

}  // namespace
}  // namespace tx::activity
