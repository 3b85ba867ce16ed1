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
  MessageTable& table = board.messageTable;

  // The title area is cleared; later cursor output is in the error colour.
  module.useHighlightColour();
  blankText(module, 3, 36, 9);
  module.console().setCursorVisible(false);
  module.useColour(module.params().errorColour);
  attentionTone(module);
  board.clearWorkArea();

  const std::vector<std::string> lines =
      errorLines(failure.code, module.params().dataDrive, stepInfo(failure.step).location);
  for (std::size_t i = 0; i < lines.size(); ++i) table.set(static_cast<int>(i) + 1, lines[i], kLineRows.at(i));
  board.messageCount = static_cast<int>(lines.size());
  board.messageAttribute = board.visibleHighlight();
  board.centreMessages();
  board.showMessages();

  // The prompt takes entry 1; the further lines are shown again with it.
  board.messageAttribute = board.visibleHighlight();
  table.set(1, std::string(kPressAnyKey), 24);
  board.centreMessages();
  board.showMessages();
  waitForKey(module);
  board.clearWorkArea();
  table.set(1, kBlankLine, 24, 3);
  board.showMessages();
  throw LeaveForMenu{};
}

}  // namespace tx::activity
