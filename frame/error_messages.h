#pragma once
// The numbered error messages that the reports share, and what each failure
// leads to. A module takes the table as it stands or changes a few entries
// of it (its recovery style, frame/error_recovery.h).
#include <string>
#include <string_view>
#include <vector>

namespace tx {

enum class Outcome {
  Retry,         // after a key the failed step runs again
  PrinterRetry,  // the same, and Esc at the prompt returns to the menu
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
  // The screen says that output is incomplete: keys typed ahead are thrown
  // away before it waits, so that it is seen, not answered unread.
  bool warnsOfLoss = false;
};

// The shared message of an error code; codes without one are unrecognized.
ErrorMessage standardErrorMessage(int code);
// "U N R E C O G N I Z E D   E R R O R", fatal.
ErrorMessage unrecognizedError();
// "911 - DRIVE x IS NOT A VALID DRIVE" for the drive text `drive`.
std::string invalidDriveTitle(std::string_view drive);

// The program diskette prompts: the return to the menu asks for diskette 2
// or 3, the missing sequence file for "# 3" (spelt so on that screen).
inline constexpr std::string_view kLoadProgramDiskette2 = "121 - PLEASE LOAD TALLIX PROGRAM DISKETTE #2";
inline constexpr std::string_view kLoadProgramDiskette3 = "121 - PLEASE LOAD TALLIX PROGRAM DISKETTE #3";
inline constexpr std::string_view kLoadProgramDiskette3Spaced = "121 - PLEASE LOAD TALLIX PROGRAM DISKETTE # 3";
inline constexpr std::string_view kPressAnyKeyToContinue = "Press Any Key to Continue";

// The notice of a report whose lists ran out of room: it prints what was
// gathered.
inline constexpr std::string_view kOutOfMemoryReportIncomplete = "*** OUT OF MEMORY - REPORT IS INCOMPLETE ***";

// The line of the fatal screens that sends the user to the manual.
inline constexpr std::string_view kManualLine = "Look Up This Error Code In The Reference Manual";

}  // namespace tx
