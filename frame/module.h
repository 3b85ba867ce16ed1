#pragma once
// The running module: its host, parameter block, what start-up learns (the
// DOS values, the company record), its open channels and error recovery.
// Every file, printer and device step runs through run(), which reports a
// failure to the recovery and, when the recovery answers retry, runs the
// step again. Every module source includes this header, so it declares the
// host, the channels, the company record and the run's ending without
// their definitions: code that uses them includes host/host.h,
// frame/channels.h, frame/records.h or frame/run_ending.h itself.
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "frame/parameter_block.h"
#include "frame/steps.h"
#include "host/error_codes.h"
#include "host/io_error.h"

namespace tx::host {
class Host;
class Console;
class Drives;
}  // namespace tx::host

namespace tx::records {
struct CompanyRecord;
}  // namespace tx::records

namespace tx {

// Thrown to leave the work in hand for the return to the menu; caught only
// at the top of the module.
struct LeaveForMenu {};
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

class Channels;
class RunEnding;

class Module {
 public:
  // Throws HostSetupError for a failpoint that names no step.
  // `programName` starts the lines the module leaves on standard error.
  Module(host::Host& host, ParameterBlock params, std::string_view programName = "");
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  host::Host& host() { return host_; }
  host::Console& console();
  host::Drives& drives();
  const ParameterBlock& params() const { return params_; }
  Channels& channels();

  // The DOS version and the current drive, asked for as start-up begins;
  // both 0 until then.
  void askDos();
  int dosMajorVersion() const;
  int currentDrive() const;  // 0 = A

  // Record 1 of the company file, as start-up read it (all zero bytes until
  // then), and the amount mask it chooses: whole dollars when its
  // whole-dollar flag is "Y", else cents.
  void keepCompanyRecord(const records::CompanyRecord& record);
  const records::CompanyRecord& company() const;
  std::string_view amountMask() const;

  // Whether start-up made the data subdirectory current, until the return
  // to the menu has made its parent current again.
  void noteDataSubdirectory(bool current);
  bool dataSubdirectoryIsCurrent() const;

  void installRecovery(std::unique_ptr<Recovery> recovery) { recovery_ = std::move(recovery); }

  // Memory a step cannot get is the system's out of memory (7), answered by
  // the recovery as any failure of the step.
  template <class Operation>
  decltype(auto) run(Step step, Operation&& operation) {
    for (;;) {
      try {
        beginStep(step);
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
  RunEnding& ending();
  // What `step` lacked: `hostDetail` ("drive B: is /srv/acct, which does not
  // exist") and the variable behind it ("TX_DRIVE_B").
  void noteSetupProblem(Step step, const std::string& hostDetail, const std::string& variable);

  // A data file: the data drive followed by the file name.
  std::string dataFile(std::string_view name) const { return params_.dataDrive + std::string(name); }
  // The data drive is the current drive (an upper-case letter only).
  bool dataDriveIsCurrent() const { return params_.dataDrive[0] - 'A' == currentDrive(); }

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
  // 0 lines), an output or printout cut short, a screen log that could not
  // be written. Empty when nothing is.
  std::string whatIsIncomplete() const;

  // F10 from now on leaves the work in hand for the return to the menu.
  void armCancel();

 private:
  // What the header leaves to module.cpp: the failpoints, the channels, the
  // start-up values, the notes of what is incomplete and the run's ending.
  struct State;

  host::Host& host_;
  ParameterBlock params_;
  // The step runs (again): what it lacked before may be there now. Its
  // failpoint fails the run of the step (IoError) when it says so.
  void beginStep(Step step);
  void noteFailure(Step step, const host::IoError& failure);
  // Hands the failure to the recovery; a recovery that leaves the run
  // instead of retrying leaves the step unfinished.
  void recover(const Failure& failure);

  std::unique_ptr<Recovery> recovery_;
  std::unique_ptr<State> state_;
  std::optional<Step> lastStep_;
};

}  // namespace tx
