// The form report printing through CUPS as a Linux user sets it up,
// TX_PRINTER='|lp -s -d QUEUE -o raw', against a real scheduler started by
// the test (PrivateScheduler) with one raw queue whose device is a file.
// What reaches the device is compared byte for byte with the printer file
// a run with TX_PRINTER=<file> writes on the same input; that input is the
// one of the e2e case form_print_setup_pitch12, which pins those bytes by
// hand (a set-up line of Esc sequences, pages apart by form feeds).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "tests/cups/child_process.h"
#include "tests/cups/private_scheduler.h"
#include "tests/support/parameter_block_builder.h"
#include "tests/support/temp_dir.h"
#include "tools/data_set.h"

namespace tx::test::cups {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr milliseconds kRunTimeout{60'000};
constexpr milliseconds kJobTimeout{20'000};

const std::string kRecipe = std::string("|lp -s -d ") + PrivateScheduler::kQueue + " -o raw";

using Screen = std::vector<std::string>;  // 25 rows, UTF-8, right-trimmed

struct FormRun {
  Finished finished;
  std::vector<Screen> screens;
};

std::vector<Screen> readScreens(const fs::path& log) {
  std::vector<Screen> screens;
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with("--- screen ")) continue;
    Screen rows;
    for (int row = 0; row < 25 && std::getline(in, line); ++row) rows.push_back(line);
    screens.push_back(rows);
  }
  return screens;
}

// TX4562 in scripted mode on a small workspace: the company of one asset,
// no criteria, the program diskette's menu a DOS program (so the module
// ends with status 0 once it has found it).
FormRun runForm(const std::string& printer, const std::string& keys, const std::vector<std::string>& cups) {
  TempDir ws;
  for (const char* drive : {"A", "B", "C"}) fs::create_directories(ws / drive);
  writeFile(ws / "C/sequence.ldg", "1,\"86\",\"Manufacturing\",\"12-3456789\",0,0,0,0\r\n");
  writeFile(ws / "C/TXMENU.EXE", "MZ");
  data::DataSet::parse(
      "company name=\"ACME TOOL & DIE\" lowest=00100 highest=00100\n"
      "asset 00100 description=\"Desk\"\n")
      .write(ws / "B");
  writeFile(ws / "keys.txt", keys + "\n");
  const std::string block = ParameterBlockBuilder::standard()
                                .set("setupFlag", "Y")
                                .set("pitch", "12")
                                .set("setupString12", "\033E\033(s12H  ")
                                .set("setupString", "\033P ")
                                .set("pageStart", "\x0CPS")
                                .text();
  std::vector<std::string> settings = {"TX_KEYS=" + (ws / "keys.txt").string(),
                                       "TX_SCREEN=" + (ws / "screens.txt").string(),
                                       "TX_PRINTER=" + printer,
                                       "TX_NOW=1987-03-15 10:30:00",
                                       "TX_QUIET=1",
                                       "TX_CURRENT_DRIVE=C",
                                       "TX_DRIVE_A=" + (ws / "A").string(),
                                       "TX_DRIVE_B=" + (ws / "B").string(),
                                       "TX_DRIVE_C=" + (ws / "C").string()};
  settings.insert(settings.end(), cups.begin(), cups.end());
  FormRun run;
  run.finished = runProgram({std::string(TX_PROGRAM_DIR) + "/TX4562", block},
                            environmentWith(settings, {"TX_", "CUPS_"}), kRunTimeout, ws.path());
  run.screens = readScreens(ws / "screens.txt");
  return run;
}

// A row of a framed screen (the frame in columns 2 and 79) with `text` from
// `column` on.
std::string framedRow(std::size_t column, const std::string& text) {
  return " ║" + std::string(column - 3, ' ') + text + std::string(79 - column - text.size(), ' ') + "║";
}

class CupsPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::string> missing = PrivateScheduler::missingPrograms();
    if (!missing.empty()) {
      std::string names;
      for (const std::string& name : missing) names += " " + name;
      GTEST_SKIP() << "CUPS is not installed (no" << names
                   << "): scripts/setup installs Debian's cups-daemon and cups-client";
    }
    scheduler.emplace();
  }

  // The printout of the same run to a plain printer file.
  static std::string printedToFile() {
    TempDir paper;
    const FormRun run = runForm((paper / "printer.prn").string(), "a", {});
    EXPECT_EQ(run.finished.status, 0) << run.finished.output;
    return readFile(paper / "printer.prn");
  }

  void expectOneWholePrintout(const std::string& expected) const {
    ASSERT_TRUE(scheduler->waitUntilNoJobIsPending(kJobTimeout)) << scheduler->logTail();
    EXPECT_EQ(scheduler->finishedJobs(), 1u);
    const std::string printed = readFile(scheduler->deviceFile());
    EXPECT_EQ(printed.size(), expected.size());
    const auto differ = std::ranges::mismatch(printed, expected);
    EXPECT_TRUE(printed == expected) << "the queue's device differs from the printer file at byte "
                                     << differ.in1 - printed.begin();
  }

  std::optional<PrivateScheduler> scheduler;
};

TEST_F(CupsPrinting, ThePrintoutArrivesByteForByte) {
  const std::string expected = printedToFile();
  // What makes the comparison worth it: printer control bytes a filter would touch.
  ASSERT_TRUE(expected.starts_with("\033E\033(s12H  \r\n")) << expected.substr(0, 40);
  ASSERT_NE(expected.find("\r\n\x0CPS\r\n"), std::string::npos);

  const FormRun run = runForm(kRecipe, "a", scheduler->clientSettings());
  EXPECT_EQ(run.finished.status, 0) << run.finished.output;
  EXPECT_EQ(run.finished.output, "");  // lp -s: no job number on the module's screen
  expectOneWholePrintout(expected);
}

// The printer command of the retry: lp on the queue and, when lp fails,
// cupsaccept on the scheduler's own socket. Each run adds lp's status to a
// file.
constexpr const char* kPrintOrAccept = R"(#!/bin/sh
# print-or-accept QUEUE RUNS-FILE ADMIN-SOCKET CUPSACCEPT
lp -s -d "$1" -o raw
status=$?
echo "lp $status" >> "$2"
[ $status -eq 0 ] || CUPS_SERVER="$3" "$4" "$1"
exit $status
)";

// A queue that refuses jobs (cupsreject) makes lp fail: the printer command
// ended with a status that is not 0, a device fault. The printer command is
// a wrapper of lp that, when lp fails, makes the queue accept jobs again, as
// the person at the fault screen would; the key then retries, the command
// is started again with the whole printout, and it prints once.
TEST_F(CupsPrinting, ARefusingQueueIsAPrinterFaultAndTheRetryPrintsItOnce) {
  const std::string expected = printedToFile();
  ASSERT_EQ(scheduler->admin({"cupsreject", PrivateScheduler::kQueue}).status, 0);
  TempDir tools;
  const fs::path wrapper = tools / "print-or-accept";
  writeFile(wrapper, kPrintOrAccept);
  ::chmod(wrapper.c_str(), 0755);
  const std::string command = "|" + wrapper.string() + " " + PrivateScheduler::kQueue + " " +
                              (tools / "runs").string() + " " + scheduler->adminSocket().string() + " " +
                              findProgram("cupsaccept")->string();

  const FormRun run = runForm(command, "a x", scheduler->clientSettings());
  EXPECT_EQ(run.finished.status, 0) << run.finished.output;
  EXPECT_EQ(readFile(tools / "runs"), "lp 1\nlp 0\n");
  // Screen 1 the alignment prompt, 2 the fault when its key is taken, 3 the end.
  ASSERT_EQ(run.screens.size(), 3u);
  const Screen& fault = run.screens[1];
  EXPECT_EQ(fault[4], framedRow(36, "TX4562"));
  EXPECT_EQ(fault[8], framedRow(28, "910 - D E V I C E   F A U L T"));
  EXPECT_EQ(fault[19], framedRow(28, "PRESS ANY KEY WHEN READY"));
  EXPECT_EQ(fault[21], std::string(19, ' ') + "PRESS ESC TO RETURN TO THE REPORTS MENU");
  expectOneWholePrintout(expected);
}

// A stopped queue (cupsdisable) still takes jobs: the module's printing
// succeeds, the job waits in the queue and prints, whole, once the queue is
// started again. Nothing is lost, and there is no fault to show.
TEST_F(CupsPrinting, AStoppedQueueKeepsThePrintoutUntilItIsStarted) {
  const std::string expected = printedToFile();
  ASSERT_EQ(scheduler->admin({"cupsdisable", PrivateScheduler::kQueue}).status, 0);

  const FormRun run = runForm(kRecipe, "a", scheduler->clientSettings());
  EXPECT_EQ(run.finished.status, 0) << run.finished.output;
  EXPECT_EQ(run.screens.size(), 2u);  // the alignment prompt and the end: no fault screen
  EXPECT_EQ(scheduler->pendingJobs(), 1u);
  EXPECT_FALSE(fs::exists(scheduler->deviceFile()));

  ASSERT_EQ(scheduler->admin({"cupsenable", PrivateScheduler::kQueue}).status, 0);
  expectOneWholePrintout(expected);
}

}  // namespace
}  // namespace tx::test::cups
