/*
 * Carries the state that the steps of one run share and hands failing steps to the installed
 * recovery. The header's run() calls beginStep before each attempt; an IoError passes through
 * noteFailure, then recover either returns for another attempt or throws to leave the work. Memory
 * failures go to recover directly. Without an installed recovery, run() lets both kinds through to
 * its caller. Notes and unfinished steps gathered on the way are joined into one line by
 * whatIsIncomplete.
 */
#include "frame/module.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <exception>
#include <vector>

#include "frame/channels.h"
#include "frame/dos_services.h"
#include "frame/records.h"
#include "frame/run_ending.h"
#include "host/failpoint_list.h"
#include "host/host.h"
#include "host/host_error.h"

namespace tx {

struct Module::State {
  explicit State(std::string_view programName) : ending(std::string(programName)) {}

  std::array<host::Failpoint, kStepCount> failpoints;
  Channels channels;
  int dosMajorVersion = 0;
  int currentDrive = 0;
  records::CompanyRecord company;
  bool dataSubdirectoryIsCurrent = false;
  std::bitset<kStepCount> unfinished;   // steps whose failure left the work in hand
  std::vector<std::string> incomplete;  // the report's notes
  RunEnding ending;
};

Module::Module(host::Host& host, ParameterBlock params, std::string_view programName)
    : host_(host), params_(std::move(params)), state_(std::make_unique<State>(programName)) {
  // Of two failpoints for the same step, the later in the host's list replaces the earlier.
  for (const auto& failpoint : host.failpoints()) {
    state_->failpoints[static_cast<std::size_t>(failpointStep(failpoint.step))] = host::Failpoint(failpoint);
  }
}

// Defined here because unique_ptr needs the complete State to delete it.
Module::~Module() = default;

host::Console& Module::console() { return host_.console(); }
host::Drives& Module::drives() { return host_.drives(); }
Channels& Module::channels() { return state_->channels; }
RunEnding& Module::ending() { return state_->ending; }

void Module::askDos() {
  state_->dosMajorVersion = dos::version(host_);
  state_->currentDrive = dos::currentDrive(host_);
}
int Module::dosMajorVersion() const { return state_->dosMajorVersion; }
int Module::currentDrive() const { return state_->currentDrive; }

void Module::keepCompanyRecord(const records::CompanyRecord& record) { state_->company = record; }
const records::CompanyRecord& Module::company() const { return state_->company; }
std::string_view Module::amountMask() const {
  // Both masks are 16 characters wide, so the choice does not shift what follows an amount.
  return company().text(records::company::wholeDollarFlag) == "Y" ? "$$##,###,###,###" : "$$###,###,###.##";
}

void Module::noteDataSubdirectory(bool current) { state_->dataSubdirectoryIsCurrent = current; }
bool Module::dataSubdirectoryIsCurrent() const { return state_->dataSubdirectoryIsCurrent; }

void Module::beginStep(Step step) {
  // Recorded before the failpoint can throw, so outOfMemoryBetweenSteps can name this step even if
  // the attempt fails at once. That throw lands in run()'s try block and is handled as any other
  // IoError.
  lastStep_ = step;
  state_->ending.stepRuns(step);
  if (auto code = state_->failpoints[static_cast<std::size_t>(step)].nextRun()) throw host::IoError(*code, "failpoint");
}

void Module::noteFailure(Step step, const host::IoError& failure) {
  if (!failure.hostDetail().empty()) noteSetupProblem(step, failure.hostDetail(), failure.setting());
}

void Module::noteSetupProblem(Step step, const std::string& hostDetail, const std::string& variable) {
  state_->ending.noteSetupProblem(
      step, variable.empty() ? hostDetail : hostDetail + " (" + host_.settings().nameSetting(variable) + ")");
}

void Module::useColour(int foreground) { console().setColours(foreground, params_.background); }

void Module::armCancel() {
  // run() catches only IoError and bad_alloc, so this exception passes through a running step
  // without a retry.
  console().arm(host::keys::F10, [] { throw LeaveForMenu{}; });
}

void Module::recover(const Failure& failure) {
  // Noted only while an exception leaves the recovery: an exit, F10, a stop.
  struct Leaving {
    State& state;
    Step step;
    // The count at entry is the baseline: from 0, a throw out of handle makes it 1 in the
    // destructor and the step is marked; a normal return leaves 0 and marks nothing.
    int exceptions = std::uncaught_exceptions();
    ~Leaving() {
      if (std::uncaught_exceptions() > exceptions) state.unfinished.set(static_cast<std::size_t>(step));
    }
  } leaving{*state_, failure.step};
  // Both callers have checked that a recovery is installed.
  recovery_->handle(failure);
}

void Module::outOfMemoryBetweenSteps() {
  if (!recovery_ || !lastStep_) throw host::HostSetupError("there is not enough memory to start");
  recover(Failure{host::code::OutOfMemory, *lastStep_});
  throw LeaveForMenu{};
}

void Module::noteIncomplete(std::string line) {
  std::vector<std::string>& incomplete = state_->incomplete;
  if (std::find(incomplete.begin(), incomplete.end(), line) == incomplete.end()) incomplete.push_back(std::move(line));
}

std::string Module::whatIsIncomplete() const {
  // A copy, so that asking twice does not pile the parts added below onto the stored notes.
  std::vector<std::string> parts = state_->incomplete;
  if (state_->unfinished.test(static_cast<std::size_t>(Step::OpenPrinter))) parts.push_back(printoutCutShort(0));
  if (!state_->channels.cutShort().empty()) parts.push_back(state_->channels.cutShort());
  if (std::string lost = host_.console().lostOutput(); !lost.empty()) parts.push_back(std::move(lost));
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : "; ") + part;
  return line;
}

}  // namespace tx
