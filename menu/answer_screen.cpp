/*
 * Asks for a list of answers field by field and then for a yes or no to start. addCriteriaFields()
 * builds three fields per criterion (kind, From, To), tied by pointer to the caller's criteria.
 * askAnswers() walks the list, using chooseKind() for a kind and editField() for text, and stores
 * each answer before its check runs. A field can depend on earlier answers through asked(), so the
 * walk skips those that do not apply at the moment.
 */
#include "menu/answer_screen.h"

#include <cctype>

#include "frame/screens.h"
#include "host/console.h"
#include "menu/menu_screens.h"

namespace tx::menu {

namespace {

namespace keys = host::keys;

// A kind takes columns 9 to 24, From 28 to 39 and To 44 to 55; a wider field or a moved column
// must keep these apart.
constexpr int kKindWidth = 16;
constexpr int kBoundWidth = 12;
constexpr int kKindColumn = 9;
constexpr int kFromColumn = 28;
constexpr int kToColumn = 44;

constexpr std::string_view kFieldKeys = "Enter: next  Shift-Tab: back  End: take the rest as it stands  Esc: menu";
constexpr std::string_view kKindKeys = "Space/Backspace: next/previous kind  Del: none  Enter: next  Esc: menu";

// A criterion field shows the name of its kind, even if it had text as well; a field with neither
// shows nothing.
std::string cellText(const AnswerField& field, const CompanyInfo& company) {
  if (field.criterion != nullptr) return kindName(field.criterion->kind, company);
  return field.text != nullptr ? *field.text : std::string();
}

// A field that is not asked is drawn empty in the normal colours. Its stored answer stays, and
// shows again once the field applies.
void draw(Module& module, const AnswerField& field, const CompanyInfo& company) {
  const std::size_t width = static_cast<std::size_t>(field.place.length);
  if (field.asked()) module.useHighlightColour();
  else module.useNormalColour();
  module.console().printAt(field.place.row, field.place.column,
                           fitted(field.asked() ? cellText(field, company) : "", width));
  module.useNormalColour();
}

// The kind of a criterion picked from the ten by name.
FieldExit chooseKind(Module& module, const AnswerField& field, const CompanyInfo& company, bool& acceptRemaining) {
  host::Console& console = module.console();
  // A reference to the caller's answer: each change of kind is stored at once, so leaving with Esc
  // or Shift-Tab does not undo it.
  CriterionAnswer& criterion = *field.criterion;
  const auto kinds = criterionKinds();
  // Called again before each key, so that both the name and the hint follow the kind just picked.
  const auto show = [&](bool editing) {
    if (editing) console.setColours(module.params().background, module.params().normalForeground);
    else module.useHighlightColour();
    console.printAt(field.place.row, field.place.column, fitted(kindName(criterion.kind, company), kKindWidth));
    module.useNormalColour();
    showHints(module,
              criterion.kind != nullptr ? "Compares " + std::string(criterion.kind->compares) + "; * for no limit"
                                        : "No criterion on this row",
              kKindKeys);
  };
  // Index 0 is no criterion, 1-10 the kinds.
  const auto step = [&](int by) {
    int at = criterion.kind == nullptr ? 0 : criterion.kind->number;
    // Adding 11 keeps the remainder from going negative: one step back from 0 gives 10, and one
    // step on from 10 gives 0. Both directions thus pass through "no criterion". The lookup relies
    // on the kinds standing in the order of their numbers, from 1.
    at = (at + by + 11) % 11;
    criterion.kind = at == 0 ? nullptr : &kinds[static_cast<std::size_t>(at - 1)];
  };
  // The rest is being taken as it stands: show the kind and go on without reading a key.
  if (acceptRemaining) {
    show(false);
    return FieldExit::Accepted;
  }
  for (;;) {
    show(true);
    console.locate(field.place.row, field.place.column);
    console.setCursorVisible(true);
    const host::Key key = console.readKey();
    const std::uint8_t c = key.character();
    console.setCursorVisible(false);
    if (key == keys::Enter || key == keys::Tab) {
      show(false);
      return FieldExit::Accepted;
    }
    if (key == keys::Esc) return FieldExit::Escape;
    if (key == keys::ShiftTab) {
      show(false);
      return FieldExit::Back;
    }
    if (key == keys::End) {
      // The caller's flag, so the fields after this one are accepted without being asked.
      acceptRemaining = true;
      show(false);
      return FieldExit::AcceptRemaining;
    }
    if (key == keys::Space || key == keys::Right || c == '+') step(1);
    else if (key == keys::Backspace || key == keys::Left || c == '-') step(-1);
    else if (key == keys::Del) criterion.kind = nullptr;
    else if (!key.isExtended() && std::isalpha(c)) {
      // The next kind whose name starts with the letter.
      for (int tries = 0; tries < 11; ++tries) {
        step(1);
        const std::string name = kindName(criterion.kind, company);
        if (criterion.kind != nullptr && std::toupper(static_cast<unsigned char>(name[0])) == std::toupper(c)) break;
      }
    } else {
      refuseFieldKey(console, key);
    }
  }
}

}  // namespace

// Kinds 10 and 6 go by the company's own captions for user fields 1 and 2 where these are set. The
// letter search in chooseKind() uses this name too, so it follows the captions.
std::string kindName(const CriterionKind* kind, const CompanyInfo& company) {
  if (kind == nullptr) return "(none)";
  if (kind->number == 10 && !company.userFieldCaption(1).empty()) return company.userFieldCaption(1);
  if (kind->number == 6 && !company.userFieldCaption(2).empty()) return company.userFieldCaption(2);
  return std::string(kind->name);
}

void showCriteriaHeading(Module& module, int row) {
  module.useNormalColour();
  module.console().printAt(row, 5, "Criteria");
  module.console().printAt(row, kFromColumn, "From");
  module.console().printAt(row, kToColumn, "To");
}

void addCriteriaFields(std::vector<AnswerField>& fields, std::array<CriterionAnswer, kMaxCriteria>& criteria,
                       int firstRow) {
  // The fields hold pointers into `criteria`, so the array must outlive them and stay in place.
  // The order kind, From, To matters as well: askAnswers() finds the bounds of a kind at the next
  // two positions.
  for (std::size_t k = 0; k < criteria.size(); ++k) {
    CriterionAnswer* criterion = &criteria[k];
    const int row = firstRow + static_cast<int>(k);
    const auto hasKind = [criterion] { return criterion->kind != nullptr; };
    const auto compares = [criterion](std::string_view bound) {
      // `bound` is captured as a view, which holds because the callers below pass string literals.
      return [criterion, bound] {
        if (criterion->kind == nullptr) return std::string();
        return std::string(bound) + ": " + std::string(criterion->kind->compares) + ", * for no limit";
      };
    };
    AnswerField kind;
    kind.place = {row, kKindColumn, kKindWidth, FieldCharacters::Text};
    kind.criterion = criterion;
    fields.push_back(std::move(kind));

    AnswerField from;
    from.place = {row, kFromColumn, kBoundWidth, FieldCharacters::Text};
    from.text = &criterion->lower;
    // Without a kind there is nothing to compare, so both bounds are skipped.
    from.asked = hasKind;
    from.check = [criterion] {
      // To is asked after From, so From is checked on a copy with the upper bound open; a value
      // left in To from an earlier round plays no part. The check of To then looks at both bounds
      // together.
      CriterionAnswer lowerOnly = *criterion;
      lowerOnly.upper = std::string(kOpenBound);
      return boundsProblem(lowerOnly);
    };
    from.description = compares("From");
    fields.push_back(std::move(from));

    AnswerField to;
    to.place = {row, kToColumn, kBoundWidth, FieldCharacters::Text};
    to.text = &criterion->upper;
    to.asked = hasKind;
    to.check = [criterion] { return boundsProblem(*criterion); };
    to.description = compares("To");
    fields.push_back(std::move(to));
  }
}

bool askAnswers(Module& module, std::vector<AnswerField>& fields, std::string_view question,
                const CompanyInfo& company) {
  // Shows the whole form before the first question, including answers already there.
  for (const AnswerField& field : fields) draw(module, field, company);
  bool acceptRemaining = false;
  std::size_t at = 0;
  for (;;) {
    while (at < fields.size()) {
      AnswerField& field = fields[at];
      // Decided anew on each visit, since a kind chosen a moment ago may have switched the field
      // on or off. It is redrawn here so that the screen agrees.
      if (!field.asked()) {
        draw(module, field, company);
        ++at;
        continue;
      }
      FieldExit exit;
      if (field.criterion != nullptr) {
        exit = chooseKind(module, field, company, acceptRemaining);
        // The bounds of the row follow its kind.
        draw(module, fields[at + 1], company);
        draw(module, fields[at + 2], company);
      } else {
        showHints(module, field.description(), kFieldKeys);
        const FieldAnswer answer = editField(module, field.place, *field.text, acceptRemaining);
        exit = answer.exit;
        // Shift-Tab leaves the answer as it was.
        if (exit == FieldExit::Accepted || exit == FieldExit::AcceptRemaining) *field.text = trimRight(answer.text);
      }
      if (exit == FieldExit::Escape) return false;
      if (exit == FieldExit::Back) {
        draw(module, field, company);
        // Goes back to the nearest earlier field that is asked. From the kind of the second
        // criterion, with none chosen in the first, it passes over To and From and lands on the
        // first kind. If no earlier field is asked, it stops at 0 and the loop walks forward
        // again.
        while (at > 0 && !fields[--at].asked()) {}
        continue;
      }
      // The answer is already stored at this point, and `at` does not move, so a refused field
      // comes up again with the refused text in it.
      if (const auto problem = field.check()) {
        refuse(module, *problem);
        acceptRemaining = false;  // a refused answer is asked for real
        continue;
      }
      clearMessage(module);
      ++at;
    }
    // Reached only when the walk has passed the last field, each asked one having been through its
    // check.
    showHints(module, "", "Y: start  N: change the answers  Esc: menu");
    switch (askYesNo(module, question)) {
      case YesNo::Yes: return true;
      case YesNo::Escape: return false;
      case YesNo::No:
        // Starts over at the first field with the answers kept; the flag is cleared, or the whole
        // round would be accepted again without a question.
        clearMessage(module);
        acceptRemaining = false;
        at = 0;
        break;
    }
  }
}

}  // namespace tx::menu
