/*
 * Puts up the forms for a Form 4562 run and for an export, and hands the filled-in answers back to
 * the caller. Each form draws its title and labels, builds a list of answer fields that point at
 * the caller's strings, adds the criteria fields and passes the list to askAnswers, whose result
 * it returns. The rows given to the labels and to the fields are separate numbers and have to
 * agree.
 */
#include "menu/run_screens.h"

#include <cctype>

#include "host/console.h"
#include "menu/answer_screen.h"
#include "menu/menu_screens.h"
#include "menu/reports.h"

namespace tx::menu {

namespace {

constexpr int kLabelColumn = 5;
constexpr int kFieldColumn = 30;
constexpr std::string_view kStartQuestion = "START THE REPORT (Y/N) ?";

// The label of a field, filled with dots up to the field.
void label(Module& module, int row, std::string_view text) {
  module.useNormalColour();
  // With columns 5 and 30 the dotted text is 24 wide and ends in column 28, which leaves column 29
  // blank before the field.
  module.console().printAt(row, kLabelColumn, dotted(text, kFieldColumn - kLabelColumn - 1));
}

std::function<std::string()> says(std::string text) {
  // The text is captured by copy, so the description still works after the caller's string is
  // gone.
  return [text] { return text; };
}

// The field keeps a pointer to value, so the string must outlive the field and stay at the same
// address while the questions are asked.
AnswerField typed(int row, int column, int length, FieldCharacters characters, std::string& value,
                  std::function<std::optional<std::string>()> check, std::string description) {
  AnswerField field;
  field.place = {row, column, length, characters};
  field.text = &value;
  field.check = std::move(check);
  field.description = says(std::move(description));
  return field;
}

}  // namespace

bool askFormAnswers(Module& module, FormAnswers& answers, const CompanyInfo& company) {
  showMenuScreen(module, reportInfo(Report::Form4562).spacedTitle, company.name());
  label(module, 5, "Tax year");
  label(module, 6, "Report code");
  label(module, 7, "Business or activity");
  label(module, 8, "Identifying number");
  label(module, 9, "Line 7 amount");
  label(module, 10, "Line 8 amount");
  showCriteriaHeading(module, 12);
  using C = FieldCharacters;
  // The checks capture answers by reference and read the same strings the fields point at. That
  // holds because the list is used up before this function returns.
  std::vector<AnswerField> fields = {
      typed(
          5, kFieldColumn, 2, C::Digits, answers.taxYear, [&] { return yearProblem(answers.taxYear); },
          "The tax year, two digits: 86 for 1986"),
      typed(
          6, kFieldColumn, 2, C::Digits, answers.reportCode, [&] { return reportCodeProblem(answers.reportCode); },
          "Report code 6 leaves out leased, inactive and undepreciated assets"),
      typed(
          7, kFieldColumn, 40, C::Text, answers.business, [&] { return textProblem(answers.business); },
          "The business or activity to which the form relates"),
      typed(
          8, kFieldColumn, 20, C::Text, answers.identifyingNumber,
          [&] { return textProblem(answers.identifyingNumber); }, "The identifying number printed on the form"),
      typed(
          9, kFieldColumn, 14, C::Text, answers.line7, [&] { return amountProblem(answers.line7); },
          "Line 7: property subject to the section 168(e)(2) election"),
      typed(
          10, kFieldColumn, 14, C::Text, answers.line8, [&] { return amountProblem(answers.line8); },
          "Line 8: an amount added into other depreciation"),
  };
  addCriteriaFields(fields, answers.criteria, 13);
  return askAnswers(module, fields, kStartQuestion, company);
}

bool askExportAnswers(Module& module, ExportAnswers& answers, const CompanyInfo& company, const Settings& settings) {
  showMenuScreen(module, reportInfo(Report::Export).spacedTitle, company.name());
  label(module, 5, "Export drive");
  showCriteriaHeading(module, 8);
  // Shows beside the drive letter which folder it stands for, or nothing when the settings have no
  // such drive. The text starts in column 33 and has 78 - 30 - 3 = 45 columns.
  const auto showFolder = [&] {
    module.useNormalColour();
    const char drive = answers.exportDrive.empty()
                           ? ' '
                           : static_cast<char>(std::toupper(static_cast<unsigned char>(answers.exportDrive[0])));
    const auto folder = settings.drives.find(drive);
    const std::string shown = folder == settings.drives.end() ? "" : "master.asc in " + folder->second.string();
    module.console().printAt(5, kFieldColumn + 3, fitted(shown, 78 - kFieldColumn - 3));
  };
  showFolder();
  std::vector<AnswerField> fields = {typed(
      5, kFieldColumn, 1, FieldCharacters::Text, answers.exportDrive,
      [&]() -> std::optional<std::string> {
        const std::string drive = trimRight(answers.exportDrive);
        // Anything but exactly one character becomes 0, which is no key of the drives, so a blank
        // field ends in the refusal below.
        const char letter =
            drive.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0]))) : 0;
        // The folder is redrawn before the tests, so it follows the typed letter even when that
        // letter is refused.
        showFolder();
        // Parsed settings never hold a folder for the program drive, so the next test would refuse
        // it too; coming first gives the more exact message.
        if (letter == settings.programDrive) return "drive " + drive + " is the program drive: choose another";
        if (!settings.drives.contains(letter)) return "the export drive is a drive of the settings (drive.X = FOLDER)";
        // The capital is stored, so typing e leaves E as the answer.
        answers.exportDrive = std::string(1, letter);
        return std::nullopt;
      },
      "The drive that receives master.asc")};
  addCriteriaFields(fields, answers.criteria, 9);
  return askAnswers(module, fields, kStartQuestion, company);
}

}  // namespace tx::menu
