/*
 * Checks what the operator sees and what reaches the paper while a form module prints.
 * preparePrinting shows the alignment prompt, waits for a key and then puts up the key legend; the
 * printer channel is built after it, prints the set-up string if the flag asks for it, and looks
 * at the keyboard between lines. F1 pauses there until a key is pressed. F10, once armCancel has
 * been called, leaves for the menu by throwing LeaveForMenu. A scripted key sequence plays the
 * operator, and F2 takes a snapshot.
 */
#include "frame/printing_frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "frame/printer_channel.h"
#include "host/host.h"
#include "host/script_backend.h"
#include "tests/frame/recording_recovery.h"
#include "tests/support/console_support.h"
#include "tests/support/parameter_block_builder.h"
#include "tests/support/temp_dir.h"

namespace tx {
namespace {

constexpr const char* kSetup3 = "\033P ";             // position 11, 3 characters
constexpr const char* kSetup10 = "\033E\033(s12H  ";  // position 163, 10 characters
// A screen attribute is background * 16 + foreground: the parameter block's colours 07 on 01 give
// 1 * 16 + 7 = 0x17, and highlight 15 gives 16 + 15 = 0x1F.
constexpr std::uint8_t kNormal = 0x17;                // colour 7 on 1
constexpr std::uint8_t kHighlight = 0x1F;             // colour 15 on 1

std::string parameterBlock(std::string_view setupFlag, std::string_view pitch) {
  return test::ParameterBlockBuilder::blank()
      .set("pageStart", "<P>")
      .set("setupFlag", setupFlag)
      .set("setupString", kSetup3)
      .set("normal", "07")
      .set("background", "01")
      .set("highlight", "15")
      .set("setupString12", kSetup10)
      .set("printer", "LPT1:")
      .set("pitch", pitch)
      .text();
}

// A form module on a scripted host whose printer is a file of the scratch
// directory. F2 is armed as a probe: pressed in a script, it records the
// screen and the bytes on paper at that moment.
struct PrintingModule {
  explicit PrintingModule(std::string_view keys, std::string_view setupFlag = "N", std::string_view pitch = "10",
                          std::string failpoints = "")
      : host(settings(dir, std::move(failpoints)),
             std::make_unique<host::ScriptBackend>(host::parseKeyScript(keys), std::nullopt)),
        module(host, ParameterBlock::parse(parameterBlock(setupFlag, pitch))) {
    // The probe captures this, so the fixture must stay at its address. It is armed in the body,
    // once all members exist.
    module.console().arm(host::keys::function(2), [this] {
      screens.push_back(module.console().screen());
      printedAtProbe.push_back(printed());
    });
  }

  static host::HostSettings settings(const test::TempDir& dir, std::string failpoints) {
    host::HostSettings s;
    s.driveRoots = {{'C', dir.path()}};
    s.printer = (dir / "printer.out").string();
    s.failpoints = std::move(failpoints);
    return s;
  }
  std::filesystem::path printerFile() const { return dir / "printer.out"; }
  std::string printed() const { return std::filesystem::exists(printerFile()) ? test::readFile(printerFile()) : ""; }
  const host::Screen& screen() { return module.console().screen(); }

  void printLines(PrinterChannel& channel, std::initializer_list<const char*> lines) {
    for (const char* text : lines) {
      channel.text(text);
      channel.endLine();
    }
  }

  test::TempDir dir;
  host::Host host;
  Module module;
  // Each F2 adds one entry to both vectors, so equal indices belong to the same moment.
  std::vector<host::Screen> screens;
  std::vector<std::string> printedAtProbe;
};

std::string line(std::string_view text) { return std::string(text) + "\r\n"; }

TEST(PrintingFrameTest, PreparationShowsTheFramedAlignmentPromptThenTheKeyLegend) {
  // F2 records the prompt while it waits; a then answers it, and the live screen shows the legend.
  PrintingModule fixture("<F2> a");
  preparePrinting(fixture.module);

  ASSERT_EQ(fixture.screens.size(), 1u);
  const host::Screen& prompt = fixture.screens[0];
  EXPECT_EQ(prompt.at(1, 2).ch, 0xC9);
  EXPECT_EQ(prompt.at(12, 79).ch, 0xBA);
  EXPECT_EQ(prompt.at(21, 79).ch, 0xBC);
  test::expectCells(prompt, 12, 12, "SET PAPER ALIGNMENT AND PRESS ANY KEY TO START PRINTING", kNormal);

  const host::Screen& legend = fixture.screen();
  // The prompt is wiped from column 3 to 78 (76 cells), which leaves the frame in columns 2 and 79
  // standing.
  test::expectCells(legend, 12, 3, std::string(76, ' '), kNormal);
  EXPECT_EQ(legend.at(12, 2).ch, 0xBA);
  test::expectCells(legend, 14, 27, "F1 ", kHighlight);
  test::expectCells(legend, 14, 30, " MOMENTARILY STOP PRINTING", kNormal);
  test::expectCells(legend, 16, 27, "F10 ", kHighlight);
  test::expectCells(legend, 16, 31, "CANCEL PRINT & RETURN TO MENU", kNormal);
}

TEST(PrintingFrameTest, F10AtTheAlignmentPromptLeavesWithoutOpeningThePrinter) {
  PrintingModule fixture("<F10> a");
  // F10 comes back as LeaveForMenu because armCancel was called first; the missing file shows that
  // the printer is opened later than preparePrinting's wait.
  fixture.module.armCancel();
  EXPECT_THROW(preparePrinting(fixture.module), LeaveForMenu);
  EXPECT_FALSE(std::filesystem::exists(fixture.printerFile()));
  EXPECT_EQ(fixture.module.whatIsIncomplete(), "") << "no printout was begun";
}

struct SetupCase {
  const char* name;
  const char* flag;
  const char* pitch;
  std::string bytes;  // what the printer holds after the open and one page start
};

void PrintTo(const SetupCase& c, std::ostream* out) { *out << c.name; }

class PrinterSetupTest : public testing::TestWithParam<SetupCase> {};

// The channel's constructor is where the set-up string would be printed. The flag is
// case-sensitive: with "y" the paper holds the page start alone.
TEST_P(PrinterSetupTest, TheSetUpStringIsALineOfItsOwn) {
  PrintingModule fixture("", GetParam().flag, GetParam().pitch);
  PrinterChannel channel(fixture.module);
  channel.pageStart();
  channel.finish();
  EXPECT_EQ(fixture.printed(), GetParam().bytes);
}

// Flag "Y" with pitch 10 and 12 and flag "N" are run end to end by the
// cases form_print_setup_*; here only what those do not show.
INSTANTIATE_TEST_SUITE_P(Flags, PrinterSetupTest, testing::Values(SetupCase{"LowerCaseFlag", "y", "12", line("<P>")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintingFrameTest, ASetUpStringThatCannotBePrintedLeavesThePrintoutAbandoned) {
  PrintingModule fixture("x", "Y", "10", "print=27");
  std::vector<Failure> seen;
  fixture.module.installRecovery(
      std::make_unique<test::RecordingRecovery>(seen, test::RecordingRecovery::Answer::Leave));
  // The exception leaves the constructor, so no destructor of the channel runs; the constructor
  // itself must record the printout as cut short and undo its hold on key waits.
  EXPECT_THROW({ PrinterChannel channel(fixture.module); }, LeaveForMenu);
  EXPECT_EQ(fixture.module.whatIsIncomplete(), "the printout is incomplete: printing was cut short after 0 lines");
  // Nothing of the channel is left behind: a wait for a key flushes no printer.
  EXPECT_EQ(fixture.module.console().readKey(), host::Key::character('x'));
  EXPECT_EQ(fixture.printed(), "");
}

TEST(PrintingFrameTest, F1PausesBetweenTwoLinesUntilAKeyAndPrintingGoesOn) {
  // a starts the printing, F1 falls due at the check after line two, F2 records the pause and k
  // ends it.
  PrintingModule fixture("a @2:<F1> <F2> k");
  preparePrinting(fixture.module);
  PrinterChannel channel(fixture.module);
  fixture.printLines(channel, {"one", "two", "three"});

  ASSERT_EQ(fixture.screens.size(), 1u);  // the probe, pressed during the pause
  test::expectCells(fixture.screens[0], 18, 27, "Press Any Key To Continue Printing", kNormal);
  test::expectCells(fixture.screens[0], 14, 27, "F1 ", kHighlight);
  EXPECT_EQ(fixture.printedAtProbe[0], line("one") + line("two")) << "on paper before the pause waits";
  test::expectCells(fixture.screen(), 18, 27, std::string(35, ' '), kNormal);
  channel.finish();
  EXPECT_EQ(fixture.printed(), line("one") + line("two") + line("three"));
}

TEST(PrintingFrameTest, F10DuringThePauseLeavesAndNothingMoreIsPrinted) {
  // F1 falls due after line one, and F10 then arrives while the pause waits. "one" is already on
  // paper, since waiting for a key sends out held lines; "two" is never started.
  PrintingModule fixture("a @1:<F1> <F10> k");
  fixture.module.armCancel();
  preparePrinting(fixture.module);
  PrinterChannel channel(fixture.module);
  EXPECT_THROW(fixture.printLines(channel, {"one", "two"}), LeaveForMenu);
  EXPECT_EQ(fixture.printed(), line("one"));
}

}  // namespace
}  // namespace tx
