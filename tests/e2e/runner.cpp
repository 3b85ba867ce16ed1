// Runs one end-to-end case file against the real program and checks what
// came out. Usage: e2e_runner [--show] CASE-FILE PROGRAM-DIRECTORY
// --show prints the screens, files and exit status the run produced, for a
// person writing or checking a case; expectations are never written back.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "host/cp437.h"
#include "tests/e2e/case_file.h"
#include "tests/support/parameter_block_builder.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "tools/data_set.h"

namespace fs = std::filesystem;
using tx::e2e::bodyLines;
using tx::e2e::Case;
using tx::e2e::joinLines;
using tx::e2e::Section;
using tx::e2e::splitWords;
using tx::test::readFile;
using tx::test::writeFile;

namespace {

// Reads one case, builds a throwaway workspace for it, runs the program there and compares the
// results with what the case expects. The sections are handled by phase, not in file order: setUp
// maps drives, writes inputs, alters them, then lays down keys and environment, all gathered in
// one Workspace. runProgram starts the program with that Workspace, and readLog turns the screen
// file into rows that Checker compares. A mismatch is collected as a problem so that one run can
// report several, while a case that cannot be understood throws Failure and ends the run. The
// input files are read after set-up and again after the run, to catch changes the case did not
// announce.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The exit status of a case that cannot run in this build (ctest SKIP_RETURN_CODE).
constexpr int kSkipped = 77;

// ---- The parameter block -------------------------------------------------

// The parameter block of the case; nullopt when the case gives none at all.
std::optional<std::string> parameterBlock(const Case& c) {
  // Words are applied in the order they stand, across all `params` sections, on top of the
  // standard block. A later word therefore acts on what the earlier ones left.
  auto block = tx::test::ParameterBlockBuilder::standard();
  for (const Section& s : c.sections) {
    if (s.kind != "params") continue;
    for (const std::string& line : s.lines) {
      for (const std::string& word : splitWords(line)) {
        std::size_t eq = word.find('=');
        // This ends the search at once: whatever was set before is dropped, and words after it are
        // not read.
        if (word == "absent") return std::nullopt;
        if (eq == std::string::npos) throw Failure("params: expected name=value or absent, got '" + word + "'");
        // The split is at the first equals sign, so a value may hold more of them: `raw=a=b` gives
        // the value `a=b`.
        std::string name = word.substr(0, eq), value = word.substr(eq + 1);
        if (name == "raw") {
          block.raw(value);
        } else if (name == "length") {
          std::string text = block.text();
          // Cuts or pads the text built so far, so the word's place matters. For a text of 50
          // characters, `length=10` keeps the first 10 and `length=60` adds 10 blanks.
          text.resize(std::stoul(value), ' ');
          block.raw(text);
        } else {
          try {
            // A name or value the builder refuses with invalid_argument becomes a Failure marked
            // `params:`, so the message says which section to look at.
            block.set(name, value);
          } catch (const std::invalid_argument& error) {
            throw Failure(std::string("params: ") + error.what());
          }
        }
      }
    }
  }
  return block.text();
}

// The menu program, which takes no parameter block.
constexpr std::string_view kMenuProgram = "txmenu";

// The program's arguments: the words of an `args` section when the case has
// one, else a module's parameter block (none at all with `params absent`).
std::vector<std::string> programArguments(const Case& c) {
  // The first `args` section decides alone. If it has no words the program gets no arguments, and
  // a `params` section beside it is not read.
  for (const Section& s : c.sections) {
    if (s.kind != "args") continue;
    std::vector<std::string> words;
    for (const std::string& line : s.lines)
      for (const std::string& word : splitWords(line)) words.push_back(word);
    return words;
  }
  if (c.program == kMenuProgram) return {};
  if (std::optional<std::string> block = parameterBlock(c)) return {*block};
  return {};
}

// ---- The workspace -------------------------------------------------------

struct Workspace {
  fs::path root;
  // Keyed by the drive letter; hostPath looks letters up in upper case. A letter without an entry
  // is a drive the case does not have.
  std::map<char, fs::path> drives;  // mapped drives
  char current = 'C';
  // Filled in stages by the set-up, where a later assignment to the same name replaces the earlier
  // one. runProgram turns it into NAME=value strings.
  std::map<std::string, std::string> env;
  bool menuPresent = true;                  // TXMENU.EXE in the current directory of the current drive
  bool menuStarted = false;                 // TX_MENU records its start
  std::string keys;                         // the key script
  std::string moduleKeys;                   // the key script of a module the menu program starts
  // Paths only; a path may be listed although no file is there. contents() picks out the regular
  // files once the set-up is finished.
  std::vector<fs::path> inputs;             // files the set-up wrote for the program to read
  std::optional<rlim_t> fileSizeLimit;      // bytes, as `ulimit -f` would set it
  std::optional<rlim_t> addressSpaceLimit;  // bytes, as `ulimit -v` would set it

  // A DOS path "X:\dir\name" on the host; existing names match in any case.
  fs::path hostPath(const std::string& dos) const {
    std::string path = dos;
    // A path without a drive letter is taken on the current drive. It still starts at the drive's
    // top folder, because no current folder is kept.
    char drive = current;
    if (path.size() >= 2 && path[1] == ':') {
      drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
      path = path.substr(2);
    }
    auto it = drives.find(drive);
    // A drive set to `none` ends here. One set to `missing` does not, since it still has an entry.
    if (it == drives.end()) throw Failure(std::string("no drive ") + drive + ": in this case");
    fs::path host = it->second;
    std::stringstream parts(path);
    std::string part;
    // `B:\DATA\X` on drive B splits into an empty part, `DATA` and `X`. The empty part is skipped,
    // so `B:` and `B:\` both mean the drive's own folder.
    while (std::getline(parts, part, '\\')) {
      if (part.empty()) continue;
      fs::path exact = host / part;
      std::error_code ec;
      // An exact match is preferred, and the folder is searched only without one. The error_code
      // forms keep a missing folder from throwing here.
      if (!fs::exists(exact, ec) && fs::is_directory(host, ec)) {
        for (const auto& entry : fs::directory_iterator(host)) {
          std::string name = entry.path().filename().string();
          if (strcasecmp(name.c_str(), part.c_str()) == 0) exact = entry.path();
        }
      }
      // A part that matches nothing keeps the spelling it was given, so the result can also name a
      // file yet to be made.
      host = exact;
    }
    return host;
  }
};

// ---- Set-up sections -----------------------------------------------------

void mapDrives(const Section& s, Workspace& ws) {
  for (const auto& line : s.lines)
    for (const auto& word : splitWords(line)) {
      std::size_t eq = word.find('=');
      if (eq == std::string::npos) throw Failure("drives: expected X=dir, got '" + word + "'");
      std::string name = word.substr(0, eq), value = word.substr(eq + 1);
      // Only the first character counts, turned to upper case: `current=b` gives B.
      if (name == "current") ws.current = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
      else if (value == "none") ws.drives.erase(name[0]);
      else if (value == "missing") ws.drives[name[0]] = ws.root / ("missing-" + name);
      else {
        ws.drives[name[0]] = ws.root / value;
        // An existing folder is accepted here, so two drive letters may share one.
        fs::create_directories(ws.root / value);
      }
    }
}

// The first word picks the field to fill. The two limits are independent, and a second section for
// the same limit replaces the first.
void setLimit(const Section& s, Workspace& ws) {
  if (s.args.size() != 2 || (s.args[0] != "file-size" && s.args[0] != "address-space"))
    throw Failure("limit: expected file-size BYTES or address-space BYTES");
  (s.args[0] == "file-size" ? ws.fileSizeLimit : ws.addressSpaceLimit) = std::stoull(s.args[1]);
}

// `started` only sets a flag. setUp then gives TX_MENU a command that touches a marker file, and
// checkMenu looks for that marker.
void chooseMenu(const Section& s, Workspace& ws) {
  for (const auto& line : s.lines) {
    if (line == "absent") ws.menuPresent = false;
    else if (line == "started") ws.menuStarted = true;
    else if (!line.empty()) throw Failure("menu: expected 'absent' or 'started'");
  }
}

void writeDataSet(const Section& s, Workspace& ws) {
  std::string text;
  for (const auto& line : s.lines) text += line + "\n";
  // Without an argument the data set goes to the top folder of drive B. Drives are mapped in an
  // earlier phase, so a case may have moved B elsewhere by now.
  const fs::path folder = ws.hostPath(s.args.empty() ? "B:" : s.args[0]);
  tx::data::DataSet::parse(text).write(folder);
  // The three names are listed without looking whether each was written; contents() later leaves
  // out those that are not there.
  for (const char* name : {"COMPANY1.LDG", "MASTER1.LDG", "MASTER2.LDG"}) ws.inputs.push_back(folder / name);
}

void writeInputFile(const Section& s, Workspace& ws) {
  if (s.args.empty()) throw Failure("file: which file?");
  const bool raw = s.args.size() > 1 && s.args[1] == "raw";
  // hostPath matches existing names in any case, so a name that differs only in case overwrites
  // the earlier file instead of adding a second one.
  writeFile(ws.hostPath(s.args[0]), joinLines(bodyLines(s), raw));
  ws.inputs.push_back(ws.hostPath(s.args[0]));
}

// `== outside name`: a file beside the drives, outside every one of them.
void writeOutsideFile(const Section& s, Workspace& ws) {
  // A slash is refused because it would place the file in a folder below the root, possibly within
  // a drive.
  if (s.args.size() != 1 || s.args[0].find('/') != std::string::npos) throw Failure("outside: expected a name");
  writeFile(ws.root / s.args[0], joinLines(bodyLines(s), false));
  ws.inputs.push_back(ws.root / s.args[0]);
}

// `== settings`: the menu program's settings file; its folders are read from the workspace root.
void writeSettings(const Section& s, Workspace& ws) {
  std::string text;
  for (const auto& line : bodyLines(s)) text += line + "\n";
  writeFile(ws.root / "settings", text);
  // Set in the Inputs phase, ahead of the `env` sections, so a case can still replace or unset it.
  ws.env["TX_SETTINGS"] = (ws.root / "settings").string();
}

void removeFiles(const Section& s, Workspace& ws) {
  // A name that does not exist is passed over silently, but a folder that still holds something
  // makes remove throw. Files removed here are gone before the inputs are read, so they are not
  // reported as lost by the program.
  for (const auto& name : s.args) fs::remove(ws.hostPath(name));
}

void makeLink(const Section& s, Workspace& ws) {
  const bool hard = s.args.size() == 3 && s.args[2] == "hard";
  if (s.args.size() != 2 && !hard) throw Failure("link: expected X:\\name target [hard]");
  const fs::path link = ws.hostPath(s.args[0]);
  // Both kinds of target are relative to the folder of the link. The hard link needs an existing
  // file, spelled exactly, as the target does not go through hostPath. The symbolic link stores
  // the text as given and may point at nothing.
  if (hard) fs::create_hard_link(link.parent_path() / s.args[1], link);
  else fs::create_symlink(s.args[1], link);
}

// mkfifo fails on a name that exists. To put a pipe in the place of an input, the case must have
// its `remove` section before this one, since sections of one phase run in case order.
void makeFifos(const Section& s, Workspace& ws) {
  for (const auto& name : s.args)
    if (mkfifo(ws.hostPath(name).c_str(), 0644) != 0) throw Failure("fifo: cannot make " + name);
}

// `== keys`, and `== keys module`: the keys of a module the menu program starts.
void addKeys(const Section& s, Workspace& ws) {
  // Sections add up in case order. Any argument after `keys` sends the lines to the module's
  // script, whatever the word is.
  for (const auto& line : s.lines) (s.args.empty() ? ws.keys : ws.moduleKeys) += line + "\n";
}

void setEnvironment(const Section& s, Workspace& ws) {
  for (const auto& line : s.lines) {
    if (line.empty() || line[0] == '#') continue;
    std::size_t eq = line.find('=');
    // Tested before the missing equals sign is reported, because an `unset` line normally has
    // none. It can also take out a variable the runner set itself, as this phase comes after
    // those.
    if (line.rfind("unset ", 0) == 0) ws.env.erase(line.substr(6));
    else if (eq == std::string::npos) throw Failure("env: expected NAME=value, got '" + line + "'");
    else ws.env[line.substr(0, eq)] = line.substr(eq + 1);
  }
}

// When a section does its work. The workspace comes first (drives, limits,
// the menu file), then the files the program reads, then what changes them
// (removed, linked, pipes in their place); the keys and the environment of
// the case are laid over the runner's own settings last.
enum class Phase { Case, Workspace, Inputs, Changes, Run, Check };

// runPhase calls setUp without testing it, so a kind in the Workspace, Inputs, Changes or Run
// phase must have a function. Only Case and Check, which are never passed to runPhase, may hold
// nullptr.
struct SectionKind {
  std::string_view kind;
  Phase phase;
  void (*setUp)(const Section&, Workspace&);  // nullptr: read with the case or after the run
};

// clang-format off
constexpr SectionKind kSectionKinds[] = {
    {"program", Phase::Case,      nullptr},         // read with the case
    {"params",  Phase::Case,      nullptr},         // the parameter block: programArguments
    {"args",    Phase::Case,      nullptr},
    {"drives",  Phase::Workspace, mapDrives},
    {"limit",   Phase::Workspace, setLimit},
    {"menu",    Phase::Workspace, chooseMenu},
    {"data",    Phase::Inputs,    writeDataSet},
    {"file",    Phase::Inputs,    writeInputFile},
    {"outside", Phase::Inputs,    writeOutsideFile},
    {"settings", Phase::Inputs,   writeSettings},
    {"remove",  Phase::Changes,   removeFiles},
    {"link",    Phase::Changes,   makeLink},
    {"fifo",    Phase::Changes,   makeFifos},
    {"keys",    Phase::Run,       addKeys},
    {"env",     Phase::Run,       setEnvironment},
    {"expect",  Phase::Check,     nullptr},         // Checker, after the run
};
// clang-format on

const SectionKind& sectionKind(const Section& s) {
  // The names must match exactly. A misspelt section stops the case here instead of being ignored,
  // which could let a lost expectation pass unnoticed.
  for (const SectionKind& kind : kSectionKinds)
    if (kind.kind == s.kind) return kind;
  throw Failure("line " + std::to_string(s.firstLine) + ": no such section: == " + s.kind);
}

// Goes through the whole case for each phase and keeps case order within it. As each section is
// looked up every time, an unknown one is found in the first phase, before the program runs.
void runPhase(const Case& c, Phase phase, Workspace& ws) {
  for (const Section& s : c.sections)
    if (const SectionKind& kind = sectionKind(s); kind.phase == phase) kind.setUp(s, ws);
}

Workspace setUp(const Case& c, const fs::path& root) {
  Workspace ws;
  ws.root = root;
  // The three usual drives are made before the `drives` sections run, so that those can remove or
  // redirect them.
  for (char d : {'A', 'B', 'C'}) {
    ws.drives[d] = root / std::string(1, d);
    fs::create_directories(ws.drives[d]);
  }
  runPhase(c, Phase::Workspace, ws);
  runPhase(c, Phase::Inputs, ws);
  // The menu program is there before any link is made, so that a link can name it.
  if (ws.menuPresent && ws.drives.contains(ws.current)) {
    writeFile(ws.drives[ws.current] / "TXMENU.EXE", "MZ");
    ws.inputs.push_back(ws.drives[ws.current] / "TXMENU.EXE");
  }
  runPhase(c, Phase::Changes, ws);
  // The assignments from here on replace what earlier phases set under the same names, and the Run
  // phase below lets the case's `env` sections replace them in turn.
  ws.env["TX_KEYS"] = (root / "keys.txt").string();
  ws.env["TX_SCREEN"] = (root / "screens.txt").string();
  ws.env["TX_PRINTER"] = (root / "printer.out").string();
  // A fixed date and time, so that output which shows them can be compared from run to run.
  ws.env["TX_NOW"] = "1987-03-15 10:30:00";
  ws.env["TX_QUIET"] = "1";
  ws.env["TX_CURRENT_DRIVE"] = std::string(1, ws.current);
  for (const auto& [drive, dir] : ws.drives) ws.env[std::string("TX_DRIVE_") + drive] = dir.string();
  if (ws.menuStarted) ws.env["TX_MENU"] = "touch " + (root / "MENU-STARTED").string();
  // Nothing of the user's own: the menu program's folders are in the workspace.
  ws.env["HOME"] = (root / "home").string();
  ws.env["XDG_CONFIG_HOME"] = (root / "config").string();
  ws.env["XDG_STATE_HOME"] = (root / "state").string();
  // Must come before the key files are written, because the `keys` sections fill ws.keys and
  // ws.moduleKeys in this phase.
  runPhase(c, Phase::Run, ws);
  writeFile(root / "keys.txt", ws.keys);
  if (!ws.moduleKeys.empty()) {
    writeFile(root / "module-keys.txt", ws.moduleKeys);
    // try_emplace leaves a value that an `env` section has already given. Without module keys
    // there is neither file nor variable.
    ws.env.try_emplace("TX_MODULE_KEYS", (root / "module-keys.txt").string());
  }
  return ws;
}

// ---- Running the program -------------------------------------------------

int runProgram(const fs::path& program, std::vector<std::string> arguments, const Workspace& ws) {
  std::vector<std::string> variables;
  for (const auto& [name, value] : ws.env) variables.push_back(name + "=" + value);
  tx::test::ProgramRun run{program,          std::move(arguments),   tx::test::cleanEnvironment(variables),
                           ws.root,          ws.root / "stdout.txt", ws.root / "stderr.txt",
                           ws.fileSizeLimit, ws.addressSpaceLimit};
  try {
    // The result is the exit status that `expect exit` compares. A ProgramFailure is rethrown as a
    // Failure with the same text.
    return tx::test::runProgram(run);
  } catch (const tx::test::ProgramFailure& failure) {
    throw Failure(failure.what());
  }
}

// ---- The screen log ------------------------------------------------------

struct Log {
  // Screens in log order, each a list of rows exactly 80 code points wide. The case counts screens
  // from 1, this vector from 0.
  std::vector<std::vector<std::u32string>> screens;
  std::vector<std::string> tones;
};

std::u32string decode(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The first byte tells how many more belong to the character: none below 0x80, one below 0xE0,
    // two below 0xF0, else three.
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    // The shifted mask keeps the value bits of the first byte. For C3 A9, extra is 1 and the mask
    // 0x1F, leaving 3; the loop adds six bits from A9, giving 0xE9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    // The size test stops a character cut off at the end of the text from reading past it.
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    out += cp;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string encode(const std::u32string& text) {
  std::string out;
  for (char32_t cp : text) tx::host::appendUtf8CodePoint(out, cp);
  return out;
}

Log readLog(const fs::path& path) {
  Log log;
  // If the program wrote no log, the stream fails to open, the loop does not run and the log stays
  // empty. The checks then report missing screens.
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("--- tone ", 0) == 0) {
      log.tones.push_back(line.substr(9));
    } else if (line.rfind("--- screen ", 0) == 0) {
      std::vector<std::u32string> rows;
      // The 25 lines after a marker are rows whatever they contain, so screen text that looks like
      // a marker is not mistaken for one. The count is tested first, so no 26th line is swallowed.
      for (int r = 0; r < 25 && std::getline(in, line); ++r) {
        std::u32string row = decode(line);
        // Done after decoding, so the width counts characters and not bytes. Rows logged without
        // their trailing blanks become equal to padded ones.
        row.resize(80, U' ');
        rows.push_back(row);
      }
      log.screens.push_back(rows);
    }
  }
  return log;
}

// ---- Checks --------------------------------------------------------------

struct Checker {
  // Both references point to objects owned by main, which must outlive the checker.
  const Case& c;
  const Workspace& ws;
  int exitStatus;
  Log log;
  std::vector<std::string> problems;

  void problem(const Section& s, const std::string& what) {
    problems.push_back(c.path.filename().string() + ":" + std::to_string(s.firstLine) + " (" + s.kind + " " +
                       (s.args.empty() ? "" : s.args[0]) + "): " + what);
  }

  // Checks one assertion line on a screen; the empty string when it holds.
  static std::string screenAssertion(const std::vector<std::u32string>& screen, const std::string& line) {
    std::vector<std::string> w = splitWords(line);
    if (w.empty()) return "";
    auto rowOf = [&](const std::string& n) {
      // Cases count rows from 1 to 25 and the vector from 0. A number outside that range is an
      // error in the case, so it throws instead of counting as a mismatch.
      int r = std::stoi(n);
      if (r < 1 || r > 25) throw Failure("row " + n + " is not on the screen");
      return r - 1;
    };
    if (w[0] == "at" && w.size() == 4) {
      int r = rowOf(w[1]), col = std::stoi(w[2]);
      std::u32string want = decode(w[3]);
      // Columns count from 1. Near the right edge substr returns fewer characters, so three
      // characters wanted at column 79 are compared with two and do not match. Column 0 wraps to a
      // huge offset and makes substr throw.
      std::u32string got = screen[static_cast<std::size_t>(r)].substr(static_cast<std::size_t>(col - 1), want.size());
      if (got != want)
        return "row " + w[1] + " column " + w[2] + ": expected \"" + w[3] + "\", found \"" + encode(got) + "\"";
    } else if (w[0] == "row" && w.size() == 3) {
      std::u32string want = decode(w[2]);
      // Padding makes the rest of the row count: `row` demands that nothing follows the text,
      // whereas `at` looks only at its own columns.
      want.resize(80, U' ');
      if (screen[static_cast<std::size_t>(rowOf(w[1]))] != want)
        return "row " + w[1] + ": expected \"" + w[2] + "\", found \"" +
               encode(screen[static_cast<std::size_t>(rowOf(w[1]))]) + "\"";
    } else if (w[0] == "blank" && w.size() == 2) {
      if (screen[static_cast<std::size_t>(rowOf(w[1]))] != std::u32string(80, U' '))
        return "row " + w[1] + " is not blank: \"" + encode(screen[static_cast<std::size_t>(rowOf(w[1]))]) + "\"";
    } else {
      // Also reached by a known word with the wrong number of words after it.
      throw Failure("screen assertion not understood: " + line);
    }
    return "";
  }

  // `== expect screen N|last|any [full]`
  void checkScreen(const Section& s) {
    if (s.args.size() < 2) throw Failure("screen: which one (a number, last or any)?");
    const std::string& which = s.args[1];
    std::vector<std::string> lines = bodyLines(s);
    if (which == "any") {
      // Each line is looked for on its own, so two lines may be satisfied by two different
      // screens.
      for (const auto& line : lines) {
        if (line.empty()) continue;
        bool found = std::any_of(log.screens.begin(), log.screens.end(),
                                 [&](const auto& screen) { return screenAssertion(screen, line).empty(); });
        if (!found) problem(s, "no screen has: " + line);
      }
      return;
    }
    // With an empty log `last` gives 0, which the next test reports along with numbers that are
    // too high.
    std::size_t index = which == "last" ? log.screens.size() : std::stoul(which);
    if (index == 0 || index > log.screens.size()) {
      problem(s, "there are " + std::to_string(log.screens.size()) + " screens");
      return;
    }
    const auto& screen = log.screens[index - 1];
    if (s.args.size() > 2 && s.args[2] == "full") {
      for (std::size_t r = 0; r < 25; ++r) {
        // Rows after the last line given must be blank: with three lines, rows 4 to 25 are
        // compared with 80 blanks.
        std::u32string want = r < lines.size() ? decode(lines[r]) : U"";
        want.resize(80, U' ');
        if (screen[r] != want)
          problem(s, "row " + std::to_string(r + 1) + ": expected \"" + encode(want) + "\", found \"" +
                         encode(screen[r]) + "\"");
      }
      return;
    }
    for (const auto& line : lines)
      if (std::string why = screenAssertion(screen, line); !why.empty()) problem(s, why);
  }

  // optionsFrom is the index of the first argument after the target. It is 2 for `file X:\name
  // raw`, where the name takes index 1, and 1 for `printer raw`.
  void checkBytes(const Section& s, const fs::path& path, std::size_t optionsFrom) {
    const std::string want = tx::e2e::expectedBytes(c, s, optionsFrom);
    // A missing file is a problem even when no bytes are expected, so an empty file and an absent
    // one are told apart.
    if (!fs::exists(path)) {
      problem(s, "no such file: " + path.string());
      return;
    }
    std::string got = readFile(path);
    if (got == want) return;
    // Stops at the first difference, or at the end of the shorter text when it is the start of the
    // longer: `abc` against `abcd` gives 3.
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    auto show = [](const std::string& bytes, std::size_t from) {
      std::string out;
      for (std::size_t i = from; i < bytes.size() && i < from + 60; ++i) {
        unsigned char ch = static_cast<unsigned char>(bytes[i]);
        char hex[8];
        // The backslash is escaped as well, so a backslash in the message always begins a byte
        // code.
        if (ch >= 32 && ch < 127 && ch != '\\') out += static_cast<char>(ch);
        else {
          std::snprintf(hex, sizeof hex, "\\x%02X", ch);
          out += hex;
        }
      }
      return out;
    };
    // Shows up to 20 matching bytes for context. A difference at byte 100 prints bytes 80 to 139,
    // one at byte 5 starts from 0.
    const std::size_t from = at > 20 ? at - 20 : 0;
    problem(s, "differs at byte " + std::to_string(at) + " (of " + std::to_string(got.size()) + ", expected " +
                   std::to_string(want.size()) + ")\n    expected: ..." + show(want, from) + "\n    found:    ..." +
                   show(got, from));
  }

  // `== expect exit`
  void checkExit(const Section& s) {
    std::vector<std::string> lines = bodyLines(s);
    int want = lines.empty() ? -1 : std::stoi(lines[0]);
    if (exitStatus != want)
      problem(s, "exit status " + std::to_string(exitStatus) + ", expected " + std::to_string(want) +
                     "; stderr: " + readFile(ws.root / "stderr.txt"));
  }

  // `== expect screens N`
  void checkScreenCount(const Section& s) {
    // The argument count is tested first, so args[1] is read only when it exists.
    if (s.args.size() != 2 || log.screens.size() != std::stoul(s.args[1]))
      problem(s, "there are " + std::to_string(log.screens.size()) + " screens");
  }

  // `== expect tones`
  void checkTones(const Section& s) {
    std::vector<std::string> want;
    for (const auto& line : s.lines)
      if (!line.empty()) want.push_back(line);
    // The tones must agree in number, order and text; only blank lines in the case are left out.
    if (want != log.tones) {
      std::string got;
      for (const auto& t : log.tones) got += "[" + t + "] ";
      problem(s, "tones were: " + got);
    }
  }

  // `== expect file X:\name [raw|empty|from FIXTURE]`
  void checkFile(const Section& s) {
    if (s.args.size() < 2) throw Failure("expect file: which file?");
    checkBytes(s, ws.hostPath(s.args[1]), 2);
  }

  // `== expect printer [raw|empty|from FIXTURE]`
  void checkPrinter(const Section& s) { checkBytes(s, ws.root / "printer.out", 1); }

  // `== expect no file X:\name`, `== expect no printer`
  void checkAbsent(const Section& s) {
    if (s.args.size() == 3 && s.args[1] == "file") {
      if (fs::exists(ws.hostPath(s.args[2]))) problem(s, s.args[2] + " exists");
    } else if (s.args.size() == 2 && s.args[1] == "printer") {
      // A printer file that was created but holds nothing counts as no printing.
      if (fs::exists(ws.root / "printer.out") && fs::file_size(ws.root / "printer.out") > 0)
        problem(s, "the printer received bytes");
    } else {
      throw Failure("expect no: expected 'file X:\\name' or 'printer'");
    }
  }

  // `== expect stderr [exact]`, `== expect stdout [exact]`
  void checkOutput(const Section& s) {
    // The word is both the name of the stream and the stem of the file runProgram captured it in.
    const std::string& what = s.args[0];
    const std::string text = readFile(ws.root / (what + ".txt"));
    if (s.args.size() > 1 && s.args[1] == "exact") {
      std::string want;
      // Every line must end in a newline in the output too, the last one included. No lines at all
      // means the output must be empty.
      for (const auto& line : bodyLines(s)) want += line + "\n";
      if (text != want) problem(s, what + " is not exactly the lines given: " + text);
      return;
    }
    if (s.args.size() > 1) throw Failure("expect " + what + ": expected nothing or 'exact' after it");
    // Without `exact`, each line may appear anywhere, even inside a longer line, and the order is
    // not checked.
    for (const auto& line : s.lines)
      if (!line.empty() && text.find(line) == std::string::npos) problem(s, what + " lacks \"" + line + "\": " + text);
  }

  // `== expect folder X:\name`: the names in the folder, in any order.
  void checkFolder(const Section& s) {
    if (s.args.size() != 2) throw Failure("expect folder: which folder?");
    std::vector<std::string> want, got;
    for (const auto& line : s.lines)
      if (!line.empty()) want.push_back(line);
    // Subfolders are listed too, as is TXMENU.EXE when it was put in this folder. A folder that
    // does not exist makes the iterator throw, which ends the case as failed.
    for (const auto& entry : fs::directory_iterator(ws.hostPath(s.args[1])))
      got.push_back(entry.path().filename().string());
    // Directory order is unspecified, so both lists are sorted before they are compared. The
    // comparison respects case.
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    if (want != got) {
      std::string names;
      for (const auto& name : got) names += " " + name;
      problem(s, "the folder holds:" + names);
    }
  }

  // `== expect pdf X:\name`: a whole document (pdftotext reads it to its
  // trailer) with each line in its text.
  void checkPdf(const Section& s) {
    if (s.args.size() != 2) throw Failure("expect pdf: which file?");
    const fs::path pdf = ws.hostPath(s.args[1]);
    std::string text;
    // Error output is joined to the text, so the tool's own complaint appears in the problem
    // message.
    const std::string command = "pdftotext -layout -enc UTF-8 '" + pdf.string() + "' - 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    // Reads until the tool closes its end, before pclose waits for it. When popen failed, the null
    // test keeps the loop from running.
    for (std::size_t n; pipe != nullptr && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, n);
    // The null test must come first, because pclose needs a valid stream. A non-zero status also
    // arises when the shell cannot find pdftotext.
    if (pipe == nullptr || pclose(pipe) != 0) problem(s, "not a whole PDF document: " + text);
    else
      for (const auto& line : s.lines)
        if (!line.empty() && text.find(line) == std::string::npos) problem(s, "the document lacks \"" + line + "\"");
  }

  // `== expect menu started|not-started`
  void checkMenu(const Section& s) {
    // The marker can only come from the command setUp puts in TX_MENU, so a case that expects a
    // start needs a `menu` section with `started`.
    const bool started = fs::exists(ws.root / "MENU-STARTED");
    const bool want = s.args.size() > 1 && s.args[1] == "started";
    if (started != want) problem(s, started ? "the menu program was started" : "the menu program was not started");
  }

  // Defined after the table, which needs the complete class to take the addresses of its methods.
  void check(const Section& s);
};

// The expectations by the word after `expect`.
struct ExpectationKind {
  std::string_view what;
  void (Checker::*check)(const Section&);
};

// clang-format off
constexpr ExpectationKind kExpectationKinds[] = {
    {"exit",    &Checker::checkExit},
    {"screen",  &Checker::checkScreen},
    {"screens", &Checker::checkScreenCount},
    {"tones",   &Checker::checkTones},
    {"file",    &Checker::checkFile},
    {"printer", &Checker::checkPrinter},
    {"no",      &Checker::checkAbsent},
    {"folder",  &Checker::checkFolder},
    {"stderr",  &Checker::checkOutput},
    {"stdout",  &Checker::checkOutput},
    {"pdf",     &Checker::checkPdf},
    {"menu",    &Checker::checkMenu},
};
// clang-format on

void Checker::check(const Section& s) {
  // A bare `== expect` gives an empty word, which matches no entry and so throws below.
  const std::string what = s.args.empty() ? "" : s.args[0];
  for (const ExpectationKind& kind : kExpectationKinds)
    if (kind.what == what) return (this->*kind.check)(s);
  throw Failure("expectation not understood: == expect " + what);
}

// The regular files among `paths` and their contents.
std::map<fs::path, std::string> contents(const std::vector<fs::path>& paths) {
  // symlink_status does not follow links, so a link put in an input's place is left out. So is a
  // pipe, which would block the runner if it were opened for reading.
  std::map<fs::path, std::string> files;
  for (const fs::path& path : paths)
    if (fs::is_regular_file(fs::symlink_status(path))) files[path] = readFile(path);
  return files;
}

// Every file the set-up wrote for the program to read is as it was, unless
// an expectation of the case names it (the empty company file removed).
void checkInputsUnchanged(Checker& checker, const std::map<fs::path, std::string>& before) {
  std::vector<fs::path> named;
  for (const Section& s : checker.c.sections) {
    if (s.kind != "expect") continue;
    // Naming a file exempts it here, since its own expectation already says what should have
    // become of it.
    if (s.args.size() >= 2 && s.args[0] == "file") named.push_back(checker.ws.hostPath(s.args[1]));
    if (s.args.size() == 3 && s.args[0] == "no" && s.args[1] == "file") named.push_back(checker.ws.hostPath(s.args[2]));
  }
  for (const auto& [path, bytes] : before) {
    // Case is ignored because hostPath cannot find the real spelling of a file that is gone. After
    // MASTER1.LDG is removed, `no file B:\master1.ldg` yields the lower-case name, which must
    // still match.
    if (std::any_of(named.begin(), named.end(),
                    [&](const fs::path& n) { return strcasecmp(n.c_str(), path.c_str()) == 0; }))
      continue;
    const std::string where = fs::relative(path, checker.ws.root).string();
    // A link, folder or pipe now standing in the file's place is reported as gone too.
    if (!fs::is_regular_file(fs::symlink_status(path))) checker.problems.push_back(where + " is gone");
    else if (readFile(path) != bytes) checker.problems.push_back(where + " was changed");
  }
}

// The files of the workspace and their contents, to tell what a run changed.
std::map<fs::path, std::string> snapshot(const fs::path& root) {
  // Keys are relative to the root. Links to folders are not entered, but a link to a regular file
  // is listed under its own name with the target's contents.
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root)] = readFile(entry.path());
  return files;
}

void show(const Workspace& ws, int status, const Log& log, const std::map<fs::path, std::string>& before) {
  std::cout << "exit status " << status << "\nstderr: " << readFile(ws.root / "stderr.txt")
            << "\nstdout: " << readFile(ws.root / "stdout.txt") << "\n";
  for (std::size_t i = 0; i < log.screens.size(); ++i) {
    std::cout << "--- screen " << i + 1 << "\n";
    for (const auto& row : log.screens[i]) {
      std::string text = encode(row);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      std::cout << text << "\n";
    }
  }
  for (const auto& tone : log.tones) std::cout << "--- tone " << tone << "\n";
  const auto after = snapshot(ws.root);
  for (const auto& [name, bytes] : before)
    if (!after.contains(name)) std::cout << "--- removed " << name.string() << "\n";
  for (const auto& [name, bytes] : after) {
    // These hold the screens and output already printed above.
    if (name == "screens.txt" || name == "stderr.txt" || name == "stdout.txt") continue;
    auto old = before.find(name);
    // Files with the same bytes as before the run are left out, so only new and changed ones are
    // printed.
    if (old != before.end() && old->second == bytes) continue;
    std::cout << "--- " << (old == before.end() ? "new" : "changed") << " file " << name.string() << " ("
              << bytes.size() << " bytes)\n";
    // Prints at most 4000 bytes, although the heading gives the full size. The unsigned type keeps
    // the shifted value within the 16 hex digits.
    for (unsigned char ch : bytes.substr(0, 4000)) {
      // Shows the byte and also breaks the line, so text files stay readable.
      if (ch == '\n') std::cout << "\\x0A\n";
      else if (ch >= 32 && ch < 127 && ch != '\\') std::cout << ch;
      else
        std::cout << "\\x"
                  << "0123456789ABCDEF"[ch >> 4] << "0123456789ABCDEF"[ch & 15];
    }
    std::cout << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool showOnly = argc > 1 && std::strcmp(argv[1], "--show") == 0;
  // `--show` moves the two paths one place along, hence 4 arguments instead of 3, counting the
  // program's name.
  if (argc != (showOnly ? 4 : 3)) {
    std::cerr << "usage: e2e_runner [--show] CASE-FILE PROGRAM-DIRECTORY\n";
    // Wrong usage returns 2, which keeps it apart from a failed case, which returns 1.
    return 2;
  }
  try {
    const Case c = tx::e2e::readCase(argv[showOnly ? 2 : 1]);
    tx::test::TempDir dir;
    Workspace ws = setUp(c, dir.path());
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer reserves far more address space than any such limit.
    if (ws.addressSpaceLimit) {
      std::cout << "skipped: an address-space limit does not apply to a program built with AddressSanitizer\n";
      // Returned only after setUp, so a case with a faulty set-up section fails in this build as
      // well.
      return kSkipped;
    }
#endif
    // The whole workspace is read beforehand only to show what the run changed.
    const auto before = showOnly ? snapshot(ws.root) : std::map<fs::path, std::string>{};
    // Read after the whole set-up, so files the case itself removed or replaced are not blamed on
    // the program.
    const auto inputs = contents(ws.inputs);
    const int status = runProgram(fs::absolute(argv[showOnly ? 3 : 2]) / c.program, programArguments(c), ws);
    Log log = readLog(ws.root / "screens.txt");
    if (showOnly) {
      // Showing ends before any expectation is checked, so it returns 0 even where the case would
      // fail.
      show(ws, status, log, before);
      return 0;
    }
    Checker checker{c, ws, status, std::move(log), {}};
    // Expectations are checked in case order. A mismatch lets the next one run, but a thrown error
    // skips the rest and the problems gathered so far are not printed.
    for (const Section& s : c.sections)
      if (s.kind == "expect") checker.check(s);
    checkInputsUnchanged(checker, inputs);
    for (const auto& p : checker.problems) std::cerr << p << "\n";
    return checker.problems.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    // Reached by Failure and also by library errors, such as a number that cannot be read or a
    // file operation that failed. The path of the case is put in front to show which one it was.
    std::cerr << argv[showOnly ? 2 : 1] << ": " << e.what() << "\n";
    return 1;
  }
}
