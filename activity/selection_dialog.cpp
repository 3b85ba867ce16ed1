/*
 * Asks for the report's year end, method and book in turn and stores each answer in the caller's
 * selection as soon as it is taken. runSelectionDialog walks the questions as a small state
 * machine: the result of askMethod or askBook moves it on or one question back. Esc cuts through
 * all of that as a LeaveForMenu exception. The questions share one work area, so it has to be
 * emptied between them, while the answers gather in the rows above for confirm to ask about.
 */
#include "activity/selection_dialog.h"

#include <string>
#include <vector>

#include "activity/key_hint.h"
#include "frame/channels.h"
#include "frame/edit_field.h"
#include "frame/function_library.h"
#include "frame/records.h"
#include "frame/screens.h"

namespace tx::activity {

namespace {

namespace field = records::company;

// Row 24 while a question is asked.
void showEscapeHint(Module& module) { showKeyHint(module, 20, "Press ", "ESC", " to return to the Report Menu"); }

// A field of the dialog; Esc in it leaves the module for the menu.
FieldAnswer askField(ActivityModule& activity, int row, int column, int length, std::string_view initial) {
  FieldAnswer answer = editField(activity.module, {row, column, length}, initial, activity.acceptRemaining);
  // Thrown rather than returned, so the callers deal only with an answer or Shift-Tab. Whatever
  // was stored in the selection before stays there.
  if (answer.exit == FieldExit::Escape) throw LeaveForMenu{};
  return answer;
}

// A one-digit answer from 1 to `highest`; a refused answer sounds the tone
// and the field is asked again. Nullopt: Shift-Tab.
std::optional<int> askChoice(ActivityModule& activity, int row, int column, int highest) {
  for (;;) {
    const FieldAnswer answer = askField(activity, row, column, 1, "1");
    // Tested before the range, so Shift-Tab works whatever the field holds.
    if (answer.backRequested()) return std::nullopt;
    const int value = static_cast<int>(textValue(answer.text));
    if (value >= 1 && value <= highest) return value;
    attentionTone(activity.module);
    // An answer taken without asking cannot change: the field is asked for real.
    activity.acceptRemaining = false;
  }
}

// The first question has nowhere to go back to, so it returns nothing. Coming back to it from the
// method offers "86" again, not the year typed before.
void askYear(ActivityModule& activity, ReportSelection& selection) {
  MessageBoard& board = activity.board;
  board.clearWorkArea();
  board.showCentred("ANNUAL ACTIVITY REPORT", 2, board.highlightAttribute);
  board.showCentred("Enter the year end for reporting activity  :", 14, board.highlightAttribute);
  showEscapeHint(activity.module);
  // After Shift-Tab the text as typed is taken all the same.
  const FieldAnswer answer = askField(activity, 14, 63, 2, "86");
  // Kept without the century: "86" is stored as 86 and shown below as 1986.
  selection.reportYear = static_cast<int>(textValue(answer.text));
  board.showAt("FOR THE YEAR ENDING 19" + answer.text, 4, 27, board.normalAttribute);
}

// False: Shift-Tab, back to the year.
bool askMethod(ActivityModule& activity, ReportSelection& selection) {
  MessageBoard& board = activity.board;
  board.clearWorkArea();
  showEscapeHint(activity.module);
  // Each label has seven characters before the name, as in "1.  By ", and the cut at 7 below
  // depends on it. Location carries six blanks to match the fourteen characters of Classification.
  const std::vector<std::string> options = {"1.  By Classification", "2.  By Location      ",
                                            "3.  By " + selection.userField1Caption,
                                            "4.  By " + selection.userField2Caption};
  std::vector<MessageEntry> messages{{"Choose the Activity Selection Method :", 11, 20}};
  for (std::size_t i = 0; i < options.size(); ++i) messages.push_back({options[i], 13 + static_cast<int>(i), 28});
  board.showMessages(messages, board.highlightAttribute);

  const std::optional<int> choice = askChoice(activity, 11, 60, 4);
  if (!choice) return false;
  // Needs SelectionMethod to number its values 1 to 4 in the order of the options.
  selection.selectionMethod = static_cast<SelectionMethod>(*choice);
  // The option without its number, the full stop, two blanks and "By ".
  selection.methodName = options[static_cast<std::size_t>(*choice - 1)].substr(7);
  board.showCentred("ACTIVITY SELECTION METHOD = " + selection.methodName, 6, board.normalAttribute);
  // askBook draws its menu without clearing first, so this menu has to go here.
  board.clearWorkArea();
  return true;
}

// Gives the part of an option that follows its number. The three fixed names are padded to the
// same fifteen characters. A number other than 1 to 4 takes the name of book 5, so a further book
// would need a case of its own.
std::string bookOption(const records::CompanyRecord& company, int book) {
  switch (book) {
    case 1: return ". IRS Book     ";
    case 2: return ". Internal Book";
    case 3: return ". State Book   ";
    case 4: return ". " + std::string(company.text(field::book4Name)) + " Book";
    default: return ". " + std::string(company.text(field::book5Name)) + " Book";
  }
}

// False: Shift-Tab, back to the method.
bool askBook(ActivityModule& activity, ReportSelection& selection) {
  Module& module = activity.module;
  MessageBoard& board = activity.board;
  std::vector<int> books;
  for (int book = 1; book <= records::kBooks; ++book)
    if (module.company().text(field::bookInUse(book)) == "Y") books.push_back(book);

  std::vector<std::string> options;
  std::vector<MessageEntry> messages;
  // Options are numbered by position, not by book: with books 1 and 3 in use, the second line
  // starts " 2. State Book".
  for (std::size_t i = 0; i < books.size(); ++i) {
    std::string option = " ";
    option += std::to_string(i + 1);
    option += bookOption(module.company(), books[i]);
    options.push_back(std::move(option));
    messages.push_back({options.back(), 13 + static_cast<int>(i), 32});
  }
  const int count = static_cast<int>(books.size());
  messages.push_back({"Select the book to be used : ", 11, 24});
  board.showMessages(messages, board.highlightAttribute);

  const std::optional<int> choice = askChoice(activity, 11, 54, count);
  if (!choice) return false;
  // Turns the position back into the book number: with books 1 and 3 in use, answer 2 reads
  // books[1], which is 3.
  selection.bookNumber = books[static_cast<std::size_t>(*choice - 1)];
  // Drops the blank, the digit, the full stop and the next blank, so " 2. State Book" becomes
  // "State Book". The cut at 4 holds for one-digit positions only.
  selection.bookName = options[static_cast<std::size_t>(*choice - 1)].substr(4);
  board.showAt("BOOK = " + selection.bookName, 8, 30, board.normalAttribute);
  // confirm writes in row 15 without clearing first, and a third book option stands in that row.
  board.clearWorkArea();
  module.channels().closeAll();
  return true;
}

DialogOutcome confirm(ActivityModule& activity) {
  Module& module = activity.module;
  MessageBoard& board = activity.board;
  board.showCentred("ARE THE ABOVE SELECTION CRITERIA CORRECT (Y/N) ?", 15, board.highlightAttribute);
  module.console().locate(1, 1);
  module.console().setCursorVisible(false);
  switch (waitForYesNo(module, true)) {
    case YesNo::Yes: return DialogOutcome::Confirmed;
    case YesNo::Escape: throw LeaveForMenu{};
    // Only No reaches the clean-up below; the other two answers leave the function at once.
    case YesNo::No: break;
  }
  board.clearUpperArea(7);
  board.clearWorkArea();
  module.channels().closeAll();
  return DialogOutcome::Restart;
}

}  // namespace

DialogOutcome runSelectionDialog(ActivityModule& activity, ReportSelection& selection) {
  const records::CompanyRecord& company = activity.module.company();
  // Read before the loop because askMethod builds options 3 and 4 from these captions.
  selection.userField1Caption = company.text(field::userField1Caption);
  selection.userField2Caption = company.text(field::userField2Caption);
  enum class Question { Year, Method, Book } question = Question::Year;
  for (;;) {
    switch (question) {
      case Question::Year:
        askYear(activity, selection);
        question = Question::Method;
        break;
      case Question::Method: question = askMethod(activity, selection) ? Question::Book : Question::Year; break;
      case Question::Book:
        // A chosen book is the one way to a return. Restart goes straight to the caller; the
        // questions are not asked again from here.
        if (askBook(activity, selection)) return confirm(activity);
        question = Question::Method;
        break;
    }
  }
}

}  // namespace tx::activity
