#include "frame/program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/printer_channel.h"
#include "host/host_error.h"
#include "host/script_backend.h"
#include "host/signals.h"

namespace tx {

namespace {

constexpr std::string_view kVersion = "4.01-linux.1";

void usage(const ProgramInfo& program, std::FILE* out) {
  std::fprintf(out, "usage: %.*s PARAMETER-BLOCK   (or set TX_PARAMS)\n", static_cast<int>(program.name.size()),
               program.name.data());
}

void help(const ProgramInfo& program) {
  usage(program, stdout);
  std::printf("%.*s\n", static_cast<int>(program.purpose.size()), program.purpose.data());
  std::printf(
      "Started by the menu program with its 200-character parameter block. The host is set up through\n"
      "TX_DRIVE_<L>, TX_CURRENT_DRIVE, TX_PRINTER, TX_NOW, TX_DOS_VERSION, TX_KEYS, TX_SCREEN, TX_MENU,\n"
      "TX_FAIL, TX_QUIET and NO_COLOR; see the README.\n"
      "Exit status: 0 handed over to the menu, 1 fatal error, 2 usage or set-up error, 3 key script ran out,\n"
      "128 + the signal when stopped by TERM, INT, HUP or QUIT.\n");
}

void complain(std::string_view programName, const std::string& message) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(programName.size()), programName.data(), message.c_str());
}

// Every failpoint must name a step, and that is known before the terminal is taken.
void checkFailpointNames(const host::HostSettings& settings) {
  for (const auto& failpoint : host::parseFailpoints(settings.failpoints)) failpointStep(failpoint.step);
}

// The line on standard error when a stop signal ends the run.
std::string whatAStopCutShort(int signal, const Channels& channels) {
  std::string line = "stopped by " + std::string(host::stopSignalName(signal));
  if (channels.exportFile) line += "; " + channels.exportFile->name() + " is incomplete (the lines so far are written)";
  if (channels.printer) line += "; the printout is incomplete";
  return line;
}

}  // namespace

int runReport(Module& module, Report& report, std::string_view programName) {
  int status = 0;
  std::string message;  // one line for standard error
  try {
    try {
      report.work();
      closePrinter(module);
    } catch (const LeaveForMenu&) {}
    for (;;) {
      try {
        status = report.returnToMenu();
        break;
      } catch (const LeaveForMenu&) {
        // Left again while returning (an exit from the recovery, F10): start over.
      }
    }
    if (const int signal = host::stopSignal(); signal != 0) throw host::StopRequest{signal};
  } catch (const FatalStop& stop) {
    message = "stopped: " + stop.reason;
    status = stop.exitStatus;
  } catch (const host::ScriptExhausted& exhausted) {
    message = exhausted.what();
    status = 3;
  } catch (const host::StopRequest& stop) {
    message = whatAStopCutShort(stop.signal, module.channels);
    status = host::stopExitStatus(stop.signal);
  }
  // Buffered lines are written here, and the terminal is given back before the line below.
  module.channels.closeAll();
  module.console().finish();
  if (!message.empty()) complain(programName, message);
  return status;
}

int runProgram(const ProgramInfo& program, const ReportMaker& makeReport, int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
    help(program);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%.*s %.*s\n", static_cast<int>(program.name.size()), program.name.data(),
                static_cast<int>(kVersion.size()), kVersion.data());
    return 0;
  }
  host::installSignalHandlers();
  try {
    host::HostSettings settings = host::HostSettings::read([](const char* name) { return std::getenv(name); });
    std::string block;
    if (argc > 1) block = argv[1];
    else if (settings.parameterBlock) block = *settings.parameterBlock;
    else {
      usage(program, stderr);
      return 2;
    }
    checkFailpointNames(settings);
    auto host = host::Host::open(std::move(settings));
    Module module(*host, ParameterBlock::parse(block));
    const std::unique_ptr<Report> report = makeReport(module);
    return runReport(module, *report, program.name);
  } catch (const host::HostSetupError& error) {
    complain(program.name, error.what());
    return 2;
  }
}

}  // namespace tx
