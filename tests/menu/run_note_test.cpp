// What a run produced, measured from its output, and the note an
// interactive run leaves for the menu the module hands back to.
#include "menu/run_note.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace tx::menu {
namespace {

namespace fs = std::filesystem;

// Follows a run's output from before the start to the words shown afterwards. lookAtOutput records
// the state of the file first, the test then writes what a module would have written, and
// measureOutput counts the difference into the RunResult for describeSize. The other tests turn
// exit statuses into phrases and take a RunNote through a file and back.
RunResult resultFor(RunOutput::Kind kind, const fs::path& path) {
  RunResult result;
  result.output.kind = kind;
  result.output.path = path;
  result.output.shown = path.string();
  return result;
}

TEST(OutputMeasure, CountsWhatTheRunAddedToAPrinterFile) {
  test::TempDir dir;
  const fs::path file = dir / "printer.prn";
  test::writeFile(file, "an earlier printout\r\n\x0C\r\n");
  const OutputBefore before = lookAtOutput(resultFor(RunOutput::Kind::File, file).output);
  // Three pages: two ended by a page-start line, the last one not.
  test::writeFile(file, test::readFile(file) + "page 1\r\n\x0C  \r\npage 2\r\nmore\r\n\x0C  \r\npage 3\r\n");
  RunResult result = resultFor(RunOutput::Kind::File, file);
  measureOutput(result, before);
  EXPECT_EQ(result.lines, 6u);
  EXPECT_EQ(result.pages, 3u);
  EXPECT_EQ(describeSize(result), "3 pages, 6 lines");

  // A Form 4562 printout ends with the page-start line: nothing after it is no page.
  const OutputBefore again = lookAtOutput(result.output);
  test::writeFile(file, test::readFile(file) + "page 1\r\n\x0C  \r\n");
  // The same result is used again, so the 1 page and 2 lines also show that the counts are set
  // afresh and not added to the 3 and 6 from before.
  measureOutput(result, again);
  EXPECT_EQ(describeSize(result), "1 page, 2 lines");
}

TEST(OutputMeasure, CountsTheLinesOfAnExportAndThePagesOfAPdf) {
  test::TempDir dir;
  test::writeFile(dir / "master.asc", "1,a\r\n2,b\r\n");
  RunResult exported = resultFor(RunOutput::Kind::Export, dir / "master.asc");
  // An empty "before" stands for no earlier file, so the whole export counts.
  measureOutput(exported, {});
  EXPECT_EQ(describeSize(exported), "2 lines");

  // The number comes from /Count in the page tree; there are no page objects here that could be
  // counted.
  test::writeFile(dir / "out.pdf",
                  "%PDF-1.5\n1 0 obj\n<< /Type /Pages\n   /Kids [ 4 0 R ]\n   /Count 12\n>>\nendobj\n");
  RunResult pdf = resultFor(RunOutput::Kind::Pdf, dir / "out.pdf");
  measureOutput(pdf, {});
  EXPECT_EQ(pdf.pages, 12u);

  RunResult missing = resultFor(RunOutput::Kind::File, dir / "none.prn");
  measureOutput(missing, {});
  EXPECT_EQ(describeSize(missing), "no file");
}

TEST(RunEnds, FromTheModulesExitStatus) {
  const std::pair<int, const char*> cases[] = {
      {0, "finished"},
      {1, "stopped on a fatal error (status 1)"},
      {2, "could not start: a set-up error (status 2)"},
      {3, "waited at a screen for an answer (status 3)"},
      {4, "cut short (status 4)"},
      {127, "could not be started (status 127)"},
      {143, "stopped by signal 15 (status 143)"},
      {130, "stopped by signal 2 (status 130)"},
  };
  for (const auto& [status, text] : cases) {
    RunResult result;
    result.status = status;
    // Above 128 the status is 128 plus the signal, so 143 gives 15 and 130 gives 2, while 127
    // keeps its own meaning. describeEnd needs both fields, so `end` is set from the status first.
    result.end = endOfStatus(status);
    EXPECT_EQ(describeEnd(result), text);
  }
}

TEST(RunNote, ReadsBackAsItWasWritten) {
  test::TempDir dir;
  RunNote note;
  note.pid = 4242;
  note.report = "form4562";
  note.company = "ACME \x8E";  // a code page 437 byte of the company name
  note.dataFolder = "/data/acme";
  note.output.kind = RunOutput::Kind::Pdf;
  note.output.shown = "/out/acme.pdf";
  note.output.path = "/out/acme.pdf";
  note.before = {true, 1234, 5678};
  note.keyScript = "/keys";
  note.keysTaken = 17;
  note.savedStandardError = 10;
  writeNote(dir / "note", note);
  const auto read = readNote(dir / "note");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->pid, 4242);
  EXPECT_EQ(read->report, "form4562");
  EXPECT_EQ(read->company, "ACME \x8E");
  EXPECT_EQ(read->output.kind, RunOutput::Kind::Pdf);
  EXPECT_EQ(read->output.path, "/out/acme.pdf");
  EXPECT_EQ(read->before.bytes, 1234u);
  EXPECT_EQ(read->before.modified, 5678);
  EXPECT_EQ(read->keysTaken, 17);
  EXPECT_EQ(read->savedStandardError, 10);
  // The pid is readable but the output kind is unknown. The note is then refused as a whole, just
  // like a missing file, and not returned half filled.
  test::writeFile(dir / "broken", "pid = 1\noutput-kind = teleprinter\n");
  EXPECT_FALSE(readNote(dir / "broken"));
  EXPECT_FALSE(readNote(dir / "none"));
}

}  // namespace
}  // namespace tx::menu
