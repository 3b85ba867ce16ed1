#include "frame/module.h"

namespace tx {

void Channels::closeAll() noexcept {
  company.reset();
  master1.reset();
  master2.reset();
  if (exportFile && exportFile->isOpen()) {
    exportFile->abandon();
    cutShort = exportFile->name() + " is incomplete: the export was cut short after " +
               std::to_string(exportFile->linesWritten()) + " lines";
  }
  exportFile.reset();
  if (printer) printer->close();
  printer.reset();
}

Module::Module(host::Host& host, ParameterBlock params) : host_(host), params_(std::move(params)) {
  for (const auto& failpoint : host.failpoints()) {
    failpoints_[static_cast<std::size_t>(failpointStep(failpoint.step))] = host::Failpoint(failpoint);
  }
}

void Module::useColour(int foreground) { console().setColours(foreground, params_.background); }

void Module::armCancel() {
  console().arm(host::keys::F10, [] { throw LeaveForMenu{}; });
}

void Module::closeAllForExit() {
  channels.closeAll();
  if (!channels.cutShort.empty()) console().setExitNote(channels.cutShort);
}

}  // namespace tx
