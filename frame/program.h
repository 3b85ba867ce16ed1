#pragma once
// What every program's main does: the command line, the host, the module
// and the life of its report (work, then the return to the menu), and the
// exit status.
#include <functional>
#include <memory>
#include <string_view>

#include "frame/module.h"

namespace tx {

// A report of the frame: made once per run on the module, it owns what the
// run keeps (answers, lists, totals). work() may leave early by
// LeaveForMenu; returnToMenu() follows in every case, and again whenever it
// is left by LeaveForMenu itself.
class Report {
 public:
  virtual ~Report() = default;
  virtual void work() = 0;
  // Returns only when the menu program cannot replace the module: the exit
  // status.
  virtual int returnToMenu() = 0;
};

struct ProgramInfo {
  std::string_view name;     // "TX4562", "TXACTIV", "TXASCII"
  std::string_view purpose;  // one line for --help
};

using ReportMaker = std::function<std::unique_ptr<Report>(Module&)>;

// Exit status (frame/exit_status.h): 0 handed over to the menu program (or
// ended normally), 1 fatal error, 2 usage or host set-up error, 3 the key
// script ran out, 4 ended normally but left something incomplete, 128 + the
// signal when a stop signal (TERM, INT, HUP, QUIT) ended the run.
// Every ending says in one line on standard error, after the program's
// name, why the run ended early and what it left incomplete (the hand-over
// says it as the menu program starts).
int runProgram(const ProgramInfo& program, const ReportMaker& makeReport, int argc, char** argv);

// The same for a report type constructed as ReportType(Module&).
template <class ReportType>
int runProgram(const ProgramInfo& program, int argc, char** argv) {
  return runProgram(
      program, [](Module& module) { return std::make_unique<ReportType>(module); }, argc, argv);
}

// The life of a report once the host is set up (work, return to the menu),
// ending with the run's lines on standard error (RunEnding).
int runReport(Module& module, Report& report);

}  // namespace tx
