// What a run is made of: the parameter block the modules read back as the
// settings say, the names of outputs, the printer and export checked
// before a module starts, and the module's environment.
#include "menu/module_run.h"

#include <gtest/gtest.h>

#include "frame/parameter_block.h"
#include "tests/support/temp_dir.h"

namespace tx::menu {
namespace {

namespace fs = std::filesystem;

// Builds the parts of a run without starting a module: settings become the parameter block,
// printerOutput and exportOutput settle where the output goes or throw a RunError, planRun
// collects the program and its variables, and moduleEnvironment merges these with what the caller
// had. The environment is passed in as a lookup function, so a test decides which variables exist;
// this one answers that none is set. The program folder with its sequence file is tested last.
const Lookup kNoEnvironment = [](const char*) -> const char* { return nullptr; };

TEST(ParameterBlockText, IsReadBackByTheModulesAsTheSettingsSay) {
  Settings s;
  s.dataDrive = 'D';
  s.subdirectory = "ACCT";
  s.pageStart = "\x0C";
  s.setup = true;
  // Written as two literals because E is a hexadecimal digit: in one piece the compiler would read
  // it as part of the \x escape. The string for pitch 12 needs no split, as its next character is
  // a parenthesis.
  s.setupString =
      "\x1B"
      "E";
  s.setupString12 = "\x1B(s12H";
  s.normalColour = 15;
  s.backgroundColour = 4;
  s.highlightColour = 30;
  s.errorColour = 12;
  s.titleColour = 3;
  s.cursorStart = 11;
  s.cursorStop = 12;
  s.fixedDisk = false;
  s.printerDevice = "LPT2:";
  s.pitch = "12";
  const std::string text = parameterBlockText(s);
  // The modules read the block by position, so short values are filled up with blanks and the
  // length is fixed. Examples below: the page start grows to 3 characters, the pitch 12 string
  // from 6 to 10, and ACCT from 4 to 8.
  ASSERT_EQ(text.size(), ParameterBlock::kLength);
  EXPECT_EQ(text[0], ' ');  // a block from the menu starts with a blank
  const ParameterBlock block = ParameterBlock::parse(text);
  EXPECT_EQ(block.dataDrive, "D:");
  EXPECT_EQ(block.pageStart, "\x0C  ");
  EXPECT_EQ(block.setupFlag, "Y");
  EXPECT_EQ(block.setupString,
            "\x1B"
            "E ");
  EXPECT_EQ(block.setupString12, "\x1B(s12H    ");
  EXPECT_EQ(block.normalForeground, 15);
  EXPECT_EQ(block.background, 4);
  EXPECT_EQ(block.highlight, 30);
  EXPECT_EQ(block.errorColour, 12);
  EXPECT_EQ(block.titleColour, 3);
  EXPECT_EQ(block.cursorStart, 11);
  EXPECT_EQ(block.cursorStop, 12);
  EXPECT_EQ(block.fixedDiskFlag, "N");
  EXPECT_EQ(block.subdirectory, "ACCT    ");
  EXPECT_EQ(block.printerDevice, "LPT2:");
  EXPECT_EQ(block.pitchCode, "12");
  // The colours as two digits, as an installation's block holds them
  // (positions 14 to 25; 22-23 is read by no module and stays blank).
  EXPECT_EQ(text.substr(13, 12), "15043012  03");
}

TEST(RunNames, StandForTheCompanyAndTheReport) {
  EXPECT_EQ(expandNames("/out/{company}-{report}.pdf", "acme", "form4562"), "/out/acme-form4562.pdf");
  EXPECT_EQ(expandNames("{report}{report}", "", "x"), "xx");
  // The last folder of the path gives the name, even with a slash at the end. A blank or an &
  // turns into an underscore one for one, so the three characters between Tool and Die become
  // three underscores. The dot in acme.86 stays.
  EXPECT_EQ(companyName("/data/Acme Tool & Die/"), "Acme_Tool___Die");
  EXPECT_EQ(companyName("/data/acme.86"), "acme.86");
}

TEST(RunOutputs, AreCheckedBeforeTheModuleStarts) {
  test::TempDir dir;
  fs::create_directories(dir / "out");
  fs::create_directories(dir / "E");
  Settings s;
  s.drives = {{'B', dir / "B"}, {'E', dir / "E"}};
  const ReportInfo& form = reportInfo(Report::Form4562);

  // The ending is in capitals on purpose: the choice of PDF output must not depend on case, and
  // the path keeps the spelling it was given.
  s.printer = (dir / "out" / "{company}-{report}.PDF").string();
  const RunOutput pdf = printerOutput(s, form, "/data/acme", kNoEnvironment);
  EXPECT_EQ(pdf.kind, RunOutput::Kind::Pdf);
  EXPECT_EQ(pdf.path, dir / "out" / "acme-form4562.PDF");

  // Placeholders may stand in the folder part too. They are filled in before the folder is looked
  // for, so the message names the real folder, acme.
  s.printer = (dir / "{company}" / "form.prn").string();
  try {
    printerOutput(s, form, "/data/acme", kNoEnvironment);
    ADD_FAILURE() << "a printer in a folder that does not exist";
  } catch (const RunError& error) {
    EXPECT_EQ(error.what(),
              "the printer " + (dir / "acme" / "form.prn").string() + " is in a folder that does not exist");
  }
  s.printer = (dir / "out").string();
  EXPECT_THROW(printerOutput(s, form, "/data/acme", kNoEnvironment), RunError);  // a folder is no printer

  s.printer = "|no-such-printer-command -d office";
  try {
    printerOutput(s, form, "/data/acme", kNoEnvironment);
    ADD_FAILURE() << "a command that is not there";
  } catch (const RunError& error) {
    // Both sides are C strings here, so STREQ is needed to compare the text; EXPECT_EQ would
    // compare two addresses. Only the first word after the bar is named, without its arguments.
    EXPECT_STREQ(error.what(), "the printer command no-such-printer-command is not found");
  }
  s.printer = "|cat";
  EXPECT_EQ(printerOutput(s, form, "/data/acme", kNoEnvironment).kind, RunOutput::Kind::Command);

  test::writeFile(dir / "E" / "MASTER.ASC", "old");
  EXPECT_EQ(exportOutput(s, 'E').path, dir / "E" / "MASTER.ASC");  // the file the module replaces, in any case
  EXPECT_THROW(exportOutput(s, 'F'), RunError);
  EXPECT_THROW(exportOutput(s, 'C'), RunError);  // the program drive
}

// A printer command is looked for where the module that starts it looks:
// the default folders when PATH is unset or empty (never the current
// folder), the current folder for an empty entry of PATH.
TEST(RunOutputs, APrinterCommandIsFoundWhereTheModuleLooksForIt) {
  test::TempDir dir;
  const auto program = [](const fs::path& file) {
    fs::create_directories(file.parent_path());
    test::writeFile(file, "#!/bin/sh\n");
    fs::permissions(file, fs::perms::owner_all);
  };
  program(dir / "bin" / "tx-printer-in-bin");
  program(dir / "here" / "tx-printer-here");
  fs::create_directories(dir / "bin" / "tx-printer-folder");  // searchable, but no program
  const fs::path before = fs::current_path();
  // An empty entry of PATH means the current folder, so the test has to stand in one that holds a
  // known program. The current folder belongs to the whole process, which is why it is put back at
  // the end, before the temporary folder is removed.
  fs::current_path(dir / "here");
  const std::string bin = (dir / "bin").string();
  const struct {
    std::optional<std::string> path;  // none: PATH is unset
    std::string command;
    bool found;
  } cases[] = {
      {std::nullopt, "sh", true},
      {std::nullopt, "tx-printer-here", false},
      {"", "sh", true},
      {"", "tx-printer-here", false},
      {"", "tx-printer-in-bin", false},
      {bin, "tx-printer-in-bin", true},
      {bin, "sh", false},
      {bin, "tx-printer-here", false},
      {bin, "tx-printer-folder", false},
      {bin + ":", "tx-printer-here", true},
      {"/nonexistent::" + bin, "tx-printer-here", true},
      {"/nonexistent::" + bin, "tx-printer-in-bin", true},
  };
  Settings s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.value_or("(unset)") + " " + c.command);
    // The pointer handed out belongs to the string in `cases`, which outlives the call. An unset
    // PATH gives null and an empty one gives "", so the two are tested as different inputs with
    // the same result.
    const Lookup lookup = [&](const char* name) -> const char* {
      return std::string_view(name) == "PATH" && c.path ? c.path->c_str() : nullptr;
    };
    s.printer = "|" + c.command + " -d office";
    try {
      EXPECT_EQ(printerOutput(s, reportInfo(Report::Activity), "/data/acme", lookup).kind, RunOutput::Kind::Command);
      // Getting this far means the command was accepted, so a case that expects a refusal fails
      // here, and one that expects success fails in the handler below.
      EXPECT_TRUE(c.found);
    } catch (const RunError& error) {
      EXPECT_FALSE(c.found);
      EXPECT_EQ(error.what(), "the printer command " + c.command + " is not found");
    }
  }
  fs::current_path(before);
}

TEST(ModuleEnvironment, HasTheRunsDrivesAndPrinterAndNoneOfTheCallers) {
  test::TempDir dir;
  Settings s;
  s.file = dir / "settings";
  s.drives = {{'B', dir / "B"}};
  s.paper = "A4";
  s.clock = "1986-12-31 09:00:00";
  RunOutput output;
  // Just `shown` is filled in, and TX_PRINTER is expected to come from it.
  output.shown = (dir / "form.prn").string();
  const ModuleRun run = planRun(s, reportInfo(Report::Form4562), output, dir / "program", dir / "bin");
  EXPECT_EQ(run.program, dir / "bin" / "TX4562");
  const std::map<std::string, std::string> expected = {
      {"TX_DRIVE_B", (dir / "B").string()},
      {"TX_DRIVE_C", (dir / "program").string()},
      {"TX_CURRENT_DRIVE", "C"},
      {"TX_PRINTER", (dir / "form.prn").string()},
      {"TX_PDF_PAPER", "A4"},
      {"TX_NOW", "1986-12-31 09:00:00"},
      // What the module's set-up lines name: the key behind each variable (the
      // program drive's folder is the menu's own, set by no key), and the file.
      {"TX_SET_BY",
       "TX_CURRENT_DRIVE=program-drive TX_DRIVE_B=drive.B TX_NOW=clock TX_PDF_PAPER=paper "
       "TX_PRINTER=printer"},
      {"TX_SETTINGS", (dir / "settings").string()},
  };
  EXPECT_EQ(run.variables, expected);

  // HOME and TX_QUIET pass through. The drive, menu and key variables of the caller are dropped,
  // since they would steer the module away from this run. TX_PRINTER, TX_NOW and TX_SET_BY are
  // replaced by the values of the plan and must not appear twice.
  std::vector<std::string> inherited = {"HOME=/home/me",
                                        "TX_DRIVE_Z=/elsewhere",
                                        "TX_MENU=other",
                                        "TX_PRINTER=x.prn",
                                        "TX_KEYS=keys",
                                        "TX_MODULE_KEYS=keys",
                                        "TX_QUIET=1",
                                        "TX_NOW=1987-01-01 00:00:00",
                                        "TX_SET_BY=TX_PRINTER=stale"};
  std::vector<char*> pointers;
  for (std::string& entry : inherited) pointers.push_back(entry.data());
  pointers.push_back(nullptr);
  std::vector<std::string> environment = moduleEnvironment(pointers.data(), run.variables);
  // The order of an environment has no meaning, so it is sorted before the comparison. TX_SETTINGS
  // comes before TX_SET_BY because T sorts before the underscore.
  std::sort(environment.begin(), environment.end());
  const std::vector<std::string> want = {
      "HOME=/home/me",
      "TX_CURRENT_DRIVE=C",
      "TX_DRIVE_B=" + (dir / "B").string(),
      "TX_DRIVE_C=" + (dir / "program").string(),
      "TX_NOW=1986-12-31 09:00:00",
      "TX_PDF_PAPER=A4",
      "TX_PRINTER=" + (dir / "form.prn").string(),
      "TX_QUIET=1",
      "TX_SETTINGS=" + (dir / "settings").string(),
      "TX_SET_BY=TX_CURRENT_DRIVE=program-drive TX_DRIVE_B=drive.B TX_NOW=clock TX_PDF_PAPER=paper TX_PRINTER=printer",
  };
  EXPECT_EQ(environment, want);
}

TEST(ProgramFolder, HoldsTheMenusMarkerAndTheSequenceFileWhole) {
  test::TempDir dir;
  prepareProgramFolder(dir / "program", std::string("1,\"A\",0\r\n"));
  EXPECT_TRUE(fs::is_regular_file(dir / "program" / "TXMENU.EXE"));
  EXPECT_EQ(test::readFile(dir / "program" / "sequence.ldg"), "1,\"A\",0\r\n");
  // A second call on the same folder must replace the sequence file and not add to it, as the
  // folder is used again from run to run.
  prepareProgramFolder(dir / "program", std::string("1,\"B\",0\r\n"));
  EXPECT_EQ(test::readFile(dir / "program" / "sequence.ldg"), "1,\"B\",0\r\n");
  EXPECT_FALSE(fs::exists(dir / "program" / "sequence.ldg.new"));  // written beside it, then renamed
}

}  // namespace
}  // namespace tx::menu
