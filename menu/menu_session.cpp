/*
 * Runs the menu as a loop: read the company, draw the main screen, take an item, carry it out. The
 * report items check the output, ask for answers where the report needs them, turn those into a
 * sequence text and hand over to the module, which takes the place of this process. Control comes
 * back to the loop when the user gives up or the run cannot start. A RunError thrown on the way is
 * caught in runMenu and shown on the next main screen. The company is read again each time round,
 * so a changed data folder counts at once.
 */
#include "menu/menu_session.h"

#include <stdexcept>
#include <variant>

#include "frame/edit_field.h"
#include "frame/module.h"
#include "frame/parameter_block.h"
#include "menu/company_file.h"
#include "menu/hand_over.h"
#include "menu/info_screens.h"
#include "menu/menu_screens.h"
#include "menu/module_run.h"
#include "menu/remembered_answers.h"
#include "menu/run_screens.h"
#include "menu/settings_screen.h"

namespace tx::menu {

namespace {

// The values are the digits the user types, in the order of kItems. chooseItem relies on the order
// too: items up to Company need a readable company, Settings and Quit do not.
enum class Item { Form4562 = 1, Activity, Export, Company, Settings, Quit };

constexpr std::string_view kItems[] = {"1.  Form 4562", "2.  Activity report", "3.  ASCII export",
                                       "4.  Company",   "5.  Settings",        "6.  Quit"};
constexpr int kFirstItemRow = 8;
constexpr int kItemColumn = 31;
constexpr int kChoiceRow = 16;
constexpr std::string_view kChoicePrompt = "Choose an item :";

struct Company {
  std::optional<CompanyInfo> info;
  std::string problem;  // why there is none
};

Company readSettingsCompany(const Settings& settings) {
  Company company;
  // A data folder that cannot be read becomes a text to show, so the menu still opens and the
  // settings can be changed.
  try {
    company.info = readCompany(settings.dataFolder());
  } catch (const DataFolderError& error) {
    company.problem = error.what();
  }
  return company;
}

void showMainMenu(Module& module, const Company& company) {
  showMenuScreen(module, "R E P O R T I N G   M E N U", company.info ? company.info->name() : "");
  if (!company.info) {
    module.useColour(module.params().errorColour);
    showCentred(module, 4, fitted(company.problem, 74));
    module.useNormalColour();
  } else {
    showCentred(module, 4, company.info->folder.string().substr(0, 74));
  }
  module.useHighlightColour();
  for (std::size_t i = 0; i < std::size(kItems); ++i)
    module.console().printAt(kFirstItemRow + static_cast<int>(i), kItemColumn, kItems[i]);
  module.console().printAt(kChoiceRow, kItemColumn, kChoicePrompt);
  module.useNormalColour();
  showHints(module, "Type the number of an item", "Esc: leave the menu");
}

// The item chosen, or nullopt for Esc.
std::optional<Item> chooseItem(Module& module, const Company& company) {
  bool acceptRemaining = false;
  for (;;) {
    const FieldAnswer answer = editField(
        module, {kChoiceRow, kItemColumn + static_cast<int>(kChoicePrompt.size()) + 1, 1}, "1", acceptRemaining);
    acceptRemaining = false;
    if (answer.exit == FieldExit::Escape) return std::nullopt;
    // "3" gives 3; a letter or a blank falls outside 1 to 6 and is refused, as "A" gives 17.
    const int choice = answer.text[0] - '0';
    if (choice < 1 || choice > static_cast<int>(std::size(kItems))) {
      refuse(module, "Choose an item from 1 to 6");
      continue;
    }
    const auto item = static_cast<Item>(choice);
    if (!company.info && item <= Item::Company) {
      refuse(module, company.problem);
      continue;
    }
    return item;
  }
}

// Starts a run; returns only when it could not start, having said why.
void start(MenuSession& session, Module& module, const ReportInfo& report, const RunOutput& output,
           const std::optional<std::string>& sequence, const CompanyInfo& company) {
  const ModuleRun run =
      planRun(session.settings, report, output, session.folders.programDrive(), session.folders.programs);
  const std::string why =
      handOver(session.host, session.folders, run, sequence, company, session.lookup, session.environment);
  // Whatever screen the item left is drawn over, so the reason stands under the report's title
  // until a key leads back to the main menu.
  showMenuScreen(module, report.spacedTitle, company.name());
  refuse(module, why);
  waitToReturn(module);
}

// The sequence file of answers the screen has checked field by field; what
// is still wrong with them stops the run as any other problem before it.
std::string sequenceText(const std::variant<SequenceFile, AnswerProblem>& file, SequenceForm form) {
  if (const auto* problem = std::get_if<AnswerProblem>(&file)) throw RunError(problem->message);
  try {
    return writeSequenceFile(std::get<SequenceFile>(file), form);
  } catch (const std::invalid_argument& error) {
    // runMenu catches RunError alone; an invalid_argument would pass through it and end the menu.
    throw RunError(error.what());
  }
}

void runForm(MenuSession& session, Module& module, const CompanyInfo& company) {
  const ReportInfo& report = reportInfo(Report::Form4562);
  // Checked before the questions, so a wrong printer setting is reported before the user fills in
  // the form.
  const RunOutput output = printerOutput(session.settings, report, company.folder, session.lookup);
  RememberedAnswers remembered = recallAnswers(session.folders.state, company.folder);
  if (!askFormAnswers(module, remembered.form, company)) return;
  // Built before the answers are kept: answers that make no sequence throw here and are not
  // remembered.
  const std::string sequence = sequenceText(formSequence(remembered.form), SequenceForm::Form4562);
  // The record holds the form's and the export's answers together, so it is recalled whole,
  // changed in one part and written back whole.
  keepAnswers(session.folders.state, company.folder, remembered);
  start(session, module, report, output, sequence, company);
}

void runExport(MenuSession& session, Module& module, const CompanyInfo& company) {
  const ReportInfo& report = reportInfo(Report::Export);
  RememberedAnswers remembered = recallAnswers(session.folders.state, company.folder);
  if (remembered.exportRun.exportDrive.empty()) {
    // A drive of its own for the export when the settings have one, else the data drive.
    char drive = session.settings.dataDrive;
    // Takes the first drive that is not the data drive: with data drive C and drives C and E this
    // gives E.
    for (const auto& [letter, folder] : session.settings.drives)
      if (letter != session.settings.dataDrive) {
        drive = letter;
        break;
      }
    remembered.exportRun.exportDrive = std::string(1, drive);
  }
  if (!askExportAnswers(module, remembered.exportRun, company, session.settings)) return;
  const std::string sequence = sequenceText(exportSequence(remembered.exportRun), SequenceForm::Export);
  // Depends on the drive just answered, so it comes after the questions; a refused drive throws
  // before the answers are kept.
  const RunOutput output = exportOutput(session.settings, remembered.exportRun.exportDrive[0]);
  keepAnswers(session.folders.state, company.folder, remembered);
  start(session, module, report, output, sequence, company);
}

}  // namespace

int runMenu(MenuSession& session, const std::optional<RunResult>& lastRun) {
  std::unique_ptr<Module> module =
      std::make_unique<Module>(session.host.host(), ParameterBlock::parse(parameterBlockText(session.settings)));
  if (lastRun) showRunResult(*module, *lastRun);
  std::string refused;  // why the last item could not start its run
  for (;;) {
    const Company company = readSettingsCompany(session.settings);
    showMainMenu(*module, company);
    // Comes after the main screen, which would otherwise be drawn over it, and is cleared next so
    // that the reason shows once.
    if (!refused.empty()) refuse(*module, refused);
    refused.clear();
    const std::optional<Item> item = chooseItem(*module, company);
    if (!item || *item == Item::Quit) return 0;
    try {
      switch (*item) {
        // company.info is filled for this item and the others down to Company, as chooseItem
        // refuses them without it.
        case Item::Form4562: runForm(session, *module, *company.info); break;
        case Item::Activity: {
          const ReportInfo& report = reportInfo(Report::Activity);
          start(session, *module, report, printerOutput(session.settings, report, company.info->folder, session.lookup),
                std::nullopt, *company.info);
          break;
        }
        case Item::Export: runExport(session, *module, *company.info); break;
        case Item::Company: showCompany(*module, *company.info); break;
        case Item::Settings:
          // The module took its colours from the parameter block it was built with, so accepted
          // changes need a new module.
          if (editSettings(*module, session.settings, session.lookup)) {
            // New colours and folders from here on.
            module = std::make_unique<Module>(session.host.host(),
                                              ParameterBlock::parse(parameterBlockText(session.settings)));
          }
          break;
        case Item::Quit: return 0;
      }
    } catch (const RunError& error) {
      // Said before the module starts: the printer, the export drive.
      refused = error.what();
    }
  }
}

}  // namespace tx::menu
