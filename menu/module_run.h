#pragma once
// Everything a module run needs, made from the settings: the parameter
// block (through the block's own field table), the program drive's folder
// with the menu's marker and the sequence file, the printer or export file
// the run writes, and the module's environment.
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "menu/reports.h"
#include "menu/settings.h"

namespace tx::menu {

// Something that stops a run before its module starts, said in one line.
class RunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the output of a run goes.
struct RunOutput {
  enum class Kind { File, Pdf, Command, Export };
  Kind kind = Kind::File;
  std::string shown;           // the printer as set ("|lp -d office") or the file's path
  std::filesystem::path path;  // the file (not for a command)
};

struct ModuleRun {
  const ReportInfo* report = nullptr;
  std::filesystem::path program;  // the module program
  std::string block;              // the parameter block
  RunOutput output;
  std::map<std::string, std::string> variables;  // what the menu sets in the module's environment
  std::map<std::string, std::string> sources;    // the setting or option behind each variable set
};

// `variable` of the run comes from `source` (a settings key such as
// "drive.B", or a batch option such as "--data"). The module is told in
// TX_SET_BY, with TX_SETTINGS naming the settings file, so that its set-up
// lines name what to change.
void setSource(ModuleRun& run, const std::string& variable, const std::string& source);

// The 200-character parameter block the settings make.
std::string parameterBlockText(const Settings& settings);

// {company} and {report} in a printer path or an export folder replaced.
std::string expandNames(std::string_view pattern, std::string_view company, std::string_view report);
// The name {company} stands for: the data folder's own name, letters,
// digits, "-", "_" and "." kept, anything else made "_".
std::string companyName(const std::filesystem::path& dataFolder);

// The printer of a run of `report` for the company of `dataFolder`. Throws
// RunError for a file in a folder that does not exist, or a command that
// is not found.
RunOutput printerOutput(const Settings& settings, const ReportInfo& report, const std::filesystem::path& dataFolder,
                        const Lookup& lookup);

// The file an export to `drive` writes: master.asc in that drive's folder.
// Throws RunError for a drive that has no folder or is the program drive.
RunOutput exportOutput(const Settings& settings, char drive);

// The run of `report`: block, program, output and the variables of the
// module's environment (drives, current drive, printer, paper, clock).
// The program drive is `programFolder`.
ModuleRun planRun(const Settings& settings, const ReportInfo& report, const RunOutput& output,
                  const std::filesystem::path& programFolder, const std::filesystem::path& programs);

// The module's whole environment: `inherited` (NAME=value entries) without
// any variable the menu sets or that would steer the module elsewhere,
// then `variables`.
std::vector<std::string> moduleEnvironment(char** inherited, const std::map<std::string, std::string>& variables);

// The program drive's folder made ready: the menu's marker "TXMENU.EXE"
// that the modules look for at their end, and the sequence file (written
// anew beside it, then renamed into place) when the run has one.
void prepareProgramFolder(const std::filesystem::path& folder, const std::optional<std::string>& sequence);

// Writes a file of the menu's own whole or not at all: a new file beside
// it, then renamed into place. Throws RunError.
void writeFileAtomically(const std::filesystem::path& path, const std::string& bytes);

}  // namespace tx::menu
