#pragma once
// The running module: its host, parameter block, module-wide values, open
// channels and error recovery. Every file, printer and device step runs
// through run(), which reports a failure to the recovery and, when the
// recovery answers retry, runs the step again.
#include <array>
#include <bitset>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/parameter_block.h"
#include "frame/records.h"
#include "frame/run_ending.h"
#include "frame/steps.h"
#include "host/error_codes.h"
#include "host/files.h"
#include "host/host.h"
#include "host/io_error.h"
#include "host/printer_sink.h"

namespace tx {

// Thrown to leave the work in hand for the return to the menu; caught only
// at the top of the module.
struct LeaveForMenu {};
// The exit status of a run that left something incomplete (an export or a
// printout cut short, a report of part of the company), when no menu
// program takes over.
inline constexpr int kExitIncomplete = 4;

// Thrown to end the program on a fatal error, with the exit status.
struct FatalStop {
  int exitStatus;
  std::string reason;  // one line for standard error
};

struct Failure {
  int code;
  Step step;
};

// Receives every failing step. Returning means retry; an outcome that leaves
// throws LeaveForMenu or FatalStop.
class Recovery {
 public:
  virtual ~Recovery() = default;
  virtual void handle(const Failure& failure) = 0;
};

// Every file a module may have open; closeAll() is the "close all files".
struct Channels {
  std::optional<host::RandomFile> company;
  std::optional<host::RandomFile> master1;
  std::optional<host::RandomFile> master2;
  std::unique_ptr<host::TextOutputFile> exportFile;
  std::unique_ptr<host::PrinterSink> printer;
  // Set when closeAll() abandons an export or a printout that had not
  // ended: one line for standard error saying how far it got.
  std::string cutShort;

  void closeAll() noexcept;
};

class Module {
 public:
  // Throws HostSetupError for a failpoint that names no step.
  // `programName` starts the lines the module leaves on standard error.
  Module(host::Host& host, ParameterBlock params, std::string_view programName = "");

  host::Host& host() { return host_; }
  host::Console& console() { return host_.console(); }
  host::Drives& drives() { return host_.drives(); }
  const ParameterBlock& params() const { return params_; }
  const std::string& programName() const { return programName_; }

  // Module-wide values set at start-up.
  int dosMajorVersion = 0;
  int currentDrive = 0;  // 0 = A
  std::string dataPath;  // non-empty while the data subdirectory is current
  records::CompanyRecord company;
  std::string amountMask;  // chosen from the company record (whole dollars or cents)

  Channels channels;

  void installRecovery(std::unique_ptr<Recovery> recovery) { recovery_ = std::move(recovery); }

  // Memory a step cannot get is the system's out of memory (7), answered by
  // the recovery as any failure of the step.
  template <class Operation>
  decltype(auto) run(Step step, Operation&& operation) {
    for (;;) {
      try {
        lastStep_ = step;
        ending_.stepRuns(step);
        if (auto code = failpoints_[static_cast<std::size_t>(step)].nextRun()) throw host::IoError(*code, "failpoint");
        return operation();
      } catch (const host::IoError& failure) {
        if (!recovery_) throw;
        noteFailure(step, failure);
        recover(Failure{failure.code(), step});
      } catch (const std::bad_alloc&) {
        if (!recovery_) throw;
        recover(Failure{host::code::OutOfMemory, step});
      }
    }
  }

  // Memory the work could not get between two steps: the recovery answers
  // out of memory (7) as a failure of the step run last. Nothing is left to
  // retry, so the work in hand is left (LeaveForMenu) whatever it answers.
  // Before any step has run under a recovery it is a host set-up error.
  [[noreturn]] void outOfMemoryBetweenSteps();

  // The lines the run leaves on standard error. A failing step whose
  // failure names what the host lacked notes it there, with the variable
  // or setting behind it, until the step runs again.
  RunEnding& ending() { return ending_; }
  // What `step` lacked: `hostDetail` ("drive B: is /srv/acct, which does not
  // exist") and the variable behind it ("TX_DRIVE_B").
  void noteSetupProblem(Step step, const std::string& hostDetail, const std::string& variable);

  // A data file: the data drive followed by the file name.
  std::string dataFile(std::string_view name) const { return params_.dataDrive + std::string(name); }
  // The data drive is the current drive (an upper-case letter only).
  bool dataDriveIsCurrent() const { return params_.dataDrive[0] - 'A' == currentDrive; }

  // Colours of the parameter block, always on its background.
  void useColour(int foreground);
  void useNormalColour() { useColour(params_.normalForeground); }
  void useHighlightColour() { useColour(params_.highlight); }

  // A report made from part of what it covers (a list out of room): one line
  // for standard error, "the report is incomplete: ...". The same line is
  // noted once.
  void noteIncomplete(std::string line);
  // Everything the run leaves incomplete, in one line for standard error:
  // the report's notes, a printout that never started (its printer could
  // not be opened and the run was left at the error screen: cut short after
  // 0 lines), an export or printout cut short, a screen log that could not
  // be written. Empty when nothing is.
  std::string whatIsIncomplete() const;

  // F10 from now on leaves the work in hand for the return to the menu.
  void armCancel();

 private:
  host::Host& host_;
  ParameterBlock params_;
  std::string programName_;
  void noteFailure(Step step, const host::IoError& failure);
  // Hands the failure to the recovery; a recovery that leaves the run
  // instead of retrying leaves the step unfinished.
  void recover(const Failure& failure);

  std::unique_ptr<Recovery> recovery_;
  std::array<host::Failpoint, kStepCount> failpoints_;
  std::optional<Step> lastStep_;
  RunEnding ending_;
  std::bitset<kStepCount> unfinished_;   // steps whose failure left the work in hand
  std::vector<std::string> incomplete_;  // the report's notes
};

}  // namespace tx
