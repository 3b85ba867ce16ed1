/*
 * Drives a printer channel against a scripted host and compares the exact bytes that reach the
 * paper. Table-driven cases cover column placement and number masks; the tests after them cover
 * failures, keyboard checks and how a printout ends. Pieces go from the channel into a block of
 * held lines, which reaches the printer file or command when the block is full, when the program
 * waits for a key, or when the printout ends. Paper must therefore be read after one of these. A
 * failed write goes to the recovery installed in the module, whose answer decides whether it is
 * tried again.
 */
#include "frame/printer_channel.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "frame/channels.h"
#include "host/error_codes.h"
#include "host/host.h"
#include "host/script_backend.h"
#include "tests/frame/recording_recovery.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/parameter_block_builder.h"
#include "tests/support/temp_dir.h"
#include "tools/data_set.h"

namespace tx {
namespace {

// A form module on a scripted host whose printer is a file of the scratch
// directory (or the command `printer`). The page-start control string is "<P>".
struct PrintingModule {
  // The members are built in the order dir, host, module, and each needs the one before it:
  // settings reads the path of dir, and the module is given the host. An empty key script or
  // failpoint string is passed on as it is; an empty printer name selects the scratch file.
  explicit PrintingModule(std::string_view keys = "", std::string failpoints = "", std::string printer = "")
      : host(settings(dir, std::move(failpoints), std::move(printer)),
             std::make_unique<host::ScriptBackend>(host::parseKeyScript(keys), std::nullopt)),
        module(host, ParameterBlock::parse(test::ParameterBlockBuilder::blank().set("pageStart", "<P>").text())) {}

  static host::HostSettings settings(const test::TempDir& dir, std::string failpoints, std::string printer) {
    host::HostSettings s;
    s.driveRoots = {{'C', dir.path()}};
    s.printer = printer.empty() ? (dir / "printer.out").string() : std::move(printer);
    s.failpoints = std::move(failpoints);
    return s;
  }
  // The company record start-up would have read, with its whole-dollar flag.
  void keepCompanyRecord(std::string_view wholeDollarFlag) {
    data::DataSet data;
    data.setCompany("wholeDollarFlag", wholeDollarFlag);
    module.keepCompanyRecord(data.company);
  }
  // What the printer file holds once the printout on `channel` has ended.
  std::string printed(PrinterChannel& channel) {
    // Finishing comes first because ended lines can still be held in memory, and they would be
    // missing from the file. The channel takes no further lines afterwards.
    channel.finish();
    return onPaper();
  }
  // What the printer file holds now.
  std::string onPaper() const { return test::readFile(dir / "printer.out"); }

  test::TempDir dir;
  host::Host host;
  Module module;
};

std::string line(std::string_view text) { return std::string(text) + "\r\n"; }
std::string blanks(std::size_t n) { return std::string(n, ' '); }

// One row of the placement table: pieces makes the calls on a fresh channel, and bytes is the
// whole file afterwards, line ends included.
struct PlacementCase {
  const char* name;
  std::function<void(PrinterChannel&)> pieces;
  std::string bytes;
};

// GoogleTest finds this function by argument-dependent lookup and shows the case's name in a
// failure instead of a dump of the object's bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class PrinterPlacementTest : public testing::TestWithParam<PlacementCase> {};

// printed finishes the channel before the comparison, so rows whose last call is pageStart or
// formFeedLine need no endLine of their own: both calls already end their line.
TEST_P(PrinterPlacementTest, PrintsTheExpectedBytes) {
  PrintingModule fixture;
  PrinterChannel channel(fixture.module);
  GetParam().pieces(channel);
  EXPECT_EQ(fixture.printed(channel), GetParam().bytes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rules, PrinterPlacementTest, testing::Values(
    PlacementCase{"ForwardMovesWriteBlanksUpToTheColumn",
        [](PrinterChannel& p) { p.moveTo(5); p.text("AB"); p.moveTo(10); p.text("C"); p.endLine(); },
        line("    AB   C")},
    PlacementCase{"AMoveToThePrintPositionWritesNothing",
        [](PrinterChannel& p) { p.text("ABCD"); p.moveTo(5); p.text("E"); p.moveTo(1); p.text("F"); p.endLine(); },
        line("ABCDE") + line("F")},
    PlacementCase{"AMoveBehindThePrintPositionEndsTheLineFirst",
        [](PrinterChannel& p) { p.moveTo(20); p.text("X"); p.moveTo(3); p.text("Y"); p.endLine(); },
        line(blanks(19) + "X") + line("  Y")},
    PlacementCase{"TextIsWrittenUnchanged",
        [](PrinterChannel& p) { p.text("  a\xC9  "); p.text(""); p.text("b"); p.endLine(); },
        line("  a\xC9  b")},
    PlacementCase{"AnEmptyLine",
        [](PrinterChannel& p) { p.endLine(); p.text("x"); p.endLine(); },
        line("") + line("x")},
    PlacementCase{"AFullWidthLineFollowedByItsLineEndAndAnEmptyLine",
        [](PrinterChannel& p) { p.text(std::string(132, '=')); p.endLine(); p.endLine(); p.text("GRAND"); p.endLine(); },
        line(std::string(132, '=')) + line("") + line("GRAND")},
    PlacementCase{"APieceEndingInColumn132EndsTheLineAndTheNextPieceStartsAnother",
        [](PrinterChannel& p) { p.moveTo(117); p.amount(5); p.text("Z"); p.endLine(); },
        line(blanks(116) + "           $5.00") + line("Z")},
    PlacementCase{"AMoveAfterAFullLineStartsOnTheNewLine",
        [](PrinterChannel& p) { p.text(std::string(132, '-')); p.moveTo(3); p.text("k"); p.endLine(); },
        line(std::string(132, '-')) + line("  k")},
    PlacementCase{"APieceReachingBeyondColumn132GoesOnOnTheNextLine",
        [](PrinterChannel& p) { p.text(std::string(130, 'a')); p.text("bcde"); p.endLine(); },
        line(std::string(130, 'a') + "bc") + line("de")},
    PlacementCase{"PageStartAtTheEndOfAnOpenLine",
        [](PrinterChannel& p) { p.text("END"); p.pageStart(); p.text("top"); p.endLine(); },
        line("END<P>") + line("top")},
    PlacementCase{"PageStartOnAFreshLine",
        [](PrinterChannel& p) { p.text("A"); p.endLine(); p.pageStart(); },
        line("A") + line("<P>")},
    PlacementCase{"PageStartAfterAFullWidthLine",
        [](PrinterChannel& p) { p.text(std::string(132, 'x')); p.pageStart(); },
        line(std::string(132, 'x')) + line("<P>")},
    PlacementCase{"PageStartThatReachesColumn132EndsItsLineOnce",
        [](PrinterChannel& p) { p.text(std::string(129, 'x')); p.pageStart(); p.text("y"); p.endLine(); },
        line(std::string(129, 'x') + "<P>") + line("y")},
    PlacementCase{"FormFeedLines",
        [](PrinterChannel& p) { p.text("T"); p.endLine(); p.formFeedLine(); p.text("U"); p.formFeedLine(); },
        line("T") + line("\f") + line("U\f")},
    PlacementCase{"PageNumbersWithoutAMask",
        [](PrinterChannel& p) { p.moveTo(121); p.text("PAGE"); p.number(1); p.endLine();
                                // A number without a mask takes a leading place for the sign and a
                                // trailing blank: 1 gives " 1 ", 12 gives " 12 " and -3 gives "-3
                                // ".
                                p.text("PAGE"); p.number(12); p.text("|"); p.number(-3); p.endLine(); },
        line(blanks(120) + "PAGE 1 ") + line("PAGE 12 |-3 ")}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct MaskCase {
  const char* name;
  // For an amount the mask is not handed to the channel; it tells the test which whole-dollar flag
  // to store in the company record.
  std::string mask;
  bool asAmount;  // the mask is the one the company record chooses, and the value an amount
  std::vector<long double> values;
  std::string text;
};

void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.name; }

// Both amount masks are 16 characters wide, so an amount placed at column 117 ends exactly in
// column 132. A value too large keeps its digits and gets a leading %: 1e9 takes 18 characters in
// this mask.
constexpr const char* kCents = "$$###,###,###.##";
constexpr const char* kWholeDollars = "$$##,###,###,###";

class PrinterMaskTest : public testing::TestWithParam<MaskCase> {};

TEST_P(PrinterMaskTest, WritesTheFieldAtThePrintPosition) {
  const MaskCase& c = GetParam();
  PrintingModule fixture;
  if (c.asAmount) fixture.keepCompanyRecord(c.mask == kWholeDollars ? "Y" : "N");
  PrinterChannel channel(fixture.module);
  channel.moveTo(10);
  if (c.asAmount) {
    channel.amount(c.values[0]);
  } else if (c.values.size() == 1) {
    channel.masked(c.mask, c.values[0]);
  } else {
    channel.masked(c.mask, c.values);
  }
  // position is the column the next piece would start in, so a 16-character field written at
  // column 10 gives 26. It is read before endLine, which starts a new line.
  EXPECT_EQ(channel.position(), 10 + static_cast<int>(c.text.size()));
  channel.endLine();
  EXPECT_EQ(fixture.printed(channel), line(blanks(9) + c.text));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Masks, PrinterMaskTest, testing::Values(
    MaskCase{"CentsAmount", kCents, true, {1234567.891}, "   $1,234,567.89"},
    MaskCase{"WholeDollarAmount", kWholeDollars, true, {1234567.891}, "      $1,234,568"},
    MaskCase{"NegativeCentsAmount", kCents, true, {-5}, "          -$5.00"},
    MaskCase{"ZeroInCents", kCents, true, {0}, "           $0.00"},
    MaskCase{"ZeroInWholeDollars", kWholeDollars, true, {0}, "              $0"},
    MaskCase{"AmountTooLargeForTheField", kCents, true, {1e9}, "%$1,000,000,000.00"},
    MaskCase{"TwoDigitsRounded", "##", false, {7.5}, " 8"},
    MaskCase{"TwoDigitsFull", "##", false, {42}, "42"},
    MaskCase{"TwoAmounts", "###,###,###.##     ###,###,###.##", false, {1234.5, 67.891},
             "      1,234.50" + blanks(5) + "         67.89"},
    MaskCase{"CountAndAmount", "Count: #####         ###,###,###.##", false, {3, 1500},
             "Count:     3" + blanks(9) + "      1,500.00"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PrinterChannelTest, AColumnOutsideTheLineIsRefused) {
  PrintingModule fixture;
  PrinterChannel channel(fixture.module);
  EXPECT_THROW(channel.moveTo(0), std::invalid_argument);
  EXPECT_THROW(channel.moveTo(133), std::invalid_argument);
}

constexpr auto kRetry = test::RecordingRecovery::Answer::Retry;

TEST(PrinterChannelTest, AFailedLineIsRetriedAndPrintedOnce) {
  PrintingModule fixture("", "print=27*2@2");  // the second line fails twice
  std::vector<Failure> seen;
  fixture.module.installRecovery(std::make_unique<test::RecordingRecovery>(seen, kRetry));
  PrinterChannel channel(fixture.module);
  for (const char* text : {"one", "two", "three"}) {
    channel.text(text);
    channel.endLine();
  }
  EXPECT_EQ(fixture.printed(channel), line("one") + line("two") + line("three"));
  // Each failed try asks the recovery anew, so two failures of one line give two entries. The
  // third try succeeds, and "two" is on paper a single time.
  ASSERT_EQ(seen.size(), 2u);
  for (const Failure& failure : seen) {
    EXPECT_EQ(failure.code, host::code::OutOfPaper);
    EXPECT_EQ(failure.step, Step::Print);
  }
}

// Lines of 100 bytes with their CR LF, numbered from 1.
std::string numberedLine(int n) {
  std::string text = "line " + std::to_string(n);
  // 98 characters plus CR LF make 100, so byte offsets translate directly into line numbers: line
  // n ends at byte 100 * n.
  text.resize(98, '.');
  return line(text);
}

// `ended`, when given, counts the lines whose line end has returned.
void printNumberedLines(PrinterChannel& channel, int count, int* ended = nullptr) {
  for (int n = 1; n <= count; ++n) {
    channel.text(numberedLine(n).substr(0, 98));
    channel.endLine();
    // Counting after the return means that a failure inside the endLine of line n sees n - 1.
    if (ended) ++*ended;
  }
}

std::string numberedLines(int count) {
  std::string bytes;
  for (int n = 1; n <= count; ++n) bytes += numberedLine(n);
  return bytes;
}

TEST(PrinterChannelTest, AFilePrinterThatFillsUpMidBufferIsResumedWhereItStopped) {
  PrintingModule fixture("x x");
  PrinterChannel channel(fixture.module);
  std::vector<Failure> seen;
  int linesEnded = 0;
  int linesBeforeTheFailure = 0;
  std::string onPaperAtFailure;
  // The second block (lines 657 to 1312) goes out when line 1312 is printed,
  // and the paper runs out at byte 100,050, in the middle of line 1001.
  test::FileSizeLimit limit(100'050);
  // The callback runs inside the failing endLine, before the retry, so it records the state at the
  // failure and then removes the limit; without lift the next try would fail again.
  fixture.module.installRecovery(std::make_unique<test::RecordingRecovery>(seen, kRetry, [&] {
    fixture.module.console().readKey();  // the error screen's key: nothing is tried meanwhile
    linesBeforeTheFailure = linesEnded;
    onPaperAtFailure = fixture.onPaper();
    limit.lift();  // paper loaded
  }));
  printNumberedLines(channel, 2000, &linesEnded);
  channel.finish();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].code, host::code::OutOfPaper);
  EXPECT_EQ(seen[0].step, Step::Print);
  EXPECT_EQ(linesBeforeTheFailure, 1311) << "the failure is the line in hand's";
  EXPECT_EQ(onPaperAtFailure, numberedLines(2000).substr(0, 100'050));
  EXPECT_EQ(fixture.onPaper(), numberedLines(2000)) << "every line once";
}

TEST(PrinterChannelTest, ACommandThatFailsMidBufferIsStartedAgainWithTheWholePrintout) {
  // The script needs a directory of its own because the printer command must be named before the
  // fixture, and with it the fixture's directory, exists.
  test::TempDir scripts;
  // The first start takes 10,000 bytes and fails; the second prints.
  test::writeFile(scripts / "print.sh", "if [ -e " + (scripts / "tried").string() + " ]; then cat > " +
                                            (scripts / "paper").string() + "; else touch " +
                                            (scripts / "tried").string() + "; head -c 10000 >/dev/null; exit 3; fi\n");
  // A printer name that starts with | is run as a command fed with the printout. The key x answers
  // the readKey in the recovery's callback.
  PrintingModule fixture("x", "", "|sh " + (scripts / "print.sh").string());
  std::vector<Failure> seen;
  fixture.module.installRecovery(
      std::make_unique<test::RecordingRecovery>(seen, kRetry, [&] { fixture.module.console().readKey(); }));
  PrinterChannel channel(fixture.module);
  printNumberedLines(channel, 500);
  channel.finish();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].code, host::code::DeviceFault);
  EXPECT_EQ(seen[0].step, Step::Print);
  EXPECT_EQ(test::readFile(scripts / "paper"), numberedLines(500)) << "every line once";
}

TEST(PrinterChannelTest, TheKeyboardIsCheckedBetweenTwoPrintedLinesOnly) {
  // F2 is due at the second keyboard check, and x is the key the probe's readKey takes. Were the
  // keyboard checked after each piece, F2 would fire while the first line was still open and the
  // paper would hold less.
  PrintingModule fixture("@2:<F2> x");
  std::vector<std::string> printedAtKey;
  // The probe waits for a key, before which the lines printed go out.
  fixture.module.console().arm(host::keys::function(2), [&] {
    fixture.module.console().readKey();
    printedAtKey.push_back(fixture.onPaper());
  });
  PrinterChannel channel(fixture.module);
  channel.text("a");
  channel.moveTo(40);
  channel.amount(1);
  channel.endLine();                    // check 1
  channel.text(std::string(132, 'c'));  // check 2: the line ended at column 132
  channel.endLine();
  channel.text("d");
  channel.endLine();
  ASSERT_EQ(printedAtKey.size(), 1u);
  // "a" fills column 1 and the move to column 40 writes blanks in columns 2 to 39, which is 38 of
  // them.
  EXPECT_EQ(printedAtKey[0], line("a" + blanks(38) + "           $1.00") + line(std::string(132, 'c')));
}

TEST(PrinterChannelTest, WritingAfterThePrintoutHasEndedIsABadFileNumber) {
  for (const bool finished : {true, false}) {
    PrintingModule fixture;
    PrinterChannel channel(fixture.module);
    channel.text("kept");
    channel.endLine();
    if (finished) channel.finish();
    else channel.abandon();
    // text after the end raises nothing; the refusal comes with endLine, when the line would go to
    // the printer.
    channel.text("late");
    try {
      channel.endLine();
      ADD_FAILURE() << "the line was written, finished " << finished;
    } catch (const host::IoError& error) {
      EXPECT_EQ(error.code(), host::code::BadFileName) << finished;
    }
    EXPECT_EQ(fixture.onPaper(), line("kept")) << finished;
  }
}

// How a printout ends, and what the run then says is incomplete.
TEST(PrinterChannelTest, APrintoutThatDidNotFinishIsAbandonedAndSaidToBeCutShort) {
  struct Case {
    const char* name;
    int lines;  // printed before the end
    std::function<void(PrinterChannel&)> end;
    std::string incomplete;
  };
  const Case cases[] = {
      {"finished", 2, [](PrinterChannel& channel) { channel.finish(); }, ""},
      {"abandoned", 2, [](PrinterChannel& channel) { channel.abandon(); },
       "the printout is incomplete: printing was cut short after 2 lines"},
      {"left as it goes", 1, [](PrinterChannel&) {}, "the printout is incomplete: printing was cut short after 1 line"},
      {"abandoned after its end", 2,
       [](PrinterChannel& channel) {
         // Once finished, a printout stays complete: a later abandon changes nothing.
         channel.finish();
         channel.abandon();
       },
       ""},
  };
  for (const Case& c : cases) {
    PrintingModule fixture;
    std::string expected;
    {
      // The block ends the channel's life before the checks, since in the row "left as it goes" it
      // is the destructor that abandons the printout. The count in the message covers ended lines,
      // so "open" is not in it.
      PrinterChannel channel(fixture.module);
      for (int n = 1; n <= c.lines; ++n) {
        channel.text(std::to_string(n));
        channel.endLine();
        expected += line(std::to_string(n));
      }
      channel.text("open");  // a line not ended is not printed
      c.end(channel);
    }
    EXPECT_EQ(fixture.onPaper(), expected) << c.name;
    EXPECT_EQ(fixture.module.whatIsIncomplete(), c.incomplete) << c.name;
  }
}

}  // namespace
}  // namespace tx
