// The export file as the module closes it on the way out: what was written
// takes the name, and the line for standard error says how far it got, or
// that the name could not be given.
#include "export/export_file.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_module.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

// A module whose export to A:master.asc has two lines in its buffer.
std::unique_ptr<test::ScriptedModule> exportWithTwoLines(const test::TempDir& dir) {
  auto scripted = std::make_unique<test::ScriptedModule>(dir, "");
  export_::ExportFile& file = scripted->module->channels().openOutput(
      std::make_unique<export_::ExportFile>(scripted->module->drives(), "A:master.asc"));
  file.file().writeLine("line 1\r\n");
  file.file().writeLine("line 2\r\n");
  return scripted;
}

TEST(ExportFile, ACutShortExportTakesItsNameWithTheLinesWritten) {
  test::TempDir dir;
  auto scripted = exportWithTwoLines(dir);
  scripted->module->channels().closeAll();
  EXPECT_EQ(scripted->module->channels().cutShort(),
            "A:master.asc is incomplete: the export was cut short after 2 lines");
  EXPECT_EQ(test::readFile(dir / "A" / "master.asc"), "line 1\r\nline 2\r\n");
}

TEST(ExportFile, AnExportThatCannotTakeItsNameLeavesWhatWasThereAndSaysSo) {
  test::TempDir dir;
  auto scripted = exportWithTwoLines(dir);
  test::writeFile(dir / "A" / "master.asc" / "kept", "x");  // a folder in the file's place
  scripted->module->channels().closeAll();
  EXPECT_EQ(scripted->module->channels().cutShort(),
            "A:master.asc was left as it was: the export of 2 lines could not be put in its place");
  EXPECT_EQ(test::readFile(dir / "A" / "master.asc" / "kept"), "x");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "A"), fs::directory_iterator()), 1);  // no new file left
}

}  // namespace
}  // namespace tx
