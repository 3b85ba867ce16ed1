#pragma once
// The framed error recovery: the framed error screen with its numbered
// message, then retry, exit or the fatal screen. What differs between the
// modules that use it is their recovery style. A missing sequence file goes
// to its own prompt instead.
#include <functional>
#include <string_view>

#include "frame/error_messages.h"
#include "frame/module.h"

namespace tx {

struct FramedRecoveryStyle {
  enum class Tone { Beep, Attention };
  enum class TitleColour { ErrorColour, BlinkingBrightWhite };
  // The fatal screen either stops the program at once ("Error Code=n
  // Line=n") or waits for a key and returns to the menu.
  enum class FatalEnding { StopProgram, KeyThenMenu };

  std::function<ErrorMessage(int code)> message;  // the module's message table
  Tone tone;
  TitleColour titleColour;
  FatalEnding fatalEnding;
  std::string_view programName;  // shown at row 5, column 36 when not empty
};

class FramedErrorRecovery : public Recovery {
 public:
  FramedErrorRecovery(Module& module, FramedRecoveryStyle style) : module_(module), style_(std::move(style)) {}
  void handle(const Failure& failure) override;

 private:
  void retryPrompt(Outcome outcome);
  [[noreturn]] void exitPrompt();
  [[noreturn]] void fatalScreen(const Failure& failure);

  Module& module_;
  FramedRecoveryStyle style_;
};

// Asks for the program diskette: a tone, the message at row 12, column 19,
// "Press Any Key to Continue" below it, rows 24-25 blanked, and a key.
// The sequence file missing shows it with "... DISKETTE # 3".
void programDiskettePrompt(Module& module, std::string_view message);

}  // namespace tx
