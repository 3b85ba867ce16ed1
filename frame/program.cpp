#include "frame/program.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "frame/channels.h"
#include "frame/exit_status.h"
#include "host/console.h"
#include "host/host.h"
#include "host/host_error.h"
#include "host/script_backend.h"
#include "host/signals.h"

namespace tx {

namespace {

constexpr std::string_view kVersion = "4.01-linux.1";

void usage(const ProgramInfo& program, std::FILE* out) {
  const int n = static_cast<int>(program.name.size());
  const char* name = program.name.data();
  std::fprintf(out, "usage: %.*s PARAMETER-BLOCK   (or set TX_PARAMS); %.*s --help tells more\n", n, name, n, name);
}

void help(const ProgramInfo& program) {
  const int n = static_cast<int>(program.name.size());
  const char* name = program.name.data();
  std::printf("usage: %.*s PARAMETER-BLOCK   (or set TX_PARAMS)\n", n, name);
  std::printf("       %.*s --check-block PARAMETER-BLOCK   shows the fields as the program reads them\n", n, name);
  std::printf("       %.*s --help | -h | -?   this text;   %.*s --version\n", n, name, n, name);
  std::printf("%.*s\n", static_cast<int>(program.purpose.size()), program.purpose.data());
  std::printf(
      "Started by the menu program with its 200-character parameter block. The host is set up through\n"
      "TX_DRIVE_<L>, TX_CURRENT_DRIVE, TX_PRINTER, TX_NOW, TX_DOS_VERSION, TX_KEYS, TX_SCREEN, TX_MENU,\n"
      "TX_FAIL, TX_QUIET, NO_COLOR and ESCDELAY; see the README.\n"
      "Keys: Esc then a digit is F1-F10 (0 is F10); Ctrl-C ends the program, Ctrl-Z suspends it.\n"
      "Exit status: 0 handed over to the menu, 1 fatal error, 2 usage or set-up error, 3 key script ran out,\n"
      "4 the run left its export, printout, report or screen log incomplete,\n"
      "128 + the signal when stopped by TERM, INT, HUP or QUIT.\n");
}

// Each field of the block as the modules read it: the text at its place
// and, for a number, the value taken from it.
void checkBlock(std::string_view block) {
  std::printf("parameter block of %zu characters", block.size());
  if (block.size() < ParameterBlock::kLength)
    std::printf(" (positions %zu-%zu read as blanks)", block.size() + 1, ParameterBlock::kLength);
  std::printf("\n");
  const ParameterBlock parsed = ParameterBlock::parse(block);
  for (const ParameterField& field : parameterFields()) {
    const std::string text = parsed.text.substr(field.position - 1, field.length);
    const std::string place = std::to_string(field.position) + "-" + std::to_string(field.position + field.length - 1);
    std::printf("%-14s %-8s \"%s\"", std::string(field.name).c_str(), place.c_str(), text.c_str());
    if (const auto* number = std::get_if<int ParameterBlock::*>(&field.member)) {
      const std::size_t start = text.find_first_not_of(' ');
      const bool numeral = start != std::string::npos && text[start] >= '0' && text[start] <= '9';
      std::printf("  read as %d%s", parsed.**number, numeral ? "" : " (not a number)");
    }
    std::printf("\n");
  }
}

void complain(std::string_view programName, const std::string& message) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(programName.size()), programName.data(), message.c_str());
}

// Every failpoint must name a step, and that is known before the terminal is taken.
void checkFailpointNames(const host::HostSettings& settings) {
  for (const auto& failpoint : host::parseFailpoints(settings.failpoints)) failpointStep(failpoint.step);
}

// One line for standard error: why the run ended early, and what it left
// incomplete.
std::string endingLine(const std::string& reason, const std::string& incomplete) {
  if (reason.empty() || incomplete.empty()) return reason + incomplete;
  return reason + "; " + incomplete;
}

}  // namespace

int runReport(Module& module, Report& report, std::string_view programName) {
  int status = 0;
  std::string reason;  // why the run ended early
  bool fatal = false;
  try {
    try {
      try {
        report.work();
      } catch (const std::bad_alloc&) {
        module.outOfMemoryBetweenSteps();
      }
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
    fatal = true;  // its screen waits for no key: it must stay in view
    reason = "stopped: " + stop.reason;
    if (!module.lastHostDetail().empty()) reason += "; " + module.lastHostDetail();
    status = stop.exitStatus;
  } catch (const host::ScriptExhausted& exhausted) {
    reason = exhausted.what();
    status = kExitScriptRanOut;
  } catch (const host::StopRequest& stop) {
    reason = "stopped by " + std::string(host::stopSignalName(stop.signal));
    status = host::stopExitStatus(stop.signal);
  } catch (const host::HostSetupError& error) {
    reason = error.what();
    status = kExitSetUpError;
  } catch (const std::bad_alloc&) {
    // Only where no recovery answers it any more: on the way to the menu.
    reason = "stopped: out of memory";
    status = kExitFatal;
  }
  // Buffered lines are written here, and the terminal is given back before
  // any line goes to standard error, so that it stays below the shell's screen.
  module.channels().closeAll();
  module.console().finish(fatal);
  // One rule for every ending: what the run leaves incomplete is said once,
  // in the run's one line, and a run that would end 0 ends 4 instead.
  std::string incomplete = module.whatIsIncomplete();
  if (const std::string lost = module.console().lostOutput(); !lost.empty()) incomplete = endingLine(incomplete, lost);
  if (status == 0 && !incomplete.empty()) status = kExitIncomplete;
  if (const std::string line = endingLine(reason, incomplete); !line.empty()) complain(programName, line);
  return status;
}

int runProgram(const ProgramInfo& program, const ReportMaker& makeReport, int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "-h" || first == "-?") {
    help(program);
    return 0;
  }
  if (first == "--version") {
    std::printf("%.*s %.*s\n", static_cast<int>(program.name.size()), program.name.data(),
                static_cast<int>(kVersion.size()), kVersion.data());
    return 0;
  }
  if (first == "--check-block" && argc == 3) {
    checkBlock(argv[2]);
    return 0;
  }
  // A mistyped option must never be run as a parameter block (it would
  // draw black on black); a block from the menu program starts with a blank.
  if (first.starts_with('-')) {
    complain(program.name, first == "--check-block" ? "--check-block takes one parameter block"
                                                    : "unknown option '" + std::string(first) + "'");
    usage(program, stderr);
    return kExitSetUpError;
  }
  host::installSignalHandlers();
  try {
    host::HostSettings settings = host::HostSettings::read([](const char* name) { return std::getenv(name); });
    std::string block;
    if (argc > 1) block = argv[1];
    else if (settings.parameterBlock) block = *settings.parameterBlock;
    else {
      usage(program, stderr);
      return kExitSetUpError;
    }
    checkFailpointNames(settings);
    auto host = host::Host::open(std::move(settings));
    Module module(*host, ParameterBlock::parse(block), program.name);
    const std::unique_ptr<Report> report = makeReport(module);
    return runReport(module, *report, program.name);
  } catch (const host::HostSetupError& error) {
    complain(program.name, error.what());
    return kExitSetUpError;
  } catch (const std::bad_alloc&) {
    complain(program.name, "there is not enough memory to start");
    return kExitSetUpError;
  }
}

}  // namespace tx
