#include "frame/module.h"

#include <algorithm>
#include <exception>

#include "host/host_error.h"

namespace tx {

void Channels::closeAll() noexcept {
  company.reset();
  master1.reset();
  master2.reset();
  const auto noteCutShort = [this](const std::string& line) { cutShort += (cutShort.empty() ? "" : "; ") + line; };
  const auto lines = [](std::uint64_t n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); };
  if (exportFile && exportFile->isOpen()) {
    exportFile->abandon();
    noteCutShort(exportFile->name() + " is incomplete: the export was cut short after " +
                 lines(exportFile->linesWritten()));
  }
  exportFile.reset();
  if (printer) {
    // A printout that ended is closed by closePrinter() before this.
    printer->close();
    noteCutShort("the printout is incomplete: printing was cut short after " + lines(printer->linesSent()));
    if (!printer->closeNote().empty()) noteCutShort(printer->closeNote());
  }
  printer.reset();
}

Module::Module(host::Host& host, ParameterBlock params, std::string_view programName)
    : host_(host), params_(std::move(params)), programName_(programName), ending_(programName_) {
  for (const auto& failpoint : host.failpoints()) {
    failpoints_[static_cast<std::size_t>(failpointStep(failpoint.step))] = host::Failpoint(failpoint);
  }
}

void Module::noteFailure(Step step, const host::IoError& failure) {
  if (!failure.hostDetail().empty()) noteSetupProblem(step, failure.hostDetail(), failure.setting());
}

void Module::noteSetupProblem(Step step, const std::string& hostDetail, const std::string& variable) {
  ending_.noteSetupProblem(
      step, variable.empty() ? hostDetail : hostDetail + " (" + host_.settings().nameSetting(variable) + ")");
}

void Module::useColour(int foreground) { console().setColours(foreground, params_.background); }

void Module::armCancel() {
  console().arm(host::keys::F10, [] { throw LeaveForMenu{}; });
}

void Module::recover(const Failure& failure) {
  // Noted only while an exception leaves the recovery: an exit, F10, a stop.
  struct Leaving {
    Module& module;
    Step step;
    int exceptions = std::uncaught_exceptions();
    ~Leaving() {
      if (std::uncaught_exceptions() > exceptions) module.unfinished_.set(static_cast<std::size_t>(step));
    }
  } leaving{*this, failure.step};
  recovery_->handle(failure);
}

void Module::outOfMemoryBetweenSteps() {
  if (!recovery_ || !lastStep_) throw host::HostSetupError("there is not enough memory to start");
  recover(Failure{host::code::OutOfMemory, *lastStep_});
  throw LeaveForMenu{};
}

void Module::noteIncomplete(std::string line) {
  if (std::find(incomplete_.begin(), incomplete_.end(), line) == incomplete_.end())
    incomplete_.push_back(std::move(line));
}

std::string Module::whatIsIncomplete() const {
  std::vector<std::string> parts = incomplete_;
  if (unfinished_.test(static_cast<std::size_t>(Step::OpenPrinter)))
    parts.emplace_back("the printout is incomplete: printing was cut short after 0 lines");
  if (!channels.cutShort.empty()) parts.push_back(channels.cutShort);
  if (std::string lost = host_.console().lostOutput(); !lost.empty()) parts.push_back(std::move(lost));
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : "; ") + part;
  return line;
}

}  // namespace tx
