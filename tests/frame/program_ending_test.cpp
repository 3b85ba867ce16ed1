// How a run ends (runReport): its exit status and its one line on standard
// error, for each way the work can end.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

#include "frame/program.h"
#include "frame/run_ending.h"
#include "host/host_error.h"
#include "tests/frame/recording_recovery.h"
#include "tests/support/scripted_module.h"

namespace tx {
namespace {

using test::RecordingRecovery;

// A report made of a work function and a return function.
class ScriptedReport : public Report {
 public:
  // Takes both halves of a report as functions, so a test can make the work or the return to the
  // menu throw at will.
  ScriptedReport(std::function<void()> work, std::function<int()> back)
      : work_(std::move(work)), back_(std::move(back)) {}
  void work() override { work_(); }
  int returnToMenu() override { return back_(); }

 private:
  std::function<void()> work_;
  std::function<int()> back_;
};

struct Ending {
  int status;
  std::string standardError;
};

// Runs the report with standard error captured around runReport alone. GoogleTest allows a single
// such capture at a time, so the text is fetched before returning and the next call can start its
// own.
Ending endingOf(
    Module& module, const std::function<void()>& work, const std::function<int()>& back = [] { return 0; }) {
  ScriptedReport report(work, back);
  testing::internal::CaptureStderr();
  const int status = runReport(module, report);
  return {status, testing::internal::GetCapturedStderr()};
}

TEST(ProgramEnding, MemoryMissingBetweenStepsGoesToTheRecoveryAndThenToTheMenu) {
  test::TempDir dir;
  test::ScriptedModule scripted(dir, "");
  std::vector<Failure> seen;
  // It leaves the work in hand, as the recoveries do for out of memory.
  scripted.module->installRecovery(std::make_unique<RecordingRecovery>(seen, RecordingRecovery::Answer::Leave));
  bool returned = false;
  const Ending ending = endingOf(
      *scripted.module,
      [&] {
        // An empty step that succeeds makes ReadMaster the last step run. The exception is thrown
        // outside it, and the failure is still recorded under ReadMaster.
        scripted.module->run(Step::ReadMaster, [] {});
        throw std::bad_alloc();
      },
      [&] {
        returned = true;
        return 0;
      });
  // Once the recovery has dealt with the shortage, the run counts as a normal ending: status 0,
  // nothing said, and the return to the menu still made.
  EXPECT_EQ(ending.status, 0);
  EXPECT_EQ(ending.standardError, "");
  EXPECT_TRUE(returned);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].code, host::code::OutOfMemory);
  EXPECT_EQ(seen[0].step, Step::ReadMaster);
}

TEST(ProgramEnding, EachEndingSaysWhyAndWhatIsIncompleteInOneLine) {
  struct Case {
    const char* what;
    std::function<void(Module&)> work;
    std::function<int()> back;
    // 0 for a complete run, 4 for an incomplete report, 2 for a set-up error and 1 when memory
    // runs out on the way to the menu. A set-up error outranks an incomplete report, and the line
    // then gives both, joined by a semicolon.
    int status;
    const char* line;
  };
  const auto none = [] { return 0; };
  const Case cases[] = {
      {"a report of part of the company", [](Module& m) { m.noteIncomplete("the report is incomplete: X"); }, none, 4,
       "TXTEST: the report is incomplete: X\n"},
      {"a set-up error found in the run", [](Module&) { throw host::HostSetupError("the terminal has gone away"); },
       none, 2, "TXTEST: the terminal has gone away\n"},
      {"both",
       [](Module& m) {
         m.noteIncomplete("the report is incomplete: X");
         throw host::HostSetupError("the terminal has gone away");
       },
       none, 2, "TXTEST: the terminal has gone away; the report is incomplete: X\n"},
      {"memory missing on the way to the menu", [](Module&) {}, []() -> int { throw std::bad_alloc(); }, 1,
       "TXTEST: stopped: out of memory\n"},
      {"nothing incomplete", [](Module&) {}, none, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    // Each row gets a new module, because noteIncomplete leaves its text in the module.
    test::ScriptedModule scripted(dir, "");
    const Ending ending = endingOf(
        *scripted.module, [&] { c.work(*scripted.module); }, c.back);
    EXPECT_EQ(ending.status, c.status);
    EXPECT_EQ(ending.standardError, c.line);
  }
}

TEST(ProgramEnding, WhatTheHostLackedIsSaidAfterTheEndingLineUntilTheStepGetsPastIt) {
  // A step that fails `failures` times for want of a host path, then works.
  const auto missing = [](Module& module, Step step, const char* path, int failures) {
    int runs = 0;
    module.run(step, [&] {
      // runs outlives the single try, so with failures = 2 tries one and two throw and the third
      // gets through, given a recovery that answers Retry. With Leave the first throw ends the
      // step.
      if (runs++ < failures) throw host::IoError(53, "x", std::string(path) + ", which does not exist", "TX_DRIVE_B");
    });
  };
  struct Case {
    const char* what;
    bool retries;
    std::function<void(Module&)> work;
    std::function<int(Module&)> back;
    // The expected standard error in full. A path overcome by a retry is dropped from it, so the
    // second row expects nothing.
    const char* lines;
  };
  const auto none = [](Module&) { return 0; };
  const Case cases[] = {
      {"left at the failure", false, [&](Module& m) { missing(m, Step::OpenCompany, "B:\\X is /b/X", 1); }, none,
       "TXTEST: B:\\X is /b/X, which does not exist (TX_DRIVE_B)\n"},
      {"got past it on a retry", true, [&](Module& m) { missing(m, Step::OpenCompany, "B:\\X is /b/X", 2); }, none, ""},
      {"two steps, in the order they failed, after the ending line", false,
       [&](Module& m) {
         // LeaveForMenu from the first step is caught here so that a second step can fail in the
         // same run.
         try {
           missing(m, Step::OpenMaster, "B:\\M is /b/M", 1);
         } catch (const LeaveForMenu&) {}
         m.noteIncomplete("the report is incomplete: X");
         missing(m, Step::OpenCompany, "B:\\X is /b/X", 1);
       },
       none,
       "TXTEST: the report is incomplete: X\n"
       "TXTEST: B:\\M is /b/M, which does not exist (TX_DRIVE_B)\n"
       "TXTEST: B:\\X is /b/X, which does not exist (TX_DRIVE_B)\n"},
      {"said as the menu program was to take over, then the start failed", false,
       [&](Module& m) {
         m.noteIncomplete("the report is incomplete: X");
         missing(m, Step::OpenCompany, "B:\\X is /b/X", 1);
       },
       [](Module& m) -> int {
         // Says the ending as it would be said just before the menu program takes over: the
         // incomplete line and the missing path go out now. When the start then fails, runReport
         // adds the new reason alone and repeats neither.
         m.ending().say({}, m.whatIsIncomplete());
         throw host::HostSetupError("TX_MENU: 'x' cannot be started");
       },
       "TXTEST: the report is incomplete: X\n"
       "TXTEST: B:\\X is /b/X, which does not exist (TX_DRIVE_B)\n"
       "TXTEST: TX_MENU: 'x' cannot be started\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::ScriptedModule scripted(dir, "");
    Module& module = *scripted.module;
    std::vector<Failure> seen;
    module.installRecovery(std::make_unique<RecordingRecovery>(
        seen, c.retries ? RecordingRecovery::Answer::Retry : RecordingRecovery::Answer::Leave));
    const Ending ending = endingOf(
        module, [&] { c.work(module); }, [&] { return c.back(module); });
    EXPECT_EQ(ending.standardError, c.lines);
  }
}

}  // namespace
}  // namespace tx
