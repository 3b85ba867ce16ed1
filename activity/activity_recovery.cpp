#include "activity/activity_recovery.h"

#include <array>
#include <string>
#include <vector>

#include "activity/activity_return.h"
#include "activity/activity_startup.h"
#include "activity/error_texts.h"
#include "frame/screens.h"
#include "host/error_codes.h"

namespace tx::activity {

namespace {
// Rows of message lines 1 to 3.
constexpr std::array<int, 3> kLineRows = {19, 21, 22};
constexpr std::string_view kPressAnyKey = "       Press Any Key to Return to the Reporting Menu         ";
}  // namespace

void ActivityRecovery::handle(const Failure& failure) {
  if (failure.code == host::code::FileNotFound) {
    if (failure.step == Step::CheckDataFile) dataDiskPrompt(activity_);
    if (failure.step == Step::OpenMenu) programDiskettePrompt(activity_);
  }
  errorExit(failure);
}

void ActivityRecovery::errorExit(const Failure& failure) {
  Module& module = activity_.module;
  MessageBoard& board = activity_.board;

  // The title area is cleared; later cursor output is in the error colour.
  module.useHighlightColour();
  blankText(module, 3, 36, 9);
  module.console().setCursorVisible(false);
  module.useColour(module.params().errorColour);
  attentionTone(module);
  board.clearWorkArea();

  const std::vector<std::string> lines =
      errorLines(failure.code, module.params().dataDrive, stepInfo(failure.step).location);
  std::vector<MessageEntry> messages;
  for (std::size_t i = 0; i < lines.size(); ++i) messages.push_back({lines[i], kLineRows.at(i)});
  board.showMessages(messages, board.visibleHighlight(), Placing::Centred);

  // The prompt takes entry 1; the further lines are shown again with it.
  const MessageEntry prompt[] = {{std::string(kPressAnyKey), 24}};
  board.showMessages(prompt, board.visibleHighlight(), Placing::Centred, static_cast<int>(lines.size()));
  waitForKey(module);
  board.clearWorkArea();
  // Entry 1 blanks the prompt; entries 2-11 still blank the work area and are shown again.
  const MessageEntry blank[] = {{kBlankLine, 24, 3}};
  board.showMessages(blank, board.normalAttribute, Placing::AsGiven, MessageBoard::kWorkAreaEntries);
  throw LeaveForMenu{};
}

}  // namespace tx::activity
