/*
 * Shows a failed step to the user and then either returns, so that the step runs again, or throws
 * to leave the module. handle() gets the message for the code from the style, draws it on a fresh
 * frame and goes to the prompt its outcome names. The style also sets the tone, the title colour,
 * the program name and the ending of the fatal screen, so modules can differ while sharing this
 * flow. LeaveForMenu leads back to the menu, and FatalStop carries an exit status and a text.
 */
#include "frame/error_recovery.h"

#include <array>
#include <string>

#include "frame/error_messages.h"
#include "frame/exit_status.h"
#include "frame/number_forms.h"
#include "frame/screens.h"
#include "host/console.h"
#include "host/error_codes.h"

namespace tx {

namespace {
constexpr int kBlinkingBrightWhite = 31;
}

void FramedErrorRecovery::handle(const Failure& failure) {
  // This case is settled before the style is asked, so a style cannot change it. The same code
  // from another step goes through the table.
  if (failure.step == Step::OpenSequence && failure.code == host::code::FileNotFound) {
    programDiskettePrompt(module_, kLoadProgramDiskette3Spaced);
    return;
  }
  const ErrorMessage message = style_.message(failure.code);
  if (style_.tone == FramedRecoveryStyle::Tone::Beep) module_.console().beep();
  else attentionTone(module_);
  showFramedScreen(module_);
  if (!style_.programName.empty()) showText(module_, 5, 36, style_.programName);
  module_.useColour(style_.titleColour == FramedRecoveryStyle::TitleColour::ErrorColour ? module_.params().errorColour
                                                                                        : kBlinkingBrightWhite);
  showText(module_, 9, 28, message.title);
  for (const MessageLine& line : message.lines) {
    module_.useColour(line.colour >= 0 ? line.colour : module_.params().normalForeground);
    showText(module_, line.row, line.column, line.text);
  }
  // Discarding comes after the drawing and before the prompt waits, so only a key pressed once the
  // warning is up, or nearly so, can answer it.
  if (message.warnsOfLoss) module_.console().discardTypeAhead();
  switch (message.outcome) {
    case Outcome::Retry:
    case Outcome::PrinterRetry: retryPrompt(message.outcome); return;
    // exitPrompt() and fatalScreen() end by throwing, so Exit does not run on into Fatal.
    case Outcome::Exit: exitPrompt();
    case Outcome::Fatal: fatalScreen(failure);
  }
}

void FramedErrorRecovery::retryPrompt(Outcome outcome) {
  const bool escapeOffered = outcome == Outcome::PrinterRetry;
  module_.useNormalColour();
  showText(module_, 20, 28, "PRESS ANY KEY WHEN READY");
  if (escapeOffered) showText(module_, 22, 20, "PRESS ESC TO RETURN TO THE REPORTS MENU");
  // The key is read in both cases. Without the Esc offer, Esc counts as any other key and the step
  // is tried again.
  if (waitForKey(module_) == host::keys::Esc && escapeOffered) throw LeaveForMenu{};
}

void FramedErrorRecovery::exitPrompt() {
  module_.useNormalColour();
  showText(module_, 20, 28, "PRESS ANY KEY TO EXIT");
  waitForKey(module_);
  throw LeaveForMenu{};
}

void FramedErrorRecovery::fatalScreen(const Failure& failure) {
  const int location = stepInfo(failure.step).location;
  module_.useNormalColour();
  showText(module_, 19, 28, kManualLine);
  if (style_.fatalEnding == FramedRecoveryStyle::FatalEnding::StopProgram) {
    showText(module_, 20, 28,
             "Error Code=" + printedNumber(failure.code, Precision::Single) +
                 "  Line=" + printedNumber(location, Precision::Single));
    // This ending waits for no key; the error code, step name and location leave with the
    // exception as well as standing on the screen.
    throw FatalStop{kExitFatal, "error " + std::to_string(failure.code) + " in step " +
                                    std::string(stepInfo(failure.step).name) + " (line " + std::to_string(location) +
                                    ")"};
  }
  const std::array<long double, 2> numbers = {static_cast<long double>(failure.code),
                                              static_cast<long double>(location)};
  showText(module_, 20, 21, formatUsing("Error Code = #####   Line Number = #####", numbers));
  module_.useHighlightColour();
  showText(module_, 21, 28, "PRESS ANY KEY TO EXIT");
  module_.useNormalColour();
  waitForKey(module_);
  // The other ending treats the fatal error as the end of this module only, and goes to the menu
  // once a key is pressed.
  throw LeaveForMenu{};
}

// Draws over the screen as it stands, without a new frame, and returns after any key; what happens
// next is up to the caller. In handle() it means another try at the sequence file.
void programDiskettePrompt(Module& module, std::string_view message) {
  attentionTone(module);
  showText(module, 12, 19, message);
  showText(module, 15, 29, kPressAnyKeyToContinue);
  module.console().setCursorVisible(false);
  blankText(module, 24, 1, 70);
  blankText(module, 25, 1, 70);
  module.console().locate(22, 40);
  waitForKey(module);
}

}  // namespace tx
