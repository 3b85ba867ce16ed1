// Printer commands that end, fail or stall, and printers that cannot take
// bytes: each is a printer error code, never a printout lost in silence or
// a write that blocks for good. Lines are written in blocks, and no file the
// run reads is ever a printer.
#include "host/printer_sink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "host/files.h"
#include "host/io_error.h"
#include "tests/support/io_error_code.h"
#include "tests/support/temp_dir.h"

namespace tx::host {
namespace {

using namespace std::chrono_literals;
using test::readFile;
using test::TempDir;

// A scratch folder as drive C, for the sinks of one test.
struct Printers {
  // Must stay ahead of drives, whose initializer takes the folder's path: members are initialized
  // in the order they are declared.
  TempDir dir;
  Drives drives{{{'C', dir.path()}}, 'C'};

  // A setting that starts with | is a command to pipe to; otherwise it is a file, pipe or device
  // path. The name LPT1: comes back in the error details checked below.
  PrinterSink open(const std::string& setting, PrinterLimits limits = {}) {
    PrinterOptions options;
    options.limits = limits;
    return PrinterSink(setting, "LPT1:", drives, options);
  }
};

// Starts a fresh count on each call, so each call hands over its bytes as a new write. Tests that
// retry one and the same write keep their own count and call sink.write directly.
void print(PrinterSink& sink, std::string_view bytes) {
  std::size_t taken = 0;
  sink.write(bytes, taken);
}

// Pads with dots to 98 characters before the line end, so that line counts convert to byte counts
// by a factor of 100.
std::string numberedLine(int n) {
  std::string line = "line " + std::to_string(n);
  line.resize(98, '.');
  return line + "\r\n";  // 100 bytes
}

TEST(PrinterSink, ACommandThatEndsWithoutTakingThePrintoutIsADeviceFault) {
  Printers printers;
  // Exit status 0 is not enough: true ends well without reading, and dd ends well after 3 bytes.
  // Both must count as faults, as false does.
  for (const char* command : {"|false", "|true", "|dd bs=3 count=1 of=/dev/null status=none"}) {
    SCOPED_TRACE(command);
    PrinterSink sink = printers.open(command);
    // The command may end before a write gets to it: that write is a device
    // fault, and the print step's retry starts the command again. Retried as
    // the channel does, the line goes out at some start, and the end of the
    // printout is then a device fault whichever way each race went.
    int written = 25;
    // Starting written at 25 gets the loop going. Code 0 ends it, any other code ends it too and
    // fails the assertion below, and 100 tries bound it.
    for (int tries = 0; written == 25 && tries < 100; ++tries)
      written = test::ioErrorCode([&] { print(sink, "line 1\r\nline 2\r\n"); });
    ASSERT_EQ(written, 0);
    EXPECT_EQ(test::ioErrorCode([&] { sink.finish(); }), 25);
  }
}

TEST(PrinterSink, ACommandThatTakesItAllEndsThePrintout) {
  Printers printers;
  PrinterSink sink = printers.open("|cp /dev/stdin " + (printers.dir / "paper").string());
  print(sink, "line 1\r\n");
  print(sink, "\f\r\n");
  EXPECT_EQ(test::ioErrorCode([&] { sink.finish(); }), 0);
  EXPECT_EQ(readFile(printers.dir / "paper"), "line 1\r\n\f\r\n");
  // The form feed with its line end counts as a line like the other.
  EXPECT_EQ(sink.linesSent(), 2u);
}

TEST(PrinterSink, ARetryStartsTheCommandAgainWithTheWholePrintout) {
  Printers printers;
  const TempDir& dir = printers.dir;
  // Fails the first time without reading; prints the second time.
  test::writeFile(dir / "print.sh", "if [ -e " + (dir / "tried").string() + " ]; then cat > " +
                                        (dir / "paper").string() + "; else touch " + (dir / "tried").string() +
                                        "; exit 3; fi\n");
  PrinterSink sink = printers.open("|sh " + (dir / "print.sh").string());
  print(sink, "line 1\r\n");
  print(sink, "line 2\r\n");
  // The first finish() meets a script that leaves the marker file and exits with 3. The second
  // starts the script again, which now finds the marker and copies its input. Both lines must
  // arrive, once each, so the sink has to keep the printout until a command has taken it all.
  EXPECT_EQ(test::ioErrorCode([&] { sink.finish(); }), 25);
  EXPECT_EQ(test::ioErrorCode([&] { sink.finish(); }), 0);
  EXPECT_EQ(readFile(dir / "paper"), "line 1\r\nline 2\r\n");
}

TEST(PrinterSink, AFilePrinterIsWrittenInBlocksOf64KiB) {
  Printers printers;
  const std::filesystem::path paper = printers.dir / "paper";
  PrinterSink sink = printers.open(paper.string());
  // The division rounds down: 65,536 / 100 gives 655 lines and leaves 36 bytes of room, less than
  // one more line.
  const int linesInABlock = static_cast<int>(PrinterSink::kBufferBytes / 100);  // 655, 65,500 bytes
  std::string expected;
  for (int n = 1; n <= linesInABlock; ++n) {
    print(sink, numberedLine(n));
    expected += numberedLine(n);
  }
  EXPECT_EQ(readFile(paper), "") << "less than 64 KiB waits";
  print(sink, numberedLine(linesInABlock + 1));  // 65,600 bytes
  expected += numberedLine(linesInABlock + 1);
  EXPECT_EQ(readFile(paper), expected) << "the line that fills the buffer goes out with it";
  EXPECT_EQ(sink.linesSent(), static_cast<std::uint64_t>(linesInABlock + 1));
  print(sink, "last\r\n");
  // Only 6 bytes wait here, far from a full buffer, so it is this call that sends them. The
  // finish() after it must not write them a second time.
  sink.flushBeforeKeyWait();
  EXPECT_EQ(readFile(paper), expected + "last\r\n") << "a wait for a key sends what waits";
  sink.finish();
  EXPECT_EQ(readFile(paper), expected + "last\r\n");
}

TEST(PrinterSink, ACommandIsSentAPageOfLinesAtATime) {
  Printers printers;
  const std::filesystem::path paper = printers.dir / "paper";
  PrinterSink sink = printers.open("|cp /dev/stdin " + paper.string());
  std::string page;
  // Starts at 1 and stops short of kLinesPerPage, which makes 65 lines. Even the full page is only
  // 198 bytes, so it is the line count that sends it and not the 64 KiB limit.
  for (int n = 1; n < static_cast<int>(PrinterSink::kLinesPerPage); ++n) {
    print(sink, "x\r\n");
    page += "x\r\n";
  }
  EXPECT_EQ(sink.linesSent(), 0u) << "65 lines wait";
  print(sink, "x\r\n");
  EXPECT_EQ(sink.linesSent(), PrinterSink::kLinesPerPage) << "the 66th line sends the page";
  sink.finish();
  EXPECT_EQ(readFile(paper), page + "x\r\n");
}

TEST(PrinterSink, ACommandThatTakesNothingTimesOutAndIsEndedWhenTheRunIsLeft) {
  Printers printers;
  // The one limit of 1000ms is the grace between SIGTERM and the kill, which the second case's
  // note gives as "1 s later".
  const PrinterLimits limits{100ms, 100ms, 1000ms, 100ms};
  // The first does not read and ends on SIGTERM; the second ignores SIGTERM.
  test::writeFile(printers.dir / "deaf.sh", "trap '' TERM\nexec sleep 60\n");
  // A signal ignored by a shell stays ignored in the program it execs, so the sleep started by
  // deaf.sh outlasts SIGTERM and has to be killed.
  const struct {
    std::string command;
    std::string ending;
  } cases[] = {
      {"|sleep 60", "it was asked to end (SIGTERM)"},
      {"|sh " + (printers.dir / "deaf.sh").string(), "it was asked to end (SIGTERM) and killed 1 s later"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    PrinterSink sink = printers.open(c.command, limits);
    const std::string block(PrinterSink::kBufferBytes, 'x');  // more than the pipe holds
    std::size_t taken = 0;
    EXPECT_EQ(test::ioErrorCode([&] { sink.write(block, taken); }), 24);
    EXPECT_EQ(taken, block.size()) << "the line is in the printout; the printer has not taken it";
    // taken already equals the block's size, so this call has no new bytes to add to the printout.
    // It only tries again to pass on what waits, and times out again.
    EXPECT_EQ(test::ioErrorCode([&] { sink.write(block, taken); }), 24) << "the retry waits again";
    EXPECT_EQ(sink.linesSent(), 0u);
    const auto start = std::chrono::steady_clock::now();
    sink.close();
    // Both commands would sleep for 60 s. The bound leaves room for the 1 s grace before the kill
    // but not for waiting until the command ends by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_NE(sink.closeNote().find(c.ending), std::string::npos) << sink.closeNote();
  }
}

TEST(PrinterSink, ACommandThatDoesNotEndAfterItsInputIsADeviceTimeout) {
  Printers printers;
  // Reads its input, then goes on for a minute: a stalled spooler.
  test::writeFile(printers.dir / "stall.sh", "cat > /dev/null\nexec sleep 60\n");
  PrinterSink sink = printers.open("|sh " + (printers.dir / "stall.sh").string(), {100ms, 100ms, 1000ms, 100ms});
  print(sink, "line 1\r\n");
  // The command has read everything and still runs, so this is a timeout, 24, and not the fault,
  // 25, of a command that ended badly.
  EXPECT_EQ(test::ioErrorCode([&] { sink.finish(); }), 24);
  EXPECT_EQ(test::ioErrorCode([&] { sink.finish(); }), 24) << "a retry waits for it again";
  sink.close();
  EXPECT_NE(sink.closeNote().find("it was asked to end (SIGTERM)"), std::string::npos) << sink.closeNote();
}

TEST(PrinterSink, ANamedPipeWithNoReaderIsUnavailableAtOnce) {
  Printers printers;
  // Opening a named pipe for writing normally blocks until something opens it for reading. Here
  // nothing ever does, so an open that waited would hang the test.
  ASSERT_EQ(mkfifo((printers.dir / "lp").c_str(), 0644), 0);
  EXPECT_EQ(test::ioErrorCode([&] { printers.open((printers.dir / "lp").string()); }), 68);
}

TEST(PrinterSink, EachFailureOfThePrinterNamesItAndTxPrinter) {
  Printers printers;
  const TempDir& dir = printers.dir;
  ASSERT_EQ(mkfifo((dir / "lp").c_str(), 0644), 0);
  test::writeFile(dir / "MASTER1.LDG", "the asset master file");
  // This open is what makes MASTER1.LDG one of the files the run reads. It goes through the same
  // drives that the sinks are given.
  RandomFile master(printers.drives, "C:MASTER1.LDG", 320);
  // Both scripts drain their input before they end, so the bytes are taken and the failure lies in
  // how the command ended: a status in one, a signal in the other.
  test::writeFile(dir / "status3.sh", "cat > /dev/null\nexit 3\n");
  test::writeFile(dir / "killed.sh", "cat > /dev/null\nkill -9 $$\n");
  const std::string relative = "no-such-folder/x.prn";  // named from the working folder
  const struct {
    std::string setting;
    int code;
    std::string detail;  // after "the printer LPT1: is "
  } cases[] = {
      {(dir / "none" / "x.prn").string(), 68,
       (dir / "none" / "x.prn").string() + ", which cannot be opened: No such file or directory"},
      {relative, 68,
       (std::filesystem::current_path() / relative).string() + ", which cannot be opened: No such file or directory"},
      {(dir / "lp").string(), 68, (dir / "lp").string() + ", a named pipe or device that nothing reads"},
      {(dir / "MASTER1.LDG").string(), 68,
       (dir / "MASTER1.LDG").string() + ", which is one of the files the run reads"},
      {"|no-such-printer-command", 68,
       "the command |no-such-printer-command, which cannot be started: No such file or directory"},
      {"|", 68, "the command |, which names no program"},
      {"|sh " + (dir / "status3.sh").string(), 25,
       "the command |sh " + (dir / "status3.sh").string() + ", which ended with status 3"},
      {"|sh " + (dir / "killed.sh").string(), 25,
       "the command |sh " + (dir / "killed.sh").string() + ", which was ended by signal 9"},
      {"|sleep 60", 24, "the command |sleep 60, which took no byte for 1 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    try {
      // The first limit is the wait for the printer to take a byte; its 1000ms is the "1 s" in the
      // detail expected for sleep 60.
      PrinterSink sink = printers.open(c.setting, {1000ms, 100ms, 100ms, 100ms});
      std::size_t taken = 0;
      // A full buffer makes the write itself send. Opening, writing and finishing share one try
      // block, so a case passes at whichever step its failure shows.
      sink.write(std::string(PrinterSink::kBufferBytes, 'x'), taken);  // more than a pipe holds
      sink.finish();
      ADD_FAILURE() << "the printout ended";
    } catch (const IoError& failure) {
      EXPECT_EQ(failure.code(), c.code);
      EXPECT_EQ(failure.hostDetail(), "the printer LPT1: is " + c.detail);
      EXPECT_EQ(failure.setting(), "TX_PRINTER");
    }
  }
}

TEST(PrinterSink, AFileTheRunReadsIsNoPrinterByAnyName) {
  Printers printers;
  const std::string data = "the asset master file";
  test::writeFile(printers.dir / "MASTER1.LDG", data);
  RandomFile master(printers.drives, "C:MASTER1.LDG", 320);
  // A hard link is a second name for the same file with nothing to resolve, so comparing paths
  // cannot reveal it; the files themselves must be compared.
  ASSERT_EQ(::link((printers.dir / "MASTER1.LDG").c_str(), (printers.dir / "hard").c_str()), 0);
  std::filesystem::create_symlink("MASTER1.LDG", printers.dir / "soft");
  std::filesystem::create_symlink("MASTER1.LDG", printers.dir / "soft.pdf");
  for (const char* name : {"MASTER1.LDG", "hard", "soft", "soft.pdf"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(test::ioErrorCode([&] { printers.open((printers.dir / name).string()); }), 68);
  }
  // The refusal has to come before the file is opened for truncation, or the data would already be
  // gone.
  EXPECT_EQ(readFile(printers.dir / "MASTER1.LDG"), data);
  // A PDF document is put in place whole when done, which could replace the link itself and leave
  // its target untouched. The link must therefore survive too.
  EXPECT_TRUE(std::filesystem::is_symlink(printers.dir / "soft.pdf"));
  // A new name in the same folder still opens, so the refusal depends on the file and not on the
  // folder.
  EXPECT_EQ(test::ioErrorCode([&] { printers.open((printers.dir / "other.prn").string()); }), 0);
}

// The PDF printer program txpdf in the folders of an installed layout.
struct Layout {
  // Declared first because the three folder paths below are built from it.
  TempDir dir;
  std::filesystem::path bin = dir / "bin";
  std::filesystem::path libexec = dir / "libexec" / "tallix";
  std::filesystem::path onPath = dir / "tools";

  Layout() {
    for (const auto& folder : {bin, libexec, onPath}) std::filesystem::create_directories(folder);
  }
  void program(const std::filesystem::path& folder, bool executable = true) const {
    test::writeFile(folder / "txpdf", "#!/bin/sh\n");
    std::filesystem::permissions(folder / "txpdf",
                                 executable ? std::filesystem::perms::owner_all : std::filesystem::perms::owner_read);
  }
  // Begins with a folder that does not exist: the search must pass over it and still list it among
  // the places looked in.
  std::string path() const { return "/nonexistent:" + onPath.string(); }
};

TEST(PdfPrinterSearch, BesideTheProgramThenTheInstalledLayoutThenPath) {
  {
    Layout layout;
    layout.program(layout.bin);
    layout.program(layout.libexec);
    EXPECT_EQ(findPdfPrinter(layout.bin, layout.path()).found, layout.bin / "txpdf");
  }
  {
    Layout layout;
    layout.program(layout.bin, false);  // not a program
    layout.program(layout.libexec);
    layout.program(layout.onPath);
    // Paths compare by their text, not by the file they lead to, so the result must be spelled
    // without a detour such as bin/../libexec.
    EXPECT_EQ(findPdfPrinter(layout.bin, layout.path()).found, layout.libexec / "txpdf");
  }
  {
    Layout layout;
    layout.program(layout.onPath);
    EXPECT_EQ(findPdfPrinter(layout.bin, layout.path()).found, layout.onPath / "txpdf");
  }
  {
    Layout layout;
    const ProgramSearch search = findPdfPrinter(layout.bin, layout.path());
    EXPECT_FALSE(search.found);
    const std::vector<std::filesystem::path> looked{layout.bin, layout.libexec, "/nonexistent", layout.onPath};
    EXPECT_EQ(search.looked, looked);
  }
  {
    Layout layout;  // a PATH that names folders twice, the program's own among them
    // The list reads /nonexistent, tools, bin, tools. bin was already searched as the program's
    // own folder and tools comes twice, so four folders remain with libexec.
    const std::string path = layout.path() + ":" + layout.bin.string() + ":" + layout.onPath.string();
    const std::vector<std::filesystem::path> looked{layout.bin, layout.libexec, "/nonexistent", layout.onPath};
    EXPECT_EQ(findPdfPrinter(layout.bin, path).looked, looked) << "each folder once";
  }
  {
    Layout layout;  // no PATH at all: not even the working folder
    const std::vector<std::filesystem::path> looked{layout.bin, layout.libexec};
    EXPECT_EQ(findPdfPrinter(layout.bin, "").looked, looked);
  }
}

TEST(PdfPrinterSearch, WithoutTxpdfThePrinterCannotBeOpenedAndAnOldDocumentStays) {
  Layout layout;
  const std::filesystem::path document = layout.dir / "form.pdf";
  test::writeFile(document, "the document of the last run");
  PrinterOptions options;
  // Points the search at the empty layout, so that a txpdf beside the test program or on the real
  // PATH is not found.
  options.programFolder = layout.bin;
  options.searchPath = layout.path();
  try {
    PrinterSink sink(document.string(), "LPT1:", Drives({{'C', layout.dir.path()}}, 'C'), options);
    FAIL() << "the printer opened";
  } catch (const IoError& failure) {
    EXPECT_EQ(failure.code(), 68);
    // The detail must name the folders that were searched, so that a user can see where txpdf was
    // expected.
    for (const auto& place : {layout.bin, layout.libexec, layout.onPath})
      EXPECT_NE(failure.hostDetail().find(place.string()), std::string::npos) << failure.hostDetail();
  }
  EXPECT_EQ(readFile(document), "the document of the last run");
  // The four entries are bin, libexec, tools and form.pdf. A fifth would be a half-made document
  // left behind by the failed open.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(layout.dir.path()), {}), 4) << "nothing new";
}

}  // namespace
}  // namespace tx::host
