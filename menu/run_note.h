#pragma once
// What a run produced and how it ended. An interactive run hands the
// process over to its module, which passes nothing back: before it starts,
// the menu keeps a small note of what it started (in its own state folder,
// never on a data drive), and the menu the module starts again reads it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "menu/module_run.h"
#include "menu/reports.h"

namespace tx::menu {

// What the output file was like before the run, to tell what the run added
// (a printer file is appended to, like paper in a printer).
struct OutputBefore {
  bool existed = false;
  std::uint64_t bytes = 0;
  std::int64_t modified = 0;  // nanoseconds
};
OutputBefore lookAtOutput(const RunOutput& output);

struct RunNote {
  long pid = 0;        // the menu's process, which the module and the menu after it keep
  std::string report;  // the report's option name
  std::string company;
  std::string dataFolder;
  RunOutput output;
  OutputBefore before;
  // Scripted: the menu's own key script and how many of its keys it had taken.
  std::string keyScript;
  long keysTaken = 0;
  int savedStandardError = -1;  // where the menu's standard error is kept while the module runs
};

void writeNote(const std::filesystem::path& file, const RunNote& note);
// Nullopt when there is no note or it cannot be read.
std::optional<RunNote> readNote(const std::filesystem::path& file);

// How a run ended.
enum class RunEnd {
  Finished,    // handed back, or status 0
  NoOutput,    // handed back, having written nothing (left before printing, nothing to do)
  CutShort,    // handed back with a line on what it cut short, or status 4
  Unanswered,  // status 3: a screen asked what the run's answers do not say
  Fatal,       // status 1
  SetUpError,  // status 2
  Stopped,     // a signal ended it, or an interactive run never handed back
  NotStarted,  // the program could not be started
};

struct RunResult {
  const ReportInfo* report = nullptr;
  std::string company;
  RunOutput output;
  std::optional<std::uint64_t> lines;
  std::optional<std::uint64_t> pages;
  std::optional<std::uint64_t> bytes;
  RunEnd end = RunEnd::Finished;
  int status = 0;                  // the module's exit status, when known
  std::vector<std::string> notes;  // the module's own lines on standard error
};

// Lines and pages of what the run added to its output.
void measureOutput(RunResult& result, const OutputBefore& before);

// The end of a batch run from the module's exit status.
RunEnd endOfStatus(int status);
// "finished", "cut short (status 4)", "stopped by signal 15 (status 143)" ...
std::string describeEnd(const RunResult& result);
// "3 pages, 212 lines", "96,000 lines", "2 pages (25,743 bytes)".
std::string describeSize(const RunResult& result);

// 1234567 as "1,234,567".
std::string withThousands(std::uint64_t value);

}  // namespace tx::menu
