// The step wrapper's answers to memory a step cannot get, and what a run
// leaves incomplete.
#include "frame/module.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "frame/channels.h"
#include "host/host_error.h"
#include "tests/frame/recording_recovery.h"
#include "tests/support/scripted_module.h"

namespace tx {
namespace {

// A module whose recovery gives one fixed answer, Leave or Retry, to each failure and records the
// failure in seen. The recovery is installed in the constructor's body, when the members are all
// built, because seen is declared last.
struct RecoveredModule {
  explicit RecoveredModule(bool leave) {
    scripted.module->installRecovery(std::make_unique<test::RecordingRecovery>(
        seen, leave ? test::RecordingRecovery::Answer::Leave : test::RecordingRecovery::Answer::Retry));
  }
  test::TempDir dir;
  // Must follow dir, which it is built on, and precede module, which refers to the object it
  // holds.
  test::ScriptedModule scripted{dir, ""};
  Module& module = *scripted.module;
  std::vector<Failure> seen;
};

// The first call throws and the recovery answers Retry, so the second call's 5 becomes the result
// of run, and only one failure is recorded.
TEST(StepWrapper, MemoryAStepCannotGetIsOutOfMemoryAndTheStepRunsAgain) {
  RecoveredModule fixture(false);
  int runs = 0;
  const int result = fixture.module.run(Step::ReadMaster, [&] {
    if (++runs == 1) throw std::bad_alloc();
    return 5;
  });
  EXPECT_EQ(result, 5);
  ASSERT_EQ(fixture.seen.size(), 1u);
  EXPECT_EQ(fixture.seen[0].code, host::code::OutOfMemory);
  EXPECT_EQ(fixture.seen[0].step, Step::ReadMaster);
}

// The Print step finishes normally first; that makes it the last step, whose name the later
// failure carries.
TEST(StepWrapper, MemoryMissingBetweenStepsIsAFailureOfTheLastStepThatLeavesTheWork) {
  RecoveredModule fixture(false);  // even a recovery that would retry: nothing is left to retry
  fixture.module.run(Step::Print, [] {});
  EXPECT_THROW(fixture.module.outOfMemoryBetweenSteps(), LeaveForMenu);
  ASSERT_EQ(fixture.seen.size(), 1u);
  EXPECT_EQ(fixture.seen[0].code, host::code::OutOfMemory);
  EXPECT_EQ(fixture.seen[0].step, Step::Print);

  test::TempDir dir;
  test::ScriptedModule unstarted(dir, "");  // no recovery yet: the run has not begun
  EXPECT_THROW(unstarted.module->outOfMemoryBetweenSteps(), host::HostSetupError);
}

// Both conditions are needed for the note: the failing step is the printer's opening, and the run
// is left instead of retried.
TEST(Incomplete, APrinterThatNeverOpenedIsAPrintoutCutShortAfterNoLines) {
  struct Case {
    const char* what;
    Step step;
    bool leave;
    bool cutShort;
  };
  const Case cases[] = {
      {"the open fails and the run is left", Step::OpenPrinter, true, true},
      {"the open fails and is retried", Step::OpenPrinter, false, false},
      {"another step fails and the run is left", Step::OpenMaster, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecoveredModule fixture(c.leave);
    // Lets only the first attempt throw, so that a retried step succeeds instead of failing
    // forever.
    bool failed = false;
    try {
      fixture.module.run(c.step, [&] {
        if (!failed) {
          failed = true;
          throw host::IoError(host::code::DeviceUnavailable);
        }
      });
    } catch (const LeaveForMenu&) {}
    EXPECT_EQ(fixture.module.whatIsIncomplete(),
              c.cutShort ? "the printout is incomplete: printing was cut short after 0 lines" : "");
  }
}

// The second A adds nothing; the remaining notes are joined with "; " in the order first given,
// the printout's last.
TEST(Incomplete, TheReportsNotesComeFirstEachOnce) {
  RecoveredModule fixture(true);
  fixture.module.noteIncomplete("the report is incomplete: A");
  fixture.module.noteIncomplete("the report is incomplete: B");
  fixture.module.noteIncomplete("the report is incomplete: A");
  fixture.module.channels().noteCutShort("the printout is incomplete: printing was cut short after 3 lines");
  EXPECT_EQ(fixture.module.whatIsIncomplete(),
            "the report is incomplete: A; the report is incomplete: B; "
            "the printout is incomplete: printing was cut short after 3 lines");
}

}  // namespace
}  // namespace tx
