/*
 * Runs the report modules without a person at the keys. The arguments become a BatchRequest, this
 * becomes a Plan with a prepared ModuleRun for each data folder, and runBatch starts the runs one
 * after another in a temporary folder they share. The folders are all planned first, since a
 * refusal halfway would leave some companies reported and others not. Problems travel as
 * exceptions up to runBatch and printSequence, which turn them into a message and an exit status.
 * printSequence shares the parsing and the building of the sequence file but starts no module.
 */
#include "menu/batch_run.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>

#include "frame/exit_status.h"
#include "frame/sequence_file.h"
#include "host/drives.h"
#include "host/signals.h"
#include "menu/company_file.h"
#include "menu/cp437_text.h"
#include "menu/launch.h"
#include "menu/menu_folders.h"
#include "menu/module_run.h"
#include "menu/run_answers.h"
#include "menu/run_note.h"

namespace tx::menu {

namespace fs = std::filesystem;

const char* const kBatchUsage =
    "       txmenu run form4562 --year YY --business TEXT --id NUMBER [--code N]\n"
    "              [--line7 X] [--line8 X] [--criterion KIND:FROM:TO]...\n"
    "              [--printer PATH] [--data FOLDER]...\n"
    "       txmenu run export --to DRIVE|FOLDER [--code N]\n"
    "              [--criterion KIND:FROM:TO]... [--data FOLDER]...\n"
    "       txmenu run activity --year YY\n"
    "              [--group classification|location|user1|user2] [--book 1-5]\n"
    "              [--printer PATH] [--data FOLDER]...\n"
    "       txmenu sequence form4562|export OPTIONS   its sequence file, printed\n"
    "KIND: classification asset acquired period location user2 text1 text2 text4\n"
    "user1 (or 1-10); FROM and TO as typed, * for no limit. {company} in --printer\n"
    "or --to names each data folder.\n";

namespace {

// Also thrown late in the planning, for instance when --book names a book the company does not
// use.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the options said, before a company is looked at. Which of form, exportRun and activityYear
// is filled depends on report, set before the first option is read.
struct BatchRequest {
  const ReportInfo* report = nullptr;
  FormAnswers form;
  ExportAnswers exportRun;
  std::string exportTo;  // --to: a drive letter or a folder
  std::string activityYear;
  // The number typed at the module's grouping prompt, 1 to 4; classification when --group is left
  // out.
  int group = 1;
  // Left empty, keyScript takes the first book in use.
  std::optional<int> book;
  std::optional<std::string> printer;
  std::vector<fs::path> dataFolders;
  std::size_t criteria = 0;
};

// The order counts: the position plus one is the number the module gets, so location at index 1
// becomes 2.
constexpr std::string_view kGroups[] = {"classification", "location", "user1", "user2"};

// For answers that are printed as text: a character that cannot be converted to code page 437 is
// refused here.
std::string text(const std::string& option, const std::string& value) {
  const auto converted = cp437FromUtf8(value);
  if (!converted) throw UsageError(option + ": '" + value + "' has a character the reports cannot show");
  return *converted;
}

fs::path absoluteFolder(const std::string& written, const Lookup& lookup) {
  return resolveFolder(written, fs::current_path(), lookup);
}

// The first two colons separate and a later one stays in the upper bound: location:A:B:C gives A
// as From and B:C as To.
CriterionAnswer criterionOption(const std::string& value) {
  const std::size_t first = value.find(':');
  const std::size_t second = first == std::string::npos ? std::string::npos : value.find(':', first + 1);
  if (second == std::string::npos) throw UsageError("--criterion " + value + ": expected KIND:FROM:TO");
  CriterionAnswer criterion;
  criterion.kind = findCriterionKind(value.substr(0, first));
  if (criterion.kind == nullptr)
    throw UsageError(
        "--criterion " + value + ": unknown kind '" + value.substr(0, first) +
        "' (classification, asset, acquired, period, location, user2, text1, text2, text4, user1 or 1-10)");
  criterion.lower = text("--criterion", value.substr(first + 1, second - first - 1));
  criterion.upper = text("--criterion", value.substr(second + 1));
  return criterion;
}

// Reads the options from left to right. Years, lines and codes for a sequence file are stored as
// typed; their problems come up when runFiles builds that file.
BatchRequest parseOptions(std::span<const std::string> arguments, const Lookup& lookup) {
  if (arguments.empty()) throw UsageError("which report: form4562, export or activity?");
  BatchRequest request;
  request.report = findReport(arguments[0]);
  if (request.report == nullptr) throw UsageError("unknown report '" + arguments[0] + "' (form4562, export, activity)");
  const Report report = request.report->report;
  std::set<std::string> given;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string option = arguments[i];
    std::string value;
    // The first equals sign ends the name, so --to=/data/a=b gives /data/a=b. Without one the next
    // argument is the value, even if it starts with two dashes.
    if (const std::size_t equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
      value = option.substr(equals + 1);
      option.resize(equals);
    } else if (option.starts_with("--") && i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      throw UsageError(option.starts_with("--") ? option + " needs a value" : "unexpected '" + option + "'");
    }
    const bool repeats = option == "--criterion" || option == "--data";
    if (!repeats && !given.insert(option).second) throw UsageError(option + " is given twice");
    const bool form = report == Report::Form4562, exporting = report == Report::Export,
               activity = report == Report::Activity;
    if (option == "--data") request.dataFolders.push_back(absoluteFolder(value, lookup));
    else if (option == "--printer" && !exporting) {
      // A value starting with a bar is a command; resolving it as a folder would turn it into a
      // path.
      request.printer = value.starts_with('|') ? value : absoluteFolder(value, lookup).string();
    } else if (option == "--year" && form) request.form.taxYear = value;
    else if (option == "--year" && activity) request.activityYear = value;
    else if (option == "--business" && form) request.form.business = text(option, value);
    else if (option == "--id" && form) request.form.identifyingNumber = text(option, value);
    else if (option == "--line7" && form) request.form.line7 = value;
    else if (option == "--line8" && form) request.form.line8 = value;
    else if (option == "--code" && form) request.form.reportCode = value;
    else if (option == "--code" && exporting) request.exportRun.reportCode = value;
    else if (option == "--to" && exporting) request.exportTo = value;
    else if (option == "--criterion" && !activity) {
      if (request.criteria == kMaxCriteria) throw UsageError("at most 5 criteria");
      (form ? request.form.criteria : request.exportRun.criteria)[request.criteria++] = criterionOption(value);
    } else if (option == "--group" && activity) {
      const auto found = std::find(std::begin(kGroups), std::end(kGroups), value);
      // A digit serves as well as a name, so --group 2 and --group location both give 2; zero
      // means the value was not such a digit.
      const int number = value.size() == 1 && value[0] >= '1' && value[0] <= '4' ? value[0] - '0' : 0;
      if (found == std::end(kGroups) && number == 0)
        throw UsageError("--group " + value + ": classification, location, user1 or user2");
      request.group = number != 0 ? number : static_cast<int>(found - std::begin(kGroups)) + 1;
    } else if (option == "--book" && activity) {
      if (value.size() != 1 || value[0] < '1' || value[0] > '5')
        throw UsageError("--book " + value + ": a book from 1 to 5");
      request.book = value[0] - '0';
    } else {
      throw UsageError("unknown option " + option + " for " + std::string(request.report->option));
    }
  }
  // Asks just that the option was there: --id= with nothing after it passes this test.
  const auto require = [&](const char* option) {
    if (!given.contains(option)) throw UsageError(std::string(request.report->option) + " needs " + option);
  };
  if (report == Report::Form4562) {
    require("--year");
    require("--business");
    require("--id");
  } else if (report == Report::Export) {
    require("--to");
  } else {
    require("--year");
    // Activity has no sequence file whose building would check the year, and keyScript takes two
    // characters from it.
    if (const auto problem = yearProblem(request.activityYear)) throw UsageError("--year: " + *problem);
  }
  return request;
}

// Which option a problem of the answers is about.
std::string optionOf(const AnswerProblem& problem, Report report) {
  // A criterion has three answers, kind, From and To: offsets 0 to 2 belong to criterion 1, and
  // offset 4 gives 4 / 3 + 1 = 2.
  if (problem.answer >= kFirstCriterionAnswer)
    return "--criterion " + std::to_string((problem.answer - kFirstCriterionAnswer) / 3 + 1);
  if (report == Report::Export) return problem.answer == 0 ? "--to" : "--code";
  constexpr const char* kOptions[] = {"--year", "--code", "--business", "--id", "--line7", "--line8"};
  return kOptions[problem.answer];
}

// The settings file when there is one; without one a batch run takes the
// defaults when `defaultsWillDo` (the data folders and the printer then
// come from the options).
Settings batchSettings(const Lookup& lookup, bool defaultsWillDo) {
  const fs::path file = settingsPath(lookup);
  std::error_code error;
  if (!fs::exists(file, error) && defaultsWillDo) {
    Settings defaults;
    // The path is kept although no file is there, because the message about a missing printer
    // names it.
    defaults.file = file;
    return defaults;
  }
  return readSettings(file, lookup);
}

// Tries E to Z, then A and D, passing over letters already in use. B and C are not in the list, so
// they are not given out even when free.
char spareDriveLetter(const Settings& settings) {
  for (const char letter : std::string_view("EFGHIJKLMNOPQRSTUVWXYZAD"))
    if (!settings.drives.contains(letter) && letter != settings.programDrive && letter != settings.dataDrive)
      return letter;
  throw UsageError("no drive letter is left for the export folder");
}

// The export drive of a run: a letter of the settings, or a folder that
// gets a letter of its own.
char exportDrive(Settings& settings, const std::string& to, const fs::path& dataFolder, const Lookup& lookup) {
  if (const std::optional<char> letter = host::driveLetter(to)) return *letter;
  // {company} is filled in from the data folder, so one --to can lead to a different folder for
  // each company. The folder must exist already.
  const fs::path folder = absoluteFolder(expandNames(to, companyName(dataFolder), "export"), lookup);
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw UsageError("--to: the folder " + folder.string() + " does not exist");
  const char spare = spareDriveLetter(settings);
  // Changes the caller's settings, from which the run is planned afterwards.
  settings.drives[spare] = folder;
  return spare;
}

// The keys a scripted run of the module gets: its prompts answered as the
// options say.
std::string keyScript(const BatchRequest& request, const CompanyInfo& company) {
  // Form 4562 and the export get their answers from the sequence file, so few keys or none are
  // left to type; activity gets its answers as keys.
  switch (request.report->report) {
    case Report::Form4562: return "<ENTER>   # the paper-alignment prompt\n";
    case Report::Export: return "";
    case Report::Activity: break;
  }
  std::vector<int> inUse;
  for (int book = 1; book <= records::kBooks; ++book)
    if (company.bookInUse(book)) inUse.push_back(book);
  if (inUse.empty()) throw UsageError(company.folder.string() + ": no book is in use in " + company.name());
  // The choice is a position among the books in use, not the book's number: with 1, 3 and 5 in
  // use, --book 3 becomes choice 2.
  int choice = 1;
  if (request.book) {
    const auto found = std::find(inUse.begin(), inUse.end(), *request.book);
    if (found == inUse.end())
      throw UsageError("--book " + std::to_string(*request.book) + ": that book is not in use in " + company.name());
    choice = static_cast<int>(found - inUse.begin()) + 1;
  }
  // A year that comes out as 95 is written 9 5. The lines must keep the order in which the module
  // asks.
  const std::string year = twoDigitYear(request.activityYear);
  return std::string(1, year[0]) + " " + year[1] + "   # the year end\n" + std::to_string(request.group) +
         "   # the grouping\n" + std::to_string(choice) + "   # the book\nY   # confirmed\n" +
         "<ENTER>   # ready to print\n<ENTER>   # the report complete\n";
}

// The sequence file of a run, and the drive of an export.
struct RunFiles {
  // Empty for the activity report, which is driven by keys alone.
  std::optional<std::string> sequence;
  // Zero when the run is not an export.
  char exportDrive = 0;
};

// Settles the export drive first, because its letter is itself an answer in the sequence file. The
// settings may gain a drive here, so this has to come before planRun.
RunFiles runFiles(const BatchRequest& request, Settings& settings, const fs::path& dataFolder, const Lookup& lookup) {
  RunFiles files;
  const Report report = request.report->report;
  std::variant<SequenceFile, AnswerProblem> file;
  if (report == Report::Export) {
    ExportAnswers answers = request.exportRun;
    files.exportDrive = exportDrive(settings, request.exportTo, dataFolder, lookup);
    answers.exportDrive = std::string(1, files.exportDrive);
    file = exportSequence(answers);
  } else if (report == Report::Form4562) {
    file = formSequence(request.form);
  } else {
    return files;
  }
  // Must come before std::get, which would throw a bare variant error if a problem were held.
  if (auto* problem = std::get_if<AnswerProblem>(&file))
    throw UsageError(optionOf(*problem, report) + ": " + problem->message);
  files.sequence = writeSequenceFile(std::get<SequenceFile>(file),
                                     report == Report::Export ? SequenceForm::Export : SequenceForm::Form4562);
  return files;
}

// One company's run, ready to start. It has its own copy of the settings, as drives can differ
// between companies.
struct PlannedRun {
  Settings settings;
  CompanyInfo company;
  ModuleRun run;
  std::string keys;
};

// One sequence text serves the whole batch; it is empty for activity.
struct Plan {
  std::optional<std::string> sequence;
  std::vector<PlannedRun> runs;
};

// Plans the folders in the order given; without --data the data folder of the settings is the
// single one. A problem with the third folder discards the first two as well.
Plan plan(const BatchRequest& request, const Lookup& lookup, const fs::path& programs) {
  const Settings settings = batchSettings(lookup, !request.dataFolders.empty());
  std::vector<fs::path> folders = request.dataFolders;
  if (folders.empty()) folders.push_back(settings.dataFolder());
  Plan plan;
  std::set<std::string> outputs;
  for (const fs::path& folder : folders) {
    // Each folder starts from the unchanged settings. This also keeps the sequence files equal:
    // the same letters are taken each time, so an export folder gets the same spare letter for
    // each company.
    PlannedRun planned{settings, readCompany(folder), {}, {}};
    Settings& runSettings = planned.settings;
    if (!request.dataFolders.empty()) {
      // The folder given is the company's own, so the subdirectory of the settings must not be
      // applied to it as well.
      runSettings.drives[runSettings.dataDrive] = folder;
      runSettings.subdirectory.clear();
    }
    if (!planned.company.converted())
      throw UsageError(folder.string() + ": the data are not converted to release 2.0 (the reports would not run)");
    if (planned.company.master1Bytes == 0 || planned.company.master2Bytes == 0)
      throw UsageError(folder.string() + ": no fixed assets (a master file is empty)");
    if (request.printer) runSettings.printer = *request.printer;
    if (runSettings.printer.empty() && request.report->report != Report::Export)
      throw UsageError("no printer: give --printer PATH, PATH.pdf or '|command', or set printer in " +
                       settings.file.string());
    const RunFiles files = runFiles(request, runSettings, folder, lookup);
    const std::optional<std::string>& sequence = files.sequence;
    const RunOutput output = request.report->report == Report::Export
                                 ? exportOutput(runSettings, files.exportDrive)
                                 : printerOutput(runSettings, *request.report, folder, lookup);
    // A PDF and an export are written anew by each run: one per company.
    if (output.kind != RunOutput::Kind::File && output.kind != RunOutput::Kind::Command &&
        !outputs.insert(output.path.string()).second)
      throw UsageError("every company would write " + output.shown + ": put {company} in " +
                       (output.kind == RunOutput::Kind::Export ? "--to" : "the printer path"));
    // The plan holds a single text, so a folder that needs another one cannot join the batch.
    if (plan.sequence && sequence && *plan.sequence != *sequence)
      throw UsageError("the companies would need different sequence files");
    plan.sequence = sequence;
    planned.keys = keyScript(request, planned.company);
    planned.run = planRun(runSettings, *request.report, output, {}, programs);
    // What the options gave in place of the settings.
    if (!request.dataFolders.empty()) setSource(planned.run, host::driveVariable(runSettings.dataDrive), "--data");
    // Compared with the original settings, because runSettings already holds the letter that
    // runFiles added.
    if (files.exportDrive != 0 && !settings.drives.contains(files.exportDrive))
      setSource(planned.run, host::driveVariable(files.exportDrive), "--to");
    if (request.printer) setSource(planned.run, "TX_PRINTER", "--printer");
    plan.runs.push_back(std::move(planned));
  }
  return plan;
}

// The folder of one batch: the program drive of its runs, their key script
// and screens. Removed when the batch ends.
class BatchFolder {
 public:
  explicit BatchFolder(const fs::path& state) {
    std::error_code error;
    fs::create_directories(state, error);
    // mkdtemp replaces the six X in this buffer itself, so path_ is taken from it afterwards. If
    // create_directories failed, mkdtemp fails too and the error is raised there.
    std::string pattern = (state / "batch-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw RunError("cannot make a folder in " + state.string());
    path_ = pattern;
  }
  ~BatchFolder() {
    // With an error code a failed removal does not throw; an exception leaving a destructor would
    // end the program.
    std::error_code error;
    fs::remove_all(path_, error);
  }
  // A copy would remove the folder while the other object still uses it.
  BatchFolder(const BatchFolder&) = delete;
  BatchFolder& operator=(const BatchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The row with each frame character made a blank (a new string: GCC 12 at
// -O3 sees an overlap in a replace that shortens the string in place).
std::string withoutFrame(const std::string& row, const std::vector<std::string>& frame) {
  // A frame character is three bytes in UTF-8; they become one blank, so the columns stay in line.
  // Other bytes are copied one by one, which leaves other multi-byte characters whole.
  std::string out;
  for (std::size_t at = 0; at < row.size();) {
    const auto piece = std::find_if(frame.begin(), frame.end(),
                                    [&](const std::string& p) { return row.compare(at, p.size(), p) == 0; });
    out += piece == frame.end() ? row[at] : ' ';
    at += piece == frame.end() ? 1 : piece->size();
  }
  return out;
}

// The texts of the last screen in a screen log: each row with text, without
// the frame and the blanks around it.
std::vector<std::string> lastScreen(const fs::path& log) {
  static const std::vector<std::string> kFrame = {"\u2554", "\u2557", "\u255A", "\u255D", "\u2550", "\u2551"};
  std::ifstream in(log);
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("--- screen")) {
      // A screen header drops what was gathered before, so the last screen is what remains at the
      // end of the log.
      rows.clear();
      continue;
    }
    if (line.starts_with("--- tone")) continue;
    line = withoutFrame(line, kFrame);
    const std::size_t first = line.find_first_not_of(' ');
    // With two blanks on each side of Ready, first is 2 and the last letter is at 6, so 6 - 2 + 1
    // = 5 characters are kept.
    if (first != std::string::npos) rows.push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
  }
  return rows;
}

// One line on standard error (the company by the name {company} gives it),
// and the output on standard output.
void report(const PlannedRun& planned, const RunResult& result) {
  std::fprintf(stderr, "txmenu: %s for %s: %s; %s\n", std::string(planned.run.report->title).c_str(),
               companyName(planned.company.folder).c_str(), describeEnd(result).c_str(), describeSize(result).c_str());
  // After any other status standard output stays silent for this company, so a script reading it
  // gets no path for a failed run.
  if (result.status == 0 || result.status == kExitIncomplete) std::printf("%s\n", result.output.shown.c_str());
  std::fflush(stdout);
}

}  // namespace

int runBatch(std::span<const std::string> arguments, const Lookup& lookup, char** environment) {
  try {
    const BatchRequest request = parseOptions(arguments, lookup);
    const MenuFolders folders = menuFolders(lookup);
    // Planned before the folder is made, so a refused request leaves no folder behind. The folder
    // then lasts until the try block is left, also by an exception.
    const Plan batch = plan(request, lookup, folders.programs);
    const BatchFolder folder(folders.state);
    const fs::path keys = folder.path() / "keys.txt";
    const fs::path screens = folder.path() / "screens.txt";
    host::installSignalHandlers();
    int firstFailure = 0;
    for (const PlannedRun& planned : batch.runs) {
      prepareProgramFolder(folder.path(), batch.sequence);
      writeFileAtomically(keys, planned.keys);
      std::error_code error;
      // Otherwise a run that writes no screens could be reported with the last screen of the
      // company before it.
      fs::remove(screens, error);
      std::map<std::string, std::string> variables = planned.run.variables;
      // Takes the place of the program drive in the settings, so the run works in the batch
      // folder.
      variables[host::driveVariable(planned.settings.programDrive)] = folder.path().string();
      variables["TX_KEYS"] = keys.string();
      variables["TX_SCREEN"] = screens.string();
      RunResult result;
      result.report = planned.run.report;
      result.company = planned.company.name();
      result.output = planned.run.output;
      // measureOutput needs the state from before the run, so this cannot move below runAndWait.
      const OutputBefore before = lookAtOutput(result.output);
      result.status =
          runAndWait(planned.run.program, {planned.run.block}, moduleEnvironment(environment, variables), true);
      result.end = endOfStatus(result.status);
      measureOutput(result, before);
      report(planned, result);
      // The last screen shows where the script had no more keys, which the status alone does not
      // tell.
      if (result.status == kExitScriptRanOut)
        for (const std::string& row : lastScreen(screens)) std::fprintf(stderr, "  | %s\n", row.c_str());
      // Runs ending 0, 3 and 1 give 3; a failure does not keep the following companies from being
      // run.
      if (firstFailure == 0) firstFailure = result.status;
      if (host::stopSignal() != 0) break;  // the batch was asked to stop too
    }
    return firstFailure;
  } catch (const std::exception& error) {
    // Options, settings, a data folder or an output that cannot be used
    // (all said before the first run starts), or a batch folder that cannot be written.
    std::fprintf(stderr, "txmenu: %s\n", error.what());
    return kExitSetUpError;
  }
}

int printSequence(std::span<const std::string> arguments, const Lookup& lookup) {
  try {
    // Turned away before parsing, because runFiles would leave the sequence empty and it is read
    // below without a test.
    if (!arguments.empty() && arguments[0] == "activity")
      throw UsageError("the activity report reads no sequence file");
    const BatchRequest request = parseOptions(arguments, lookup);
    Settings settings = batchSettings(lookup, true);
    // One folder is enough here: its part is to fill in {company} in --to.
    const fs::path folder = request.dataFolders.empty() ? settings.dataFolder() : request.dataFolders.front();
    const RunFiles files = runFiles(request, settings, folder, lookup);
    std::fwrite(files.sequence->data(), 1, files.sequence->size(), stdout);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "txmenu: %s\n", error.what());
    return kExitSetUpError;
  }
}

}  // namespace tx::menu
