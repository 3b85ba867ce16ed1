/*
 * Replaces the menu process with a report module and picks the run up again when a menu next
 * starts. handOver prepares the program folder, writes the note, turns standard error to the run
 * log and then replaces the process, so the code after that call runs only on failure and undoes
 * these steps. takeLastRun reads the note and the log, works out how the run ended and removes
 * both, unless another live process still owns them. Replacing a process keeps its number and its
 * open descriptors, which is how the returning menu knows its own note and gets its standard error
 * back.
 */
#include "menu/hand_over.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "menu/launch.h"

namespace tx::menu {

namespace fs = std::filesystem;

namespace {

// Kept out of the way of the descriptors a module opens.
constexpr int kFirstSavedDescriptor = 10;
constexpr std::string_view kReturnOption = " --returned";

// The process is there and is one of ours (a process number can be used
// again by another program after a crash).
bool ourProcessRuns(long pid) {
  // Signal 0 only tests whether the process exists, and EPERM means it does but belongs to someone
  // else. Numbers of 0 and below are refused because kill would take them as process groups.
  if (pid <= 0 || (kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)) return false;
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  const auto modules = reports();
  return name == "txmenu" ||
         std::any_of(modules.begin(), modules.end(), [&](const ReportInfo& report) { return report.program == name; });
}

std::vector<std::string> logLines(const fs::path& log) {
  std::vector<std::string> lines;
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// An output that was there before counts only if its size or its time has changed, so an old file
// is not taken for the new run's.
bool produced(const OutputBefore& before, const OutputBefore& now) {
  return now.existed && (!before.existed || now.bytes != before.bytes || now.modified != before.modified);
}

}  // namespace

std::string handOver(MenuHost& menuHost, const MenuFolders& folders, const ModuleRun& run,
                     const std::optional<std::string>& sequence, const CompanyInfo& company, const Lookup& lookup,
                     char** environment) {
  const std::string self = ownProgram().string();
  // TX_MENU holds the path and the --returned option with a blank between them, so a blank inside
  // the path would split it in the wrong place.
  if (self.find(' ') != std::string::npos)
    return "the modules cannot start txmenu again from a path with a blank: " + self;
  try {
    prepareProgramFolder(folders.programDrive(), sequence);
  } catch (const RunError& error) {
    return error.what();
  }
  std::map<std::string, std::string> variables = run.variables;
  variables["TX_MENU"] = self + std::string(kReturnOption);
  RunNote note;
  note.pid = static_cast<long>(getpid());
  note.report = run.report->option;
  note.company = company.name();
  note.dataFolder = company.folder.string();
  note.output = run.output;
  // Looked at before the module starts; takeLastRun compares this with the output afterwards.
  note.before = lookAtOutput(run.output);
  if (const auto keys = menuHost.keysTaken()) {
    // Scripted: the module reads the keys meant for it, never the menu's.
    note.keyScript = keys->script.string();
    note.keysTaken = keys->count;
    const char* moduleKeys = lookup("TX_MODULE_KEYS");
    // When TX_MODULE_KEYS is unset or empty, an empty script is written and given instead, so
    // TX_KEYS does not point at the menu's own script.
    fs::path script = moduleKeys != nullptr && *moduleKeys != '\0' ? fs::path(moduleKeys) : folders.state / "no-keys";
    if (moduleKeys == nullptr || *moduleKeys == '\0') {
      try {
        writeFileAtomically(script, "");
      } catch (const RunError& error) {
        return error.what();
      }
    }
    variables["TX_KEYS"] = script.string();
  }
  // F_DUPFD leaves close-on-exec off, so the copy lives on through the module to the next menu. It
  // is made before the note is written because the note records its number.
  note.savedStandardError = fcntl(STDERR_FILENO, F_DUPFD, kFirstSavedDescriptor);
  if (note.savedStandardError < 0) return std::string("cannot keep standard error: ") + std::strerror(errno);
  const auto restore = [&] {
    dup2(note.savedStandardError, STDERR_FILENO);
    close(note.savedStandardError);
  };
  try {
    writeNote(folders.note(), note);
  } catch (const RunError& error) {
    close(note.savedStandardError);
    return error.what();
  }
  // The log's first descriptor closes on exec, but the copy dup2 makes does not inherit that flag,
  // so the module keeps just its standard error on the log.
  const int log = open(folders.runLog().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (log < 0 || dup2(log, STDERR_FILENO) < 0) {
    if (log >= 0) close(log);
    close(note.savedStandardError);
    std::error_code error;
    fs::remove(folders.note(), error);
    return "cannot write " + folders.runLog().string();
  }
  close(log);
  menuHost.host().console().finish();
  // What the menu's screen log lost is said as the module takes over, on
  // the menu's own standard error, as a module says its own as the menu
  // takes over from it.
  if (const std::string lost = menuHost.host().console().lostOutput(); !lost.empty())
    dprintf(note.savedStandardError, "txmenu: %s\n", lost.c_str());
  // Returns only if the module could not be started. Standard error is then put back and the note
  // removed, or the next start would report a run that never happened.
  const std::string why = replaceProcessWith(run.program, {run.block}, moduleEnvironment(environment, variables));
  restore();
  std::error_code error;
  fs::remove(folders.note(), error);
  return why;
}

LastRun takeLastRun(const MenuFolders& folders, bool handedBack) {
  LastRun last;
  const std::optional<RunNote> note = readNote(folders.note());
  if (!note) return last;
  // Both are needed: the menu was started with the return option, and the note carries this very
  // process number.
  const bool ours = handedBack && note->pid == static_cast<long>(getpid());
  // The note belongs to a session still running, so it and the log are left in place.
  if (!ours && ourProcessRuns(note->pid)) {
    last.running = "another txmenu (process " + std::to_string(note->pid) + ") is running " + note->report;
    return last;
  }
  // F_GETFD checks that the saved descriptor is still open before it is copied back over standard
  // error.
  if (ours && note->savedStandardError >= 0 && fcntl(note->savedStandardError, F_GETFD) != -1) {
    dup2(note->savedStandardError, STDERR_FILENO);
    close(note->savedStandardError);
  }
  RunResult result;
  result.report = findReport(note->report);
  result.company = note->company;
  result.output = note->output;
  result.status = -1;  // a module that hands back passes nothing back
  result.notes = logLines(folders.runLog());
  measureOutput(result, note->before);
  // The order decides. A run that did not hand back is Stopped whatever it left; lines in the log
  // then mean CutShort, even if output was written. Output sent to a command has no file to check,
  // so it passes as Finished.
  if (!ours) result.end = RunEnd::Stopped;
  else if (!result.notes.empty()) result.end = RunEnd::CutShort;
  else if (note->output.kind != RunOutput::Kind::Command && !produced(note->before, lookAtOutput(note->output)))
    result.end = RunEnd::NoOutput;
  else result.end = RunEnd::Finished;
  last.result = std::move(result);
  // A note left by an earlier process gives no key position, so a new session does not skip into
  // its script.
  if (ours && !note->keyScript.empty()) last.keys = KeysTaken{note->keyScript, note->keysTaken};
  std::error_code error;
  fs::remove(folders.note(), error);
  fs::remove(folders.runLog(), error);
  return last;
}

}  // namespace tx::menu
