// The real programs. Batch runs: the output of each report is byte for
// byte that of a direct run of its module on the same parameter block and
// sequence file (as txmenu block and txmenu sequence print them), with the
// keys a person would type; several companies run one after another; bad
// input is said before any module starts and changes nothing. Interactive
// runs: a module that never hands back is reported at the menu's next start;
// the menu takes only a key script the modules would take.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "menu/settings.h"
#include "tests/support/address_space_limit.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "tools/data_set.h"

namespace tx::menu {
namespace {

namespace fs = std::filesystem;

// Starts the real txmenu and module programs as child processes and judges them by exit status,
// standard output, standard error and the files they leave. Each fixture object brings a fresh
// temporary folder with one company's data, output folders and a settings file. The batch tests
// run a report through txmenu(), then hand the text of txmenu sequence to runModule(), which
// fetches the parameter block through block() and starts the module itself, and the two outputs
// must match. The interactive tests feed key scripts to the menu and read its screen log through
// firstScreen().
const fs::path kPrograms = TX_PROGRAM_DIR;

// Several expected results further down rest on these figures. Books 1 and 4 are the ones in use,
// so book 3 can be refused and book 4 is the second choice in the activity dialog. Two of the
// three assets are in SHOP, which gives the export its two lines. Dates are MMDDYY without the
// leading zero, so 31586 is 03/15/86. The depreciation agrees with the costs: 180 is 15% of 1200,
// 52.58 is 15% of 350.5 rounded, and 160 is 800 over 5 years.
constexpr const char* kAcme =
    "company name=\"ACME TOOL & DIE\" lowest=00100 highest=00103 yearEndMonth=12 book4Name=\"TAX\" book1InUse=Y "
    "book4InUse=Y\n"
    "asset 00100 classification=A description=\"Lathe\" location=SHOP acquisitionDate=31586 book1.cost=1200 "
    "book1.method=A book1.recoveryPeriod=05 book1.currentDepreciation=180 book4.cost=1100\n"
    "asset 00101 classification=B description=\"Desk\" location=OFFICE acquisitionDate=70186 book1.cost=350.5 "
    "book1.method=A book1.recoveryPeriod=05 book1.currentDepreciation=52.58 book4.cost=300\n"
    "asset 00103 classification=A description=\"Drill press\" location=SHOP acquisitionDate=10285 book1.cost=800 "
    "book1.method=L book1.recoveryPeriod=05 book1.currentDepreciation=160\n";

// GoogleTest builds a new fixture object for each TEST_F, so a test may delete the settings or
// damage a data folder without touching the next one. Runs inside one test do share the folder,
// which the test of the module that never hands back depends on.
class MenuPrograms : public ::testing::Test {
 protected:
  // The folders E and out have to be there before a run, because a printer in a folder that does
  // not exist is refused and so is an export to one. Creating them empty also lets the bad input
  // test prove that nothing was written.
  MenuPrograms() {
    writeData("acme", kAcme);
    fs::create_directories(dir / "E");
    fs::create_directories(dir / "out");
    // The placeholders are filled in per run: the data folder acme and the report form4562 give
    // out/acme-form4562.prn. The relative paths come out under the temporary folder, as the
    // expected paths in the tests show.
    test::writeFile(dir / "settings", "drive.B = acme\ndrive.E = E\nprinter = out/{company}-{report}.prn\n");
  }

  // Goes through the same description text as kAcme and leaves a complete data folder,
  // COMPANY1.LDG, MASTER1.LDG and MASTER2.LDG among its files. Tests that need an incomplete
  // folder write one here and then remove a file.
  void writeData(const std::string& folder, const std::string& description) {
    fs::create_directories(dir / folder);
    data::DataSet::parse(description).write(dir / folder);
  }

  // Points the home, configuration and state folders into the temporary folder, so a run neither
  // picks up nor changes the settings and state of the person running the tests. TX_NOW has the
  // same value as in runModule(); a different clock on either side could upset a byte for byte
  // comparison. `extra` is taken by value because the fixed entries are appended to it.
  std::vector<std::string> environment(std::vector<std::string> extra = {}) const {
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", "home"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_STATE_HOME", "state"}};
    for (const auto& [name, folder] : folders) extra.push_back(std::string(name) + "=" + (dir / folder).string());
    extra.push_back("TX_SETTINGS=" + (dir / "settings").string());
    extra.push_back("TX_NOW=1987-03-15 10:30:00");
    extra.push_back("TX_QUIET=1");
    return test::cleanEnvironment(extra);
  }

  struct Result {
    int status;
    std::string out;
    std::string err;
  };

  Result txmenu(const std::vector<std::string>& arguments, std::vector<std::string> extra = {}) {
    const int status = test::runProgram({kPrograms / "txmenu", arguments, environment(std::move(extra)), dir.path(),
                                         dir / "stdout.txt", dir / "stderr.txt", std::nullopt, std::nullopt});
    // Both files are read into the Result at once, since the next call uses the same two names. A
    // test can therefore hold several Results side by side, as the ones that compare a batch run
    // with its sequence do.
    return {status, test::readFile(dir / "stdout.txt"), test::readFile(dir / "stderr.txt")};
  }

  // The block txmenu block prints on its first line, between quotes.
  std::string block() {
    // Checked with EXPECT because an ASSERT returns without a value and cannot stand in a function
    // that returns a string.
    const Result printed = txmenu({"block"});
    EXPECT_EQ(printed.status, 0) << printed.err;
    const std::string first = printed.out.substr(0, printed.out.find('\n'));
    // Drops the first and the last character, which are the quotes: a line of n characters leaves
    // the n - 2 between them. Blanks inside are kept, as the block is a text of fixed positions.
    return first.substr(1, first.size() - 2);
  }

  // The module run directly, as by hand: the block and sequence file given,
  // the keys typed, drive A the program diskette, B the data, E the export.
  void runModule(const std::string& program, const std::string& data, const std::string& sequence,
                 const std::string& keys, const fs::path& printer, const fs::path& exportFolder) {
    // The folder is named after the program, so the program diskette of TX4562 is direct-TX4562
    // and stays apart from the folder the menu prepares for its own run.
    const fs::path a = dir / ("direct-" + program);
    fs::create_directories(a);
    // The same marker name that prepareProgramFolder leaves in the menu's program folder, so drive
    // A looks to the module like a folder set up by the menu.
    test::writeFile(a / "TXMENU.EXE", "MZ");
    test::writeFile(a / "sequence.ldg", sequence);
    test::writeFile(a / "keys", keys);
    fs::create_directories(exportFolder);
    // The drives, printer and keys are all given here, without the settings file. The current
    // drive is A, while a run planned by the menu uses C, so equal outputs also show that the
    // drive letter does not find its way into a report.
    const std::vector<std::string> variables = {"TX_DRIVE_A=" + a.string(),
                                                "TX_DRIVE_B=" + (dir / data).string(),
                                                "TX_DRIVE_E=" + exportFolder.string(),
                                                "TX_CURRENT_DRIVE=A",
                                                "TX_PRINTER=" + printer.string(),
                                                "TX_KEYS=" + (a / "keys").string(),
                                                "TX_NOW=1987-03-15 10:30:00",
                                                "TX_QUIET=1"};
    const int status = test::runProgram({kPrograms / program,
                                         {block()},
                                         test::cleanEnvironment(variables),
                                         dir.path(),
                                         a / "stdout",
                                         a / "stderr",
                                         std::nullopt,
                                         std::nullopt});
    EXPECT_EQ(status, 0) << test::readFile(a / "stderr");
  }

  test::TempDir dir;
};

TEST_F(MenuPrograms, Form4562IsTheModulesOwnPrintout) {
  // Kept in one list because run and sequence must be given exactly the same report; otherwise the
  // direct run would be fed a sequence file that does not belong to the printout it is compared
  // with.
  const std::vector<std::string> options = {
      "form4562", "--year",      "86",          "--business",  "Machine shop",      "--id", "94-1234567", "--line8",
      "250",      "--criterion", "asset:100:*", "--criterion", "classification:A:A"};
  std::vector<std::string> run = {"run"};
  run.insert(run.end(), options.begin(), options.end());
  const Result batch = txmenu(run);
  ASSERT_EQ(batch.status, 0) << batch.err;
  const fs::path printout = dir / "out" / "acme-form4562.prn";
  EXPECT_EQ(batch.out, printout.string() + "\n");

  std::vector<std::string> sequenceCommand = {"sequence"};
  sequenceCommand.insert(sequenceCommand.end(), options.begin(), options.end());
  const Result sequence = txmenu(sequenceCommand);
  ASSERT_EQ(sequence.status, 0) << sequence.err;
  // The first record ends with the 250 of --line8 and the number of criteria, 2. One record per
  // criterion follows in the order typed: asset:100:* becomes code 02 with 100 filled up to 00100
  // and the open end written as five asterisks, and classification:A:A becomes code 01.
  EXPECT_EQ(
      sequence.out,
      "1,\"86\",\"Machine shop\",\"94-1234567\",0,0,250,2\r\n\"02\",\"00100\",\"*****\"\r\n\"01\",\"A\",\"A\"\r\n");
  runModule("TX4562", "acme", sequence.out, "a\n", dir / "direct.prn", dir / "direct-E");
  const std::string printed = test::readFile(printout);
  EXPECT_EQ(printed, test::readFile(dir / "direct.prn"));
  // Three pages, each ended by the page-start line (a form feed and two blanks).
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\x0C'), 3);
  EXPECT_NE(printed.find("\r\n\x0C  \r\n         Form 4562 (1986)"), std::string::npos);
  EXPECT_NE(printed.find("Business or activity to which this form relates - Machine shop"), std::string::npos);
  // The summary goes to standard error while standard output holds the path alone, so a script can
  // take the path from there without parsing.
  EXPECT_NE(batch.err.find("txmenu: Form 4562 for acme: finished; 3 pages, "), std::string::npos) << batch.err;
}

TEST_F(MenuPrograms, TheExportIsTheModulesOwnFile) {
  // E is a drive letter of the settings here, mapped to the folder E. The sequence file carries
  // just the letter, so the direct run can map the same letter to direct-E and the two exports do
  // not overwrite each other.
  const Result batch = txmenu({"run", "export", "--to", "E", "--criterion", "location:SHOP:SHOP"});
  ASSERT_EQ(batch.status, 0) << batch.err;
  EXPECT_EQ(batch.out, (dir / "E" / "master.asc").string() + "\n");
  const Result sequence = txmenu({"sequence", "export", "--to", "E", "--criterion", "location:SHOP:SHOP"});
  // SHOP is filled up with blanks to six characters on both ends of the range, and the 1 that
  // closes the first record is the number of criteria.
  EXPECT_EQ(sequence.out, "1,\"E\",1\r\n\"05\",\"SHOP  \",\"SHOP  \"\r\n");
  runModule("TXASCII", "acme", sequence.out, "", dir / "unused.prn", dir / "direct-E");
  const std::string exported = test::readFile(dir / "E" / "master.asc");
  EXPECT_EQ(exported, test::readFile(dir / "direct-E" / "master.asc"));
  EXPECT_EQ(std::count(exported.begin(), exported.end(), '\n'), 2);  // the two assets in SHOP
  EXPECT_EQ(batch.err, "txmenu: ASCII export for acme: finished; 2 lines\n");
}

TEST_F(MenuPrograms, TheActivityReportIsTheModulesOwnPrintout) {
  // Book 4 is the second book in use, so the dialog's answer to the book question is 2.
  const Result batch = txmenu({"run", "activity", "--year", "86", "--group", "location", "--book", "4"});
  ASSERT_EQ(batch.status, 0) << batch.err;
  const fs::path printout = dir / "out" / "acme-activity.prn";
  EXPECT_EQ(batch.out, printout.string() + "\n");
  // By hand: Enter keeps the year 86, 2 groups by location, 2 takes the
  // second book in use, Y confirms, a key to print, a key at the end.
  runModule("TXACTIV", "acme", "", "<ENTER> 2 2 Y x x\n", dir / "direct.prn", dir / "direct-E");
  const std::string printed = test::readFile(printout);
  EXPECT_EQ(printed, test::readFile(dir / "direct.prn"));
  // TAX is the name kAcme gives to book 4. Two equal printouts could both be of the wrong book;
  // this line shows that the intended one was taken.
  EXPECT_NE(printed.find("using TAX     Book"), std::string::npos);
}

TEST_F(MenuPrograms, TwoCompaniesRunOneAfterTheOther) {
  writeData("zeta",
            "company name=\"ZETA PARTS\" lowest=00001 highest=00001 yearEndMonth=12 book1InUse=Y\n"
            "asset 00001 classification=A description=\"Press\" acquisitionDate=60186 book1.cost=900\n");
  // The --printer option takes the place of the printer in the settings. Its {company} keeps the
  // two outputs apart, and the ending .pdf makes them PDF files where the settings would have
  // given .prn.
  const Result batch = txmenu({"run", "form4562", "--year", "86", "--business", "Shop", "--id", "1", "--data", "acme",
                               "--data", "zeta", "--printer", "out/{company}.pdf"});
  ASSERT_EQ(batch.status, 0) << batch.err;
  // One path per company, in the order of the --data options.
  EXPECT_EQ(batch.out, (dir / "out" / "acme.pdf").string() + "\n" + (dir / "out" / "zeta.pdf").string() + "\n");
  EXPECT_NE(batch.err.find("txmenu: Form 4562 for acme: finished; 3 pages"), std::string::npos);
  EXPECT_NE(batch.err.find("txmenu: Form 4562 for zeta: finished; 3 pages"), std::string::npos);
  for (const char* name : {"acme.pdf", "zeta.pdf"}) {
    const std::string pdf = test::readFile(dir / "out" / name);
    EXPECT_TRUE(pdf.starts_with("%PDF")) << name;
    EXPECT_NE(pdf.find("/Count 3"), std::string::npos) << name;  // the form's three pages
  }
}

TEST_F(MenuPrograms, BadInputIsSaidBeforeAnyModuleStartsAndChangesNothing) {
  writeData("halfway", kAcme);
  // The folder exists and holds the other files, so the run has to look for each file it needs and
  // not just for the folder.
  fs::remove(dir / "halfway" / "MASTER2.LDG");
  const std::string d = dir.path().string();
  const std::vector<std::string> form = {"run", "form4562", "--year", "86", "--business", "Shop", "--id", "1"};
  // Adds options to a command that is complete and valid by itself, so the message can come from
  // nothing but the addition. It works on a copy, which leaves `form` the same for the next case.
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> arguments = form;
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  };
  // Some cases also fix which complaint comes first: --business given a second time with a quote
  // in it is reported as given twice, not as a bad character. The relation between From and To is
  // checked too: 200 to 100 is refused as a range that would select nothing. In 130186 the month
  // would be 13. Naming the same company twice still counts as two runs, so a fixed printer path
  // is refused.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"run", "form4562", "--year", "86", "--business", "Shop"}, "form4562 needs --id"},
      {{"run", "payroll"}, "unknown report 'payroll'"},
      {with({"--colour", "7"}), "unknown option --colour for form4562"},
      {with({"--year", "87"}), "--year is given twice"},
      {{"run", "form4562", "--year", "1986", "--business", "Shop", "--id", "1"},
       "--year: the tax year is two digits, such as 86"},
      {with({"--business=the \"shop\""}), "--business is given twice"},
      {{"run", "form4562", "--year", "86", "--business", "the \"shop\"", "--id", "1"},
       "--business: a double quote cannot stand in the sequence file"},
      {with({"--criterion", "colour:1:2"}), "--criterion colour:1:2: unknown kind 'colour'"},
      {with({"--criterion", "asset:200"}), "--criterion asset:200: expected KIND:FROM:TO"},
      {with({"--criterion", "asset:200:100"}), "--criterion 1: From is after To: nothing would be selected"},
      {with({"--criterion", "acquired:130186:*"}), "--criterion 1: From: a date is MMDDYY, such as 070486"},
      {with({"--printer", "nowhere/x.prn"}), "the printer " + d + "/nowhere/x.prn is in a folder that does not exist"},
      {with({"--data", "halfway"}), d + "/halfway holds no MASTER2.LDG"},
      {with({"--data", "missing"}), "the data folder " + d + "/missing does not exist"},
      {with({"--data", "acme", "--data", "acme", "--printer", "out/one.pdf"}),
       "every company would write " + d + "/out/one.pdf: put {company} in the printer path"},
      {{"run", "activity", "--year", "86", "--book", "3"}, "--book 3: that book is not in use in ACME TOOL & DIE"},
      {{"run", "activity", "--year", "86", "--group", "colour"},
       "--group colour: classification, location, user1 or user2"},
      {{"run", "export", "--to", "C"}, "drive C is the program drive: export to a drive of the settings"},
      {{"run", "export", "--to", "nowhere"}, "--to: the folder " + d + "/nowhere does not exist"},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(message);
    const Result result = txmenu(arguments);
    EXPECT_EQ(result.status, 2);
    // One line, which begins with what is wrong (some go on to say what would be right).
    EXPECT_TRUE(result.err.starts_with("txmenu: " + message)) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // No module ran: no printout, no export, nothing left in the state folder.
  EXPECT_TRUE(fs::is_empty(dir / "out"));
  EXPECT_TRUE(fs::is_empty(dir / "E"));
  EXPECT_FALSE(fs::exists(dir / "state" / "txmenu" / "program"));
}

TEST_F(MenuPrograms, TheHelpFitsAnEightyColumnTerminalAndNamesTheManualPage) {
  const Result help = txmenu({"--help"});
  EXPECT_EQ(help.status, 0);
  std::istringstream lines(help.out);
  // getline takes off the line end, so the 80 characters are the text alone, and a line of exactly
  // 80 still passes.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_NE(help.out.find("txmenu(1)"), std::string::npos);
  EXPECT_NE(help.out.find("txmenu run activity"), std::string::npos);
}

TEST_F(MenuPrograms, WithoutSettingsTheOptionsSayWhereTheDataAndThePrinterAre) {
  // The constructor wrote a settings file. Without it the three runs below add one option at a
  // time: with neither, the missing settings file is the complaint; with --data, it is the
  // printer; with both, the report runs without any settings file.
  fs::remove(dir / "settings");
  const Result noData = txmenu({"run", "form4562", "--year", "86", "--business", "Shop", "--id", "1"});
  EXPECT_EQ(noData.status, 2);
  EXPECT_EQ(noData.err, "txmenu: " + (dir / "settings").string() +
                            ": no settings file (txmenu --init FOLDER writes one for a data folder)\n");
  const Result noPrinter =
      txmenu({"run", "form4562", "--year", "86", "--business", "Shop", "--id", "1", "--data", "acme"});
  EXPECT_EQ(noPrinter.status, 2);
  EXPECT_NE(noPrinter.err.find("no printer: give --printer PATH"), std::string::npos);
  const Result run = txmenu({"run", "form4562", "--year", "86", "--business", "Shop", "--id", "1", "--data", "acme",
                             "--printer", "form.pdf"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, (dir / "form.pdf").string() + "\n");
}

TEST_F(MenuPrograms, InitWritesTheSettingsOfADataFolder) {
  fs::remove(dir / "settings");
  writeData("halfway", kAcme);
  fs::remove(dir / "halfway" / "MASTER1.LDG");
  const Result missing = txmenu({"--init", "halfway"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "txmenu: " + (dir / "halfway").string() + " holds no MASTER1.LDG (the data folder needs " +
                             "COMPANY1.LDG, MASTER1.LDG and MASTER2.LDG)\n");
  // The data folder is checked before anything is written, so a failed --init leaves no settings
  // file behind that would make the next --init stop with "exists already".
  EXPECT_FALSE(fs::exists(dir / "settings"));

  const Result init = txmenu({"--init", "acme"});
  ASSERT_EQ(init.status, 0) << init.err;
  // Stands in for the environment while the file is read back: HOME has a fixed value and every
  // other name is unset, so the variables of the test process cannot change the result.
  const Lookup lookup = [](const char* name) { return name == std::string("HOME") ? "/home" : nullptr; };
  const Settings settings = readSettings(dir / "settings", lookup);
  EXPECT_EQ(settings.dataFolder(), dir / "acme");
  // The placeholders are stored as they are and filled in at each run, so one settings file serves
  // several companies and reports.
  EXPECT_EQ(settings.printer, (dir / "{company}-{report}.pdf").string());
  EXPECT_EQ(settings.pageStart, "\x0C");
  const Result again = txmenu({"--init", "acme"});
  EXPECT_EQ(again.status, 2);
  EXPECT_NE(again.err.find("exists already"), std::string::npos);
}

// The rows of the first screen of a screen log.
std::vector<std::string> firstScreen(const fs::path& log) {
  const std::string text = test::readFile(log);
  std::vector<std::string> rows;
  // The inner find gives the start of the heading line, the outer one its line end, and the + 1
  // steps to the first character of the top row. The rows count from 0, so screen[1] in the tests
  // is the second row of the screen.
  std::size_t at = text.find('\n', text.find("--- screen")) + 1;
  for (int row = 0; row < 25; ++row) {
    const std::size_t end = text.find('\n', at);
    rows.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return rows;
}

TEST_F(MenuPrograms, AModuleThatNeverHandsBackIsReportedAtTheNextStart) {
  test::writeFile(dir / "menu.keys", "1 <END> Y\n");  // Form 4562 as it stands
  test::writeFile(dir / "module.keys", "a\n");
  // No arguments means the interactive menu. Its own keys come from TX_KEYS, those of the module
  // it turns into from TX_MODULE_KEYS. TX_FAIL has the module stopped by SIGTERM while it prints,
  // and 128 + 15 gives the status 143 expected below.
  const Result stopped =
      txmenu({}, {"TX_KEYS=" + (dir / "menu.keys").string(), "TX_MODULE_KEYS=" + (dir / "module.keys").string(),
                  "TX_SCREEN=" + (dir / "first.log").string(), "TX_FAIL=print=SIGTERM@2"});
  EXPECT_EQ(stopped.status, 143);  // the module's own status: it took the menu's place

  // The x leaves the report on the stopped run and the 6 then quits the main menu. The third start
  // gets the 6 alone, because no such report should come up before the main menu.
  test::writeFile(dir / "menu.keys", "x 6\n");
  const Result next =
      txmenu({}, {"TX_KEYS=" + (dir / "menu.keys").string(), "TX_SCREEN=" + (dir / "next.log").string()});
  EXPECT_EQ(next.status, 0) << next.err;
  const std::vector<std::string> screen = firstScreen(dir / "next.log");
  EXPECT_NE(screen[1].find("F O R M   4 5 6 2"), std::string::npos) << screen[1];
  EXPECT_NE(screen[6].find("End .................. stopped: it did not hand back to the menu"), std::string::npos)
      << screen[6];
  // The module's own line on standard error, which the menu kept.
  EXPECT_NE(screen[8].find("TX4562: stopped by SIGTERM"), std::string::npos) << screen[8];
  // Taken up once: the start after that shows the main menu at once.
  test::writeFile(dir / "menu.keys", "6\n");
  EXPECT_EQ(txmenu({}, {"TX_KEYS=" + (dir / "menu.keys").string(), "TX_SCREEN=" + (dir / "last.log").string()}).status,
            0);
  EXPECT_NE(firstScreen(dir / "last.log")[1].find("R E P O R T I N G"), std::string::npos);
}

// Becomes txmenu, bounded in time and memory so that a key script it waits
// for or reads without end fails the test instead of hanging it; its
// standard error goes to `err`.
[[noreturn]] void becomeBoundedTxmenu(const fs::path& folder, std::vector<std::string> environment,
                                      const fs::path& err) {
  ::alarm(10);
  // Both the pending alarm and the memory limit outlast execve, so they bind txmenu itself. The
  // limit is 256 times 2^20 bytes, 256 MiB beyond what is in use already. The statuses 126 and 127
  // differ from the 0 and 2 the cases expect, so a failed set-up cannot pass for a result of the
  // menu.
  if (!test::limitAddressSpaceBeyondUse(rlim_t{256} << 20) || ::chdir(folder.c_str()) != 0) std::_Exit(126);
  if (!std::freopen(err.c_str(), "w", stderr)) std::_Exit(126);
  std::string program = (kPrograms / "txmenu").string();
  char* argv[] = {program.data(), nullptr};
  std::vector<char*> envp;
  // Taken by reference, since execve needs pointers into strings that still exist at the call. A
  // copy in the loop would be gone after each turn. The array has to end with a null pointer.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  ::execve(argv[0], argv, envp.data());
  // Reached only when execve fails. _Exit leaves at once, without running the exit handlers the
  // child inherited from the test program.
  std::_Exit(127);
}

TEST_F(MenuPrograms, TheMenuTakesOnlyAKeyScriptTheModulesWouldTake) {
  // Opening a pipe for reading normally waits until somebody opens it for writing, and nobody does
  // here. The menu has to see what kind of file it is before it can get stuck.
  ASSERT_EQ(::mkfifo((dir / "keys.fifo").c_str(), 0644), 0);
  test::writeFile(dir / "menu.keys", "6\n");
  const std::string d = dir.path().string();
  const struct {
    fs::path keys;
    int status;
    std::string err;
  } cases[] = {
      {dir / "keys.fifo", 2, "txmenu: the key script " + d + "/keys.fifo is not a regular file\n"},  // no writer
      {"/dev/zero", 2, "txmenu: the key script /dev/zero is not a regular file\n"},                  // never ends
      {dir.path(), 2, "txmenu: the key script " + d + " is not a regular file\n"},
      {dir / "missing", 2, "txmenu: cannot open the key script " + d + "/missing: No such file or directory\n"},
      {dir / "menu.keys", 0, ""},  // 6 quits the main menu
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const fs::path log = dir / "screens.log";
    const std::vector<std::string> variables = environment({"TX_KEYS=" + c.keys.string(), "TX_SCREEN=" + log.string()});
    // EXPECT_EXIT runs its statement in a child process, so txmenu replaces that child and not the
    // test. The pattern is empty because standard error has been redirected to a file, which is
    // compared on its own below.
    EXPECT_EXIT(becomeBoundedTxmenu(dir.path(), variables, dir / "stderr.txt"), ::testing::ExitedWithCode(c.status),
                "");
    EXPECT_EQ(test::readFile(dir / "stderr.txt"), c.err);
    // A refused script stops the menu before its first screen.
    EXPECT_EQ(fs::exists(log), c.status == 0);
    if (c.status == 0) {
      EXPECT_NE(firstScreen(log)[1].find("R E P O R T I N G"), std::string::npos);
    }
    // Clears the way for the next case, whose check on the log would otherwise find this one.
    // Removing a file that is not there is no error.
    fs::remove(log);
  }
}

}  // namespace
}  // namespace tx::menu
