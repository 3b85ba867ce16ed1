#include "host/host.h"

#include <cerrno>
#include <cstring>

#include "host/error_codes.h"
#include "host/host_error.h"
#include "host/program_start.h"
#include "host/script_backend.h"
#include "host/signals.h"
#include "host/terminal_backend.h"

namespace tx::host {

namespace {

// Why the menu command `program` could not start, from the errno of the start.
std::string whyNotStarted(int err, std::string_view program) {
  if (err == ENOENT)
    return program.find('/') == std::string_view::npos ? "no program of that name is on PATH"
                                                       : std::string(program) + " does not exist";
  if (err == ENOEXEC) return "it is not a program (a script needs its #! line)";
  return std::strerror(err);
}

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

int Host::startMenu(const std::string& hostPath, const std::function<void()>& justBefore) {
  leaveIfStopped();  // a stop that came on the way out ends here, not in the menu program
  console_.finish();
  if (settings_.menuCommand) {
    justBefore();
    const std::vector<std::string> words = splitCommand(*settings_.menuCommand);
    const int err = replaceProcess(words, true);
    if (err == ENOMEM || err == E2BIG) return kNoMemoryToStart;
    throw HostSetupError("TX_MENU: '" + *settings_.menuCommand +
                         "' cannot be started: " + whyNotStarted(err, words[0]));
  }
  if (!isExecutableFile(hostPath)) return kNotAHostProgram;
  justBefore();
  switch (replaceProcess({hostPath}, false)) {
    case ENOEXEC: return kNotAHostProgram;  // the menu file may be a DOS program
    case ENOENT:
    case ENOTDIR: return code::FileNotFound;
    case ENOMEM:
    case E2BIG: return kNoMemoryToStart;
    default: return code::PathFileAccessError;
  }
}

}  // namespace tx::host
