#include "frame/module.h"

namespace tx {

void Channels::closeAll() noexcept {
  company.reset();
  master1.reset();
  master2.reset();
  const auto noteCutShort = [this](const std::string& line) { cutShort += (cutShort.empty() ? "" : "; ") + line; };
  const auto lines = [](std::uint64_t n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); };
  if (exportFile && exportFile->isOpen()) {
    exportFile->abandon();
    const std::string& name = exportFile->name();
    const std::string written = lines(exportFile->linesWritten());
    noteCutShort(exportFile->inPlace()
                     ? name + " is incomplete: the export was cut short after " + written
                     : name + " was left as it was: the export of " + written + " could not be put in its place");
  }
  exportFile.reset();
  if (printer) {
    // A printout that ended is closed by closePrinter() before this.
    printer->close();
    noteCutShort("the printout is incomplete: printing was cut short after " + lines(printer->linesSent()));
  }
  printer.reset();
}

Module::Module(host::Host& host, ParameterBlock params) : host_(host), params_(std::move(params)) {
  for (const auto& failpoint : host.failpoints()) {
    failpoints_[static_cast<std::size_t>(failpointStep(failpoint.step))] = host::Failpoint(failpoint);
  }
}

void Module::noteFailure(Step step, const host::IoError& failure) {
  const std::string& detail = failure.hostDetail();
  // The same step failing again for the same missing host path: the screen
  // repeats, and the line on standard error says what the host lacks.
  if (!detail.empty() && step == lastFailedStep_ && detail == lastHostDetail_) console().addExitNote(detail);
  lastFailedStep_ = step;
  lastHostDetail_ = detail;
}

void Module::useColour(int foreground) { console().setColours(foreground, params_.background); }

void Module::armCancel() {
  console().arm(host::keys::F10, [] { throw LeaveForMenu{}; });
}

void Module::closeAllForExit() {
  channels.closeAll();
  if (!channels.cutShort.empty()) console().addExitNote(channels.cutShort);
}

}  // namespace tx
