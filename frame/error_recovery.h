#pragma once
// The error recovery of the form and export modules: the framed error
// screen with its numbered message, then retry, exit or the fatal screen.
// A missing sequence file goes to its own prompt instead.
#include <string_view>

#include "frame/module.h"

namespace tx {

class FramedErrorRecovery : public Recovery {
 public:
  explicit FramedErrorRecovery(Module& module) : module_(module) {}
  void handle(const Failure& failure) override;

 private:
  void retryPrompt(int code);
  [[noreturn]] void exitPrompt();
  [[noreturn]] void fatalScreen(const Failure& failure);

  Module& module_;
};

// Asks for the program diskette: a tone, the message at row 12, column 19,
// "Press Any Key to Continue" below it, rows 24-25 blanked, and a key.
// The sequence file missing shows it with "... DISKETTE # 3".
void programDiskettePrompt(Module& module, std::string_view message);

}  // namespace tx
