// The return to the menu, through the export's start-up and hand-over.
#include <gtest/gtest.h>

#include "export/export_startup.h"
#include "frame/program.h"
#include "tests/support/scripted_module.h"
#include "tools/data_set.h"

namespace tx {
namespace {

// A company in B:\DATA\SUB (the eight characters of the subdirectory field),
// a sequence file and the menu program's file on C:.
std::string setUpDrives(const test::TempDir& dir) {
  data::DataSet set;
  set.asset(1);
  set.write(dir / "B" / "DATA" / "SUB");
  test::writeFile(dir / "C" / "sequence.ldg", "1,\"A\",0\r\n");
  test::writeFile(dir / "C" / "TXMENU.EXE", "MZ");
  std::string block = test::standardParameterBlock();
  block.replace(50, 8, "DATA\\SUB");
  return block;
}

// The export's start-up as the whole work of a run.
class StartUpOnly : public Report {
 public:
  explicit StartUpOnly(Module& module) : module_(module) {}
  void work() override { export_::startUp(module_, exportDrive_); }
  int returnToMenu() override { return export_::returnToMenu(module_); }

 private:
  Module& module_;
  std::string exportDrive_;
};

TEST(ReturnToMenu, RestoresTheDataDirectoryOnceAndStartsTheMenu) {
  test::TempDir dir;
  test::ScriptedModule scripted(dir, "", setUpDrives(dir));
  Module& module = *scripted.module;
  std::string exportDrive;
  export_::startUp(module, exportDrive);
  EXPECT_EQ(module.drives().currentDirectory('B'), "\\DATA\\SUB");
  EXPECT_EQ(export_::returnToMenu(module), 0);
  EXPECT_EQ(module.drives().currentDirectory('B'), "\\DATA");
  EXPECT_FALSE(module.dataSubdirectoryIsCurrent());
  EXPECT_EQ(export_::returnToMenu(module), 0);  // entered again: no second move up
  EXPECT_EQ(module.drives().currentDirectory('B'), "\\DATA");
}

TEST(ReturnToMenu, AFailedWriteTestThatExitsDoesNotMoveUpTwice) {
  test::TempDir dir;
  // The write test of the return (its second run) finds the disk full: the
  // export's 906 screen exits, which enters the return again.
  test::ScriptedModule scripted(dir, "x", setUpDrives(dir), "write-test=61@2");
  StartUpOnly report(*scripted.module);
  EXPECT_EQ(runReport(*scripted.module, report), 0);
  EXPECT_EQ(scripted.module->drives().currentDirectory('B'), "\\DATA");
  EXPECT_FALSE(std::filesystem::exists(dir / "B" / "DATA" / "ZEROBYTE.LDG"));
}

TEST(ReturnToMenu, ABlankSubdirectoryMeansNoWriteTestAndNoChange) {
  test::TempDir dir;
  data::DataSet set;
  set.asset(1);
  set.write(dir / "B");
  test::writeFile(dir / "C" / "sequence.ldg", "1,\"A\",0\r\n");
  test::writeFile(dir / "C" / "TXMENU.EXE", "MZ");
  // A write test would fail at once and show a screen that waits for a key.
  test::ScriptedModule scripted(dir, "", "", "write-test=70*9");
  StartUpOnly report(*scripted.module);
  EXPECT_EQ(runReport(*scripted.module, report), 0);
  EXPECT_EQ(scripted.module->drives().currentDirectory('B'), "\\");
}

}  // namespace
}  // namespace tx
