#include "frame/module.h"

namespace tx {

void Channels::closeAll() noexcept {
  company.reset();
  master1.reset();
  master2.reset();
  if (exportFile) exportFile->abandon();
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

}  // namespace tx
