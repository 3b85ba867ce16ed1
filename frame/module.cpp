#include "frame/module.h"

#include "host/host_error.h"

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

Module::Module(host::Host& host, ModuleKind kind, ParameterBlock params)
    : host_(host), kind_(kind), params_(std::move(params)) {
  for (const auto& failpoint : host.failpoints()) {
    auto step = stepNamed(failpoint.step);
    if (!step) throw host::HostSetupError("TX_FAIL: no step is named '" + failpoint.step + "'");
    failpoints_[static_cast<std::size_t>(*step)] = host::Failpoint(failpoint);
  }
}

void Module::useColour(int foreground) { console().setColours(foreground, params_.background); }

void Module::armCancel() {
  console().arm(host::keys::F10, [] { throw LeaveForMenu{}; });
}

}  // namespace tx
