#pragma once
// The numbered error messages of the form and export modules, and what each
// failure leads to.
#include <string>
#include <string_view>
#include <vector>

#include "frame/module.h"

namespace tx {

enum class Outcome {
  Retry,         // after a key the failed step runs again
  PrinterRetry,  // the same, and in the form module Esc returns to the menu
  Exit,          // after a key, the return to the menu
  Fatal,         // the fatal screen
};

struct MessageLine {
  int row;
  int column;
  std::string text;
  int colour = -1;  // -1: the normal foreground colour
};

struct ErrorMessage {
  std::string title;               // line 1, at row 9, column 28
  std::vector<MessageLine> lines;  // the further lines
  Outcome outcome;
};

// `exportDrive` is the export drive named in the sequence file (message 911
// of the export module).
ErrorMessage errorMessage(ModuleKind kind, int code, std::string_view exportDrive);

// The line of the fatal screens that sends the user to the manual.
inline constexpr std::string_view kManualLine = "Look Up This Error Code In The Reference Manual";

}  // namespace tx
