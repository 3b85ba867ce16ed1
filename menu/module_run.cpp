/*
 * Turns the settings and a chosen report into what a module needs to start: its parameter block,
 * output, environment variables and the files on the program drive. printerOutput or exportOutput
 * first checks where the output goes and throws RunError when it cannot go there; planRun then
 * gathers that result, the drives and the block into a ModuleRun. moduleEnvironment merges the
 * variables into the inherited ones, and prepareProgramFolder writes the marker and the sequence
 * file. Planning writes no files, so a run can be refused before anything on disk changes.
 */
#include "menu/module_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

#include "frame/parameter_block.h"
#include "host/drives.h"
#include "host/file_handle.h"
#include "host/printer_sink.h"
#include "host/program_start.h"

namespace tx::menu {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMenuMarker = "TXMENU.EXE";
constexpr std::string_view kSequenceFile = "sequence.ldg";
constexpr std::string_view kExportFile = "master.asc";

std::string twoDigits(int value) {
  const std::string digits = std::to_string(value);
  return digits.size() < 2 ? "0" + digits : digits;
}

std::string flag(bool on) { return on ? "Y" : "N"; }

// A command the module can start: found where the host looks for it, a
// program.
bool commandExists(const std::string& command, const Lookup& lookup) {
  return host::isExecutableFile(host::findCommand(command, lookup("PATH")));
}

// Variables of the inherited environment that the menu always sets itself
// or that must not reach a module it starts.
bool menuOwned(std::string_view name) {
  static const std::set<std::string_view> kNames = {"TX_CURRENT_DRIVE", "TX_PRINTER", "TX_PDF_PAPER",   "TX_MENU",
                                                    "TX_PARAMS",        "TX_KEYS",    "TX_MODULE_KEYS", "TX_SET_BY"};
  // The prefix catches inherited drives that the settings do not name. TX_NOW and TX_SETTINGS are
  // not in the list: when planRun sets none, inherited values pass through.
  return name.starts_with("TX_DRIVE_") || kNames.contains(name);
}

}  // namespace

std::string parameterBlockText(const Settings& s) {
  // Starts as blanks over the whole length, so a field not set below reads as blanks.
  std::string block(ParameterBlock::kLength, ' ');
  const std::pair<std::string_view, std::string> fields[] = {
      {"dataDrive", std::string(1, s.dataDrive) + ":"},
      {"pageStart", s.pageStart},
      {"setupFlag", flag(s.setup)},
      {"setupString", s.setupString},
      {"normal", twoDigits(s.normalColour)},
      {"background", twoDigits(s.backgroundColour)},
      {"highlight", twoDigits(s.highlightColour)},
      {"error", twoDigits(s.errorColour)},
      {"title", twoDigits(s.titleColour)},
      {"cursorStart", twoDigits(s.cursorStart)},
      {"cursorStop", twoDigits(s.cursorStop)},
      {"fixedDisk", flag(s.fixedDisk)},
      {"subdirectory", s.subdirectory},
      {"setupString12", s.setupString12},
      {"printer", s.printerDevice},
      {"pitch", s.pitch},
  };
  for (const auto& [name, value] : fields) setParameterField(block, name, value);
  return block;
}

std::string expandNames(std::string_view pattern, std::string_view company, std::string_view report) {
  std::string out;
  // One pass from left to right: text put in is not searched again, and braces round another word
  // stay as written. With company "acme" and report "x", "{company}-{report}.pdf" gives
  // "acme-x.pdf". The steps of 9 and 8 are the lengths of the two placeholders.
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern.substr(i).starts_with("{company}")) {
      out += company;
      i += 9;
    } else if (pattern.substr(i).starts_with("{report}")) {
      out += report;
      i += 8;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

std::string companyName(const fs::path& dataFolder) {
  std::string name = dataFolder.lexically_normal().filename().string();
  // A path ending in a slash has an empty last part, so "/data/acme/" gets "acme" from its parent
  // path.
  if (name.empty()) name = dataFolder.lexically_normal().parent_path().filename().string();
  // "Smith & Co" becomes "Smith___Co", so the name adds no blanks to a printer command. The cast
  // keeps bytes above 127 in the range isalnum accepts.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') c = '_';
  return name.empty() ? "company" : name;
}

RunOutput printerOutput(const Settings& settings, const ReportInfo& report, const fs::path& dataFolder,
                        const Lookup& lookup) {
  RunOutput output;
  output.shown = expandNames(settings.printer, companyName(dataFolder), report.option);
  if (output.shown.starts_with('|')) {
    output.kind = RunOutput::Kind::Command;
    // The bar is left out and the first word is looked up as a program; the words after it are not
    // checked.
    const std::vector<std::string> words = host::splitCommand(std::string_view(output.shown).substr(1));
    if (words.empty()) throw RunError("the printer command is empty");
    if (!commandExists(words[0], lookup)) throw RunError("the printer command " + words[0] + " is not found");
    return output;
  }
  output.kind = host::namesPdfFile(output.shown) ? RunOutput::Kind::Pdf : RunOutput::Kind::File;
  output.path = output.shown;
  std::error_code error;
  if (!fs::is_directory(output.path.parent_path(), error))
    throw RunError("the printer " + output.shown + " is in a folder that does not exist");
  if (fs::is_directory(output.path, error)) throw RunError("the printer " + output.shown + " is a folder");
  return output;
}

RunOutput exportOutput(const Settings& settings, char drive) {
  // planRun gives this letter to the menu's own folder, so an export there would land among the
  // menu's files.
  if (drive == settings.programDrive)
    throw RunError("drive " + std::string(1, drive) + " is the program drive: export to a drive of the settings");
  const auto folder = settings.drives.find(drive);
  if (folder == settings.drives.end())
    throw RunError("drive " + std::string(1, drive) + " has no folder in the settings");
  RunOutput output;
  output.kind = RunOutput::Kind::Export;
  // The file the module replaces, in whatever case it has.
  output.path = findInFolder(folder->second, kExportFile).value_or(folder->second / std::string(kExportFile));
  output.shown = output.path.string();
  return output;
}

ModuleRun planRun(const Settings& settings, const ReportInfo& report, const RunOutput& output,
                  const fs::path& programFolder, const fs::path& programs) {
  ModuleRun run;
  // Keeps a pointer, so the report must outlive the run.
  run.report = &report;
  run.program = programs / std::string(report.program);
  run.block = parameterBlockText(settings);
  run.output = output;
  std::error_code error;
  if (!settings.file.empty()) run.variables["TX_SETTINGS"] = fs::absolute(settings.file, error).string();
  for (const auto& [letter, folder] : settings.drives) {
    run.variables[host::driveVariable(letter)] = folder.string();
    setSource(run, host::driveVariable(letter), "drive." + std::string(1, letter));
  }
  // Set after the loop, so the menu's folder wins if the settings also give this letter a folder.
  run.variables[host::driveVariable(settings.programDrive)] = programFolder.string();  // the menu's own folder
  run.variables["TX_CURRENT_DRIVE"] = std::string(1, settings.programDrive);
  setSource(run, "TX_CURRENT_DRIVE", "program-drive");
  // An export gets no TX_PRINTER, and moduleEnvironment drops an inherited one.
  if (output.kind != RunOutput::Kind::Export) {
    run.variables["TX_PRINTER"] = output.shown;
    setSource(run, "TX_PRINTER", "printer");
  }
  if (settings.paper) {
    run.variables["TX_PDF_PAPER"] = *settings.paper;
    setSource(run, "TX_PDF_PAPER", "paper");
  }
  if (settings.clock) {
    run.variables["TX_NOW"] = *settings.clock;
    setSource(run, "TX_NOW", "clock");
  }
  return run;
}

void setSource(ModuleRun& run, const std::string& variable, const std::string& source) {
  run.sources[variable] = source;
  std::string words;
  // The whole list is built anew at each call, so naming a variable again replaces its source. Two
  // entries read "TX_PDF_PAPER=paper TX_PRINTER=printer".
  for (const auto& [name, from] : run.sources) words += (words.empty() ? "" : " ") + name + "=" + from;
  run.variables["TX_SET_BY"] = words;
}

std::vector<std::string> moduleEnvironment(char** inherited, const std::map<std::string, std::string>& variables) {
  std::vector<std::string> environment;
  for (char** entry = inherited; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    const std::string_view name = text.substr(0, text.find('='));
    // Dropping the inherited entry keeps a name from standing twice, when it would be uncertain
    // which value the module reads.
    if (menuOwned(name) || variables.contains(std::string(name))) continue;
    environment.emplace_back(text);
  }
  for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);
  return environment;
}

void writeFileAtomically(const fs::path& path, const std::string& bytes) {
  // Lies beside the target because rename replaces a file in one step only within one file system;
  // a reader finds the old content or the new, not a part.
  const fs::path fresh = path.string() + ".new";
  const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw RunError("cannot write " + fresh.string() + ": " + std::strerror(errno));
  int cause = host::writeAll(fd, bytes).error;
  // close can report a write error that came late; an earlier error is kept as the cause.
  if (::close(fd) != 0 && cause == 0) cause = errno;
  // Reached only with all bytes written; after an error the old file stays and the fresh one is
  // removed.
  if (cause == 0 && ::rename(fresh.c_str(), path.c_str()) != 0) cause = errno;
  if (cause != 0) {
    ::unlink(fresh.c_str());
    throw RunError("cannot write " + path.string() + ": " + std::strerror(cause));
  }
}

void prepareProgramFolder(const fs::path& folder, const std::optional<std::string>& sequence) {
  std::error_code error;
  fs::create_directories(folder, error);
  // The error of create_directories is not looked at: what counts is that the folder is there
  // afterwards.
  if (!fs::is_directory(folder, error)) throw RunError("cannot make the program drive's folder " + folder.string());
  const fs::path marker = folder / std::string(kMenuMarker);
  if (!fs::exists(marker, error))
    writeFileAtomically(marker, "txmenu: the modules find the menu program here at the end of a run.\n");
  // Without a sequence, a file from an earlier run stays as it is.
  if (sequence) writeFileAtomically(folder / std::string(kSequenceFile), *sequence);
}

}  // namespace tx::menu
