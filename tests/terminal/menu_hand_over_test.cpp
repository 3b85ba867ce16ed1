// The menu program in a real terminal: it hands the terminal to the module
// it starts, the module prints and starts the menu again, and the menu
// takes the terminal back and shows what the run produced.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/terminal/probe_steps.h"
#include "tools/data_set.h"

namespace tx::host::testing {
namespace {

TEST(MenuInATerminal, HandsOverToTheModuleAndTakesTheTerminalBack) {
  tx::test::TempDir workspace;
  std::filesystem::create_directory(workspace / "acme");
  tx::data::DataSet::parse(
      "company name=\"ACME TOOL & DIE\" lowest=00100 highest=00100 yearEndMonth=12 book1InUse=Y\n"
      "asset 00100 classification=A description=\"Lathe\" acquisitionDate=31586 book1.cost=1200\n")
      .write(workspace / "acme");
  tx::test::writeFile(workspace / "settings", "drive.B = acme\nprinter = form.prn\n");
  ProbeSetup setup;
  setup.program = std::string(TX_PROGRAM_DIR) + "/txmenu";
  setup.workingDirectory = workspace.path().string();
  setup.environment = {"TX_SETTINGS=" + (workspace / "settings").string(),
                       "XDG_STATE_HOME=" + (workspace / "state").string(), "HOME=" + workspace.path().string(),
                       "TX_QUIET=1"};
  ProbeProcess probe(setup);
  ASSERT_TRUE(probe.waitForOutput("Choose an item", 0, kPatience)) << probe.output();
  probe.send("1");  // Form 4562
  ASSERT_TRUE(probe.waitForOutput("Tax year", 0, kPatience)) << probe.output();
  probe.send("\x1b[F");  // End: every answer as it stands
  ASSERT_TRUE(probe.waitForOutput("(Y/N)", 0, kPatience)) << probe.output();
  std::size_t from = probe.output().size();
  probe.send("Y");  // TX4562 takes the menu's place and the terminal
  ASSERT_TRUE(probe.waitForOutput("SET PAPER ALIGNMENT", from, kPatience)) << probe.output();
  from = probe.output().size();
  probe.send("a");
  ASSERT_TRUE(probe.waitForOutput("finished", from, kPatience)) << probe.output().substr(from);
  probe.send("x");
  ASSERT_TRUE(probe.waitForOutput("Choose an item", from, kPatience));
  probe.send("6");
  EXPECT_EQ(probe.waitForExit(kPatience), 0);
  const std::string printed = tx::test::readFile(workspace / "form.prn");
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\x0C'), 3);  // three pages, each ended by a form feed
}

}  // namespace
}  // namespace tx::host::testing
