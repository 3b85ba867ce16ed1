/*
 * Checks typed answers and builds a SequenceFile from them. Each problem function tests one answer
 * by itself; formSequence and exportSequence run the same tests again before converting, so the
 * conversions rely on checks made in the same call. Trailing blanks are trimmed both when checking
 * and when converting, so the two see the same text.
 */
#include "menu/run_answers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace tx::menu {

namespace {

// Empty text is refused too, so a blank field is not taken for a number.
bool allDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A decimal amount: an optional minus, digits with at most one point.
std::optional<long double> amountValue(const std::string& text) {
  // The minus is set aside so that the rest can be held to digits and one point: "-5", "5." and
  // ".5" pass, while "-", "." and "1.2.3" do not. Exponents, plus signs and blanks are refused as
  // well.
  std::size_t i = text.starts_with('-') ? 1 : 0;
  const std::string digits = text.substr(i);
  if (digits.empty() || digits == "." || std::count(digits.begin(), digits.end(), '.') > 1 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
    return std::nullopt;
  const long double value = std::strtold(text.c_str(), nullptr);
  // Digits alone can still overflow to infinity, so the size is checked after conversion; amounts
  // beyond 1e37 of either sign are refused.
  if (!std::isfinite(value) || std::fabs(value) > 1e37L) return std::nullopt;
  return value;
}

// The criteria that are set, in screen order, or the first problem.
std::variant<std::vector<Criterion>, AnswerProblem> criteriaOf(
    const std::array<CriterionAnswer, kMaxCriteria>& answers) {
  std::vector<Criterion> criteria;
  for (std::size_t k = 0; k < answers.size(); ++k) {
    const CriterionAnswer& answer = answers[k];
    // Unset slots are skipped, so the result can be shorter than the array, but k still counts
    // slots and a problem points at the slot on the screen.
    if (answer.kind == nullptr) continue;
    auto made = makeCriterion(*answer.kind, trimRight(answer.lower), trimRight(answer.upper));
    // The answer number is that of the bound at fault: a bad upper bound in the second slot (k =
    // 1) gives 10 + 3 + 2 = 15, a bad lower bound 14.
    if (auto* problem = std::get_if<BoundsProblem>(&made))
      return AnswerProblem{problem->message,
                           kFirstCriterionAnswer + 3 * static_cast<int>(k) + (problem->upper ? 2 : 1)};
    criteria.push_back(std::get<Criterion>(std::move(made)));
  }
  return criteria;
}

}  // namespace

std::string trimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string twoDigitYear(const std::string& typed) {
  const std::string year = trimRight(typed);
  return year.size() == 1 ? "0" + year : year;
}

std::optional<std::string> yearProblem(const std::string& typed) {
  const std::string year = trimRight(typed);
  // One digit is enough here, since twoDigitYear adds the leading zero.
  if (!allDigits(year) || year.size() > 2) return "the tax year is two digits, such as 86";
  return std::nullopt;
}

std::optional<std::string> reportCodeProblem(const std::string& typed) {
  const std::string code = trimRight(typed);
  // Four digits at most also keeps the later std::stoi within the range of an int.
  if (!allDigits(code) || code.size() > 4) return "the report code is a number (6 leaves out inactive assets)";
  return std::nullopt;
}

std::optional<std::string> amountProblem(const std::string& typed) {
  if (!amountValue(trimRight(typed))) return "an amount is a number such as 1500 or 1500.50";
  return std::nullopt;
}

std::optional<std::string> textProblem(const std::string& typed) {
  if (typed.find('"') != std::string::npos) return "a double quote cannot stand in the sequence file";
  if (typed.find('\x1A') != std::string::npos) return "a character of code 26 would end the sequence file";
  // The length is taken after trimming, so the padding of a wide field does not count against the
  // limit. Empty text passes.
  if (trimRight(typed).size() > 255) return "at most 255 characters";
  return std::nullopt;
}

std::optional<std::string> boundsProblem(const CriterionAnswer& criterion) {
  // A slot without a kind has no rule to hold its bounds to, so whatever was typed there is
  // accepted.
  if (criterion.kind == nullptr) return std::nullopt;
  const auto made = makeCriterion(*criterion.kind, trimRight(criterion.lower), trimRight(criterion.upper));
  if (const auto* problem = std::get_if<BoundsProblem>(&made)) return problem->message;
  return std::nullopt;
}

std::variant<SequenceFile, AnswerProblem> formSequence(const FormAnswers& answers) {
  const std::pair<std::optional<std::string>, int> checks[] = {
      {yearProblem(answers.taxYear), 0},  {reportCodeProblem(answers.reportCode), 1},
      {textProblem(answers.business), 2}, {textProblem(answers.identifyingNumber), 3},
      {amountProblem(answers.line7), 4},  {amountProblem(answers.line8), 5},
  };
  // The header items are looked at in screen order and before the criteria, so the problem
  // returned is the first one a person meets going down the screen.
  for (const auto& [problem, answer] : checks)
    if (problem) return AnswerProblem{*problem, answer};
  auto criteria = criteriaOf(answers.criteria);
  if (auto* problem = std::get_if<AnswerProblem>(&criteria)) return *problem;
  SequenceFile file;
  file.reportCode = std::stoi(trimRight(answers.reportCode));
  file.taxYear = twoDigitYear(answers.taxYear);
  file.business = trimRight(answers.business);
  file.identifyingNumber = trimRight(answers.identifyingNumber);
  // The optional can be dereferenced because amountProblem has already accepted the same trimmed
  // text.
  file.line7Amount = *amountValue(trimRight(answers.line7));
  file.line8Amount = *amountValue(trimRight(answers.line8));
  file.criteria = std::get<std::vector<Criterion>>(std::move(criteria));
  return file;
}

std::variant<SequenceFile, AnswerProblem> exportSequence(const ExportAnswers& answers) {
  // The report code is checked before the drive although it is answer 1 and the drive answer 0, so
  // with both wrong the code is reported.
  if (auto problem = reportCodeProblem(answers.reportCode)) return AnswerProblem{*problem, 1};
  const std::string drive = trimRight(answers.exportDrive);
  if (drive.size() != 1 || !std::isalpha(static_cast<unsigned char>(drive[0])))
    return AnswerProblem{"the export drive is a drive letter", 0};
  auto criteria = criteriaOf(answers.criteria);
  if (auto* problem = std::get_if<AnswerProblem>(&criteria)) return *problem;
  SequenceFile file;
  file.reportCode = std::stoi(trimRight(answers.reportCode));
  // The drive letter is stored in upper case, so "b" and "B" make the same sequence file.
  file.exportDrive = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0]))));
  file.criteria = std::get<std::vector<Criterion>>(std::move(criteria));
  return file;
}

}  // namespace tx::menu
