#include "frame/program.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/channels.h"
#include "frame/exit_status.h"
#include "frame/run_ending.h"
#include "host/console.h"
#include "host/drives.h"
#include "host/host.h"
#include "host/host_error.h"
#include "host/host_settings.h"
#include "host/script_backend.h"
#include "host/signals.h"

namespace tx {

namespace {

constexpr std::string_view kVersion = "4.01-linux.1";

constexpr std::size_t kHelpWidth = 80;
constexpr int kVariableColumn = 20;  // where the meanings of the environment start

void usage(const ProgramInfo& program, std::FILE* out) {
  const int n = static_cast<int>(program.name.size());
  const char* name = program.name.data();
  std::fprintf(out, "usage: %.*s PARAMETER-BLOCK   (or set TX_PARAMS); %.*s --help tells more\n", n, name, n, name);
}

// `text` in lines of at most kHelpWidth columns, broken at blanks.
void printWrapped(std::string_view text) {
  while (!text.empty()) {
    std::size_t cut = text.size();
    if (cut > kHelpWidth) {
      cut = text.rfind(' ', kHelpWidth);
      if (cut == std::string_view::npos || cut == 0) cut = kHelpWidth;
    }
    std::printf("%.*s\n", static_cast<int>(cut), text.data());
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
}

void help(const ProgramInfo& program) {
  const int n = static_cast<int>(program.name.size());
  const char* name = program.name.data();
  std::printf("usage: %.*s PARAMETER-BLOCK   (or set TX_PARAMS)\n", n, name);
  std::printf("       %.*s --check-block PARAMETER-BLOCK   shows each field as it is read\n", n, name);
  std::printf("       %.*s --help | -h | -?   this text;   %.*s --version\n", n, name, n, name);
  std::printf("       -- ends the options (before a block that begins with -)\n");
  printWrapped(program.purpose);
  std::printf(
      "Started by the menu program with its 200-character parameter block. The host is\n"
      "set up through the environment (more in %.*s(1)):\n",
      n, name);
  for (const host::HostVariable& variable : host::hostVariables())
    std::printf("  %-*.*s%.*s\n", kVariableColumn - 2, static_cast<int>(variable.name.size()), variable.name.data(),
                static_cast<int>(variable.meaning.size()), variable.meaning.data());
  std::printf(
      "Keys: Esc then a digit is F1-F10 (0 is F10); Ctrl-C ends the program, Ctrl-Z\n"
      "suspends it.\n"
      "Exit status: 0 handed over to the menu, 1 fatal error, 2 usage or set-up error,\n"
      "3 the key script ran out, 4 the run left its export, printout, report or screen\n"
      "log incomplete, 128 + the signal when stopped by TERM, INT, HUP or QUIT.\n");
}

// A field's text as a person reads it: Esc as \e, other control characters
// as ^L and the like, bytes from 128 on as \xNN, a backslash and a double
// quote after a backslash.
std::string visible(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 27) shown += "\\e";
    else if (byte < 32) shown += {'^', static_cast<char>(byte + 64)};
    else if (byte == 127) shown += "^?";
    else if (byte >= 128) shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    else if (c == '\\' || c == '"') shown += {'\\', c};
    else shown += c;
  }
  return shown;
}

// What in a block keeps a run from looking right: text drawn in its
// background colour, Form 4562 pages that would run together, a data
// drive that has no folder.
std::vector<std::string> blockWarnings(const ParameterBlock& block, const host::HostSettings::Lookup& environment) {
  std::vector<std::string> warnings;
  const std::pair<const char*, int> foregrounds[] = {{"normal", block.normalForeground},
                                                     {"highlight", block.highlight},
                                                     {"error", block.errorColour},
                                                     {"title", block.titleColour}};
  for (const auto& [field, colour] : foregrounds)
    if (const std::uint8_t attribute = host::colourAttribute(colour, block.background);
        (attribute & 15) == (attribute >> 4 & 7))
      warnings.push_back(std::string(field) + " colour " + std::to_string(colour) + " on background " +
                         std::to_string(block.background) + ": its text would not show");
  if (block.pageStart.find('\f') == std::string::npos)
    warnings.emplace_back("pageStart holds no form feed (^L): the pages of Form 4562 would run together");
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(block.dataDrive[0])));
  if (block.dataDrive[1] != ':' || letter < 'A' || letter > 'Z') {
    warnings.push_back("dataDrive \"" + visible(block.dataDrive) + "\" is no drive letter and colon");
  } else {
    try {
      if (!host::HostSettings::read(environment).driveRoots.contains(letter))
        warnings.push_back("the data drive " + std::string(1, letter) + ": has no folder: no " +
                           host::driveVariable(letter) + " maps it");
    } catch (const host::HostSetupError& error) {
      warnings.push_back(std::string("the environment would stop the module: ") + error.what());
    }
  }
  return warnings;
}

// Each field of the block as the modules read it: the text at its place
// and, for a number, the value taken from it; then what would go wrong.
void checkBlock(std::string_view block, const host::HostSettings::Lookup& environment) {
  std::printf("parameter block of %zu characters", block.size());
  if (block.size() < ParameterBlock::kLength)
    std::printf(" (positions %zu-%zu read as blanks)", block.size() + 1, ParameterBlock::kLength);
  std::printf("\n");
  const ParameterBlock parsed = ParameterBlock::parse(block);
  for (const ParameterField& field : parameterFields()) {
    const std::string text = parsed.text.substr(field.position - 1, field.length);
    const std::string place = std::to_string(field.position) + "-" + std::to_string(field.position + field.length - 1);
    std::printf("%-14s %-8s \"%s\"", std::string(field.name).c_str(), place.c_str(), visible(text).c_str());
    if (const auto* number = std::get_if<int ParameterBlock::*>(&field.member)) {
      const std::size_t start = text.find_first_not_of(' ');
      const bool numeral = start != std::string::npos && text[start] >= '0' && text[start] <= '9';
      std::printf("  read as %d%s", parsed.**number, numeral ? "" : " (not a number)");
    }
    std::printf("\n");
  }
  for (const std::string& warning : blockWarnings(parsed, environment)) std::printf("warning: %s\n", warning.c_str());
}

void complain(std::string_view programName, const std::string& message) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(programName.size()), programName.data(), message.c_str());
}

// Every failpoint must name a step, and that is known before the terminal is taken.
void checkFailpointNames(const host::HostSettings& settings) {
  for (const auto& failpoint : host::parseFailpoints(settings.failpoints)) failpointStep(failpoint.step);
}

// What the command line asks for. `--` ends the options; one argument at
// most follows them.
struct CommandLine {
  enum class Kind { Run, Help, Version, CheckBlock } kind = Kind::Run;
  std::optional<std::string> block;
  std::string problem;  // a usage error, when not empty
};

CommandLine readCommandLine(int argc, char** argv) {
  CommandLine line;
  int next = 1;
  const auto option = [&](std::string_view name) { return next < argc && argv[next] == name; };
  if (option("--help") || option("-h") || option("-?")) line.kind = CommandLine::Kind::Help;
  else if (option("--version")) line.kind = CommandLine::Kind::Version;
  else if (option("--check-block")) line.kind = CommandLine::Kind::CheckBlock;
  if (line.kind != CommandLine::Kind::Run) ++next;
  const bool takesBlock = line.kind == CommandLine::Kind::Run || line.kind == CommandLine::Kind::CheckBlock;
  const bool endOfOptions = takesBlock && option("--");
  if (endOfOptions) ++next;
  // A mistyped option must never be run as a parameter block (it would
  // draw black on black); a block from the menu program starts with a blank.
  if (!endOfOptions && next < argc && std::string_view(argv[next]).starts_with('-'))
    line.problem = "unknown option '" + std::string(argv[next]) + "'";
  else if (takesBlock && next < argc) line.block = argv[next++];
  if (line.problem.empty() && next < argc) line.problem = "unexpected argument '" + std::string(argv[next]) + "'";
  if (line.problem.empty() && line.kind == CommandLine::Kind::CheckBlock && !line.block)
    line.problem = "--check-block takes one parameter block";
  return line;
}

const char* environmentValue(const char* name) { return std::getenv(name); }

}  // namespace

int runReport(Module& module, Report& report) {
  EndOfRun end;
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
        end.status = report.returnToMenu();
        break;
      } catch (const LeaveForMenu&) {
        // Left again while returning (an exit from the recovery, F10): start over.
      }
    }
    if (const int signal = host::stopSignal(); signal != 0) throw host::StopRequest{signal};
  } catch (const FatalStop& stop) {
    fatal = true;  // its screen waits for no key: it must stay in view
    end = {"stopped: " + stop.reason, stop.exitStatus};
  } catch (const host::ScriptExhausted& exhausted) {
    end = endOfRun(exhausted);
  } catch (const host::StopRequest& stop) {
    end = endOfRun(stop);
  } catch (const host::HostSetupError& error) {
    end = {error.what(), kExitSetUpError};
  } catch (const std::bad_alloc&) {
    // Only where no recovery answers it any more: on the way to the menu.
    end = {"stopped: out of memory", kExitFatal};
  }
  // Buffered lines are written here, and the terminal is given back before
  // any line goes to standard error, so that it stays below the shell's screen.
  module.channels().closeAll();
  module.console().finish(fatal);
  // One rule for every ending: what the run leaves incomplete is said once,
  // and a run that would end 0 ends 4 instead.
  const std::string incomplete = module.whatIsIncomplete();
  if (end.status == 0 && !incomplete.empty()) end.status = kExitIncomplete;
  module.ending().say(end.reason, incomplete);
  return end.status;
}

int runProgram(const ProgramInfo& program, const ReportMaker& makeReport, int argc, char** argv) {
  const CommandLine line = readCommandLine(argc, argv);
  if (!line.problem.empty()) {
    complain(program.name, line.problem);
    usage(program, stderr);
    return kExitSetUpError;
  }
  switch (line.kind) {
    case CommandLine::Kind::Help: help(program); return 0;
    case CommandLine::Kind::Version:
      std::printf("%.*s %.*s\n", static_cast<int>(program.name.size()), program.name.data(),
                  static_cast<int>(kVersion.size()), kVersion.data());
      return 0;
    case CommandLine::Kind::CheckBlock: checkBlock(*line.block, environmentValue); return 0;
    case CommandLine::Kind::Run: break;
  }
  host::installSignalHandlers();
  try {
    host::HostSettings settings = host::HostSettings::read(environmentValue);
    std::optional<std::string> block = line.block ? line.block : settings.parameterBlock;
    if (!block) {
      usage(program, stderr);
      return kExitSetUpError;
    }
    checkFailpointNames(settings);
    auto host = host::Host::open(std::move(settings));
    Module module(*host, ParameterBlock::parse(*block), program.name);
    const std::unique_ptr<Report> report = makeReport(module);
    return runReport(module, *report);
  } catch (const host::HostSetupError& error) {
    complain(program.name, error.what());
    return kExitSetUpError;
  } catch (const std::bad_alloc&) {
    complain(program.name, "there is not enough memory to start");
    return kExitSetUpError;
  }
}

}  // namespace tx
