#pragma once
// The answers of a Form 4562 run or an export, as a person gives them on a
// screen or a batch run's command line, checked and turned into the
// sequence file the module reads.
#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "frame/sequence_file.h"
#include "menu/criterion_kinds.h"

namespace tx::menu {

inline constexpr std::size_t kMaxCriteria = 5;

struct CriterionAnswer {
  const CriterionKind* kind = nullptr;  // nullptr: no criterion
  std::string lower;                    // as typed, "*" for an open bound
  std::string upper;
};

struct FormAnswers {
  std::string taxYear = "86";
  std::string reportCode = "1";
  std::string business;
  std::string identifyingNumber;
  std::string line7 = "0";
  std::string line8 = "0";
  std::array<CriterionAnswer, kMaxCriteria> criteria;
};

struct ExportAnswers {
  std::string reportCode = "1";
  std::string exportDrive;  // a drive letter
  std::array<CriterionAnswer, kMaxCriteria> criteria;
};

// What is wrong with one answer: the message, and which answer it is
// (0-5 the header items in screen order, then 10 + 3k + 0..2 for the kind,
// lower and upper bound of criterion k).
struct AnswerProblem {
  std::string message;
  int answer;
};
inline constexpr int kFirstCriterionAnswer = 10;

// The sequence file of the answers, or the first problem. Text answers are
// code page 437 bytes.
std::variant<SequenceFile, AnswerProblem> formSequence(const FormAnswers& answers);
std::variant<SequenceFile, AnswerProblem> exportSequence(const ExportAnswers& answers);

// Each check on its own, for a field as it is left: nullopt when right.
std::optional<std::string> yearProblem(const std::string& typed);
std::optional<std::string> reportCodeProblem(const std::string& typed);
std::optional<std::string> amountProblem(const std::string& typed);
std::optional<std::string> textProblem(const std::string& typed);
std::optional<std::string> boundsProblem(const CriterionAnswer& criterion);

// Trailing blanks left by a fixed-width field dropped.
std::string trimRight(std::string text);
// A year as typed (one that yearProblem takes) in two digits: "7" is "07".
std::string twoDigitYear(const std::string& typed);

}  // namespace tx::menu
