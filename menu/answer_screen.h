#pragma once
// A screen of answers for a run (Form 4562, the export): fields asked in
// turn with the frame's field input, each checked as it is left, the
// criteria with their kind chosen by name, and the question that starts
// the run.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/edit_field.h"
#include "menu/company_file.h"
#include "menu/run_answers.h"

namespace tx::menu {

struct AnswerField {
  FieldPlace place;
  std::string* text = nullptr;           // a typed answer, or
  CriterionAnswer* criterion = nullptr;  // the kind of a criterion, chosen by name
  // When the field is left: what is wrong, or nullopt.
  std::function<std::optional<std::string>()> check = [] { return std::nullopt; };
  // False: the field is passed over (the bounds of a row without a kind).
  std::function<bool()> asked = [] { return true; };
  std::function<std::string()> description = [] { return std::string(); };  // row 22 while it is asked
};

// The five criteria rows from `firstRow` on: kind, From and To.
void addCriteriaFields(std::vector<AnswerField>& fields, std::array<CriterionAnswer, kMaxCriteria>& criteria,
                       int firstRow);
// The heading above them.
void showCriteriaHeading(Module& module, int row);

// The name of a kind as this company's screens show it: the captions of
// the user fields stand for them.
std::string kindName(const CriterionKind* kind, const CompanyInfo& company);

// Draws every field, then asks them from the first; Shift-Tab goes back a
// field, End takes this and every later field as it stands, Esc leaves.
// After the last field `question` asks whether to start: true on Y, false
// on Esc; N asks the fields again from the first.
bool askAnswers(Module& module, std::vector<AnswerField>& fields, std::string_view question,
                const CompanyInfo& company);

}  // namespace tx::menu
