#include "host/host.h"

#include <cstdio>

#include "host/program_start.h"
#include "host/script_backend.h"
#include "host/signals.h"
#include "host/terminal_backend.h"

namespace tx::host {

namespace {

std::unique_ptr<ConsoleBackend> makeBackend(const HostSettings& settings) {
  if (!settings.keyScript)
    return openTerminalBackend(TerminalOptions{settings.quiet, settings.noColour, settings.escapeDelayMs});
  return std::make_unique<ScriptBackend>(readKeyScript(*settings.keyScript), settings.screenLog);
}

}  // namespace

std::unique_ptr<Host> Host::open(HostSettings settings) {
  // Everything that can be wrong with the settings is found before the terminal is taken.
  parseFailpoints(settings.failpoints);
  Clock check(settings);
  auto backend = makeBackend(settings);
  return std::make_unique<Host>(std::move(settings), std::move(backend));
}

Host::Host(HostSettings settings, std::unique_ptr<ConsoleBackend> backend)
    : settings_(std::move(settings)),
      drives_(settings_.driveRoots, settings_.currentDrive),
      console_(std::move(backend)),
      clock_(settings_),
      failpoints_(parseFailpoints(settings_.failpoints)) {}

int Host::startMenu(const std::string& hostPath, std::string_view farewell) {
  leaveIfStopped();  // a stop that came on the way out ends here, not in the menu program
  console_.finish();
  const auto sayFarewell = [&] {
    if (!farewell.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(farewell.size()), farewell.data());
  };
  if (settings_.menuCommand) {
    sayFarewell();
    return replaceProcess(splitCommand(*settings_.menuCommand), true);
  }
  if (!isExecutableFile(hostPath)) return kNotAHostProgram;
  sayFarewell();
  return replaceProcess({hostPath}, false);
}

}  // namespace tx::host
