/*
 * Turns the text of a settings file into a checked Settings value, or throws one SettingsError
 * that names the file and, where it can, the line. readSettings loads the text and parseSettings
 * does the work: it starts from the defaults in Settings, takes the entries one at a time, and
 * tests how the values fit together only after the last of them. Helpers below report a problem as
 * text, empty when all is well, and parseSettings adds the place. Folders go through
 * resolveFolder, and names inside the data drive are matched without regard to case.
 */
#include "menu/settings.h"

#include <algorithm>
#include <cctype>

#include "host/clock.h"
#include "host/drives.h"
#include "host/host_error.h"
#include "menu/file_text.h"
#include "menu/key_value_file.h"

namespace tx::menu {

namespace fs = std::filesystem;

namespace {

// clang-format off
const SettingKey kKeys[] = {
    {"data-drive",        "B",      "the DOS drive letter of the data files (drive.X names its folder)"},
    {"data-subdirectory", "",       "a folder of the data drive holding the data files, up to 8 characters"},
    {"program-drive",     "C",      "the current (program) drive: the menu's own folder, never a data drive"},
    {"printer",           {},       "a file (appended to), a file ending in .pdf, or |command args"},
    {"paper",             {},       "the paper of a .pdf printer: Letter or A4"},
    {"printer-device",    "LPT1:",  "the printer device name of the parameter block"},
    {"pitch",             "10",     "the printer pitch code; 12 sends setup-string-12"},
    {"setup",             "N",      "Y sends a set-up string when the printer opens"},
    {"setup-string",      "",       "the set-up string (3 characters) for a pitch other than 12"},
    {"setup-string-12",   "",       "the set-up string (10 characters) for pitch 12"},
    {"page-start",        "\\x0C",  "written as a line of its own before each page of Form 4562 (3 characters)"},
    {"normal-colour",     "7",      "screen colours 0-15 (16-31 blink): normal text"},
    {"background-colour", "1",      "the background, 0-7"},
    {"highlight-colour",  "15",     "prompts and key names"},
    {"error-colour",      "12",     "the first line of an error message"},
    {"title-colour",      "14",     "spaced titles"},
    {"cursor-start",      "6",      "the cursor's first scan line, 0-31"},
    {"cursor-stop",       "7",      "the cursor's last scan line, 0-31"},
    {"fixed-disk",        "Y",      "Y fixed disk, N diskettes only"},
    {"clock",             {},       "a fixed clock for printed headings, YYYY-MM-DD HH:MM:SS"},
};
// clang-format on

constexpr std::string_view kDriveKey = "drive.";

// What is wrong with a value; empty when it is right.
using Problem = std::string;

// What apply needs besides the entry itself. The lookup is held by reference, so a Context must
// not outlive the call that made it.
struct Context {
  fs::path base;  // the settings file's folder
  const Lookup& lookup;
};

// Like the other helpers ending in Into, this writes to out only when the value is accepted; a
// refused value leaves the default in place.
Problem letterInto(const std::string& value, char& out) {
  const auto letter = host::driveLetter(value);
  if (!letter) return "'" + value + "' is not a drive letter (A to Z)";
  out = *letter;
  return {};
}

Problem flagInto(const std::string& value, bool& out) {
  // Only a single letter counts: "yes" and an empty value are both refused.
  if (value != "Y" && value != "N" && value != "y" && value != "n") return "'" + value + "' is not Y or N";
  out = value == "Y" || value == "y";
  return {};
}

// Reads a whole number from lowest to highest, both included. Signs and spaces are refused, while
// a leading zero is fine: "07" gives 7.
Problem numberInto(const std::string& value, int lowest, int highest, int& out) {
  // The limit of two digits keeps std::stoi from ever throwing, since the digits are tested first
  // and the largest value it can meet is 99. A wider range would need this limit raised.
  const bool digits = !value.empty() && value.size() <= 2 &&
                      std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits || std::stoi(value) < lowest || std::stoi(value) > highest)
    return "'" + value + "' is not a number from " + std::to_string(lowest) + " to " + std::to_string(highest);
  out = std::stoi(value);
  return {};
}

// A text field of the parameter block: up to `length` bytes (control bytes
// written as \xNN in quotes).
Problem blockTextInto(const std::string& value, std::size_t length, std::string& out) {
  // The length is counted in bytes of the value as it arrives here, so an escape has to be decoded
  // before this point to count as one.
  if (value.size() > length) return "'" + value + "' is longer than " + std::to_string(length) + " characters";
  out = value;
  return {};
}

Problem folderProblem(const fs::path& folder) {
  std::error_code error;
  // The error_code form of status does not throw, so a path that cannot be looked up comes back as
  // a problem text. It follows links, so a link to a folder passes as a folder.
  const fs::file_status status = fs::status(folder, error);
  if (!fs::exists(status)) return "the folder " + folder.string() + " does not exist";
  if (!fs::is_directory(status)) return folder.string() + " is not a folder";
  return {};
}

// Checks one entry that is not a drive.X line and stores it in the matching field. The value is
// tested alone here; rules that involve two settings wait until parseSettings has read everything.
// A key added to kKeys also needs a branch here, or it ends as unknown.
Problem apply(Settings& s, std::string_view key, const std::string& value, const Context& context) {
  if (key == "data-drive") return letterInto(value, s.dataDrive);
  if (key == "program-drive") return letterInto(value, s.programDrive);
  if (key == "data-subdirectory") {
    // Neither a dot nor a slash is in the accepted set, so the value stays a single folder name
    // and cannot climb out of the data drive with "..". An empty value passes and means no
    // subdirectory.
    const bool name = std::all_of(value.begin(), value.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) ||
             std::string_view("_-$~!#%&'(){}^@").find(c) != std::string_view::npos;
    });
    if (value.size() > 8 || !name) return "'" + value + "' is not a folder name of up to 8 letters and digits";
    s.subdirectory = value;
    return {};
  }
  if (key == "printer") {
    if (value.empty() || value == "|") return "the printer is empty";
    // A command is kept exactly as written, with its bar, and is not resolved as a path.
    if (value.front() == '|') {
      s.printer = value;
      return {};
    }
    // A relative printer file is taken from the settings file's folder, so print.pdf beside the
    // settings becomes a path in that folder. Only the parent folder has to exist; the file itself
    // may be missing.
    const fs::path path = resolveFolder(value, context.base, context.lookup);
    // A folder that names the company or the report is looked at when a run knows them.
    if (path.parent_path().string().find('{') == std::string::npos)
      if (!folderProblem(path.parent_path()).empty())
        return "the printer's folder " + path.parent_path().string() + " does not exist";
    s.printer = path.string();
    return {};
  }
  if (key == "paper") {
    std::string lower = value;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower != "letter" && lower != "a4") return "'" + value + "' is not Letter or A4";
    // Any mix of capitals is accepted, but just the two spellings "A4" and "Letter" are stored, so
    // later code can compare them exactly.
    s.paper = lower == "a4" ? "A4" : "Letter";
    return {};
  }
  if (key == "printer-device") return blockTextInto(value, 5, s.printerDevice);
  if (key == "pitch") {
    // The pitch stays text, so "08" is kept with its zero, unlike the numbers read by numberInto.
    const bool digits =
        !value.empty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || value.size() > 2) return "'" + value + "' is not a pitch code of one or two digits";
    s.pitch = value;
    return {};
  }
  if (key == "setup") return flagInto(value, s.setup);
  if (key == "setup-string") return blockTextInto(value, 3, s.setupString);
  if (key == "setup-string-12") return blockTextInto(value, 10, s.setupString12);
  if (key == "page-start") return blockTextInto(value, 3, s.pageStart);
  if (key == "normal-colour") return numberInto(value, 0, 31, s.normalColour);
  if (key == "background-colour") return numberInto(value, 0, 7, s.backgroundColour);
  if (key == "highlight-colour") return numberInto(value, 0, 31, s.highlightColour);
  if (key == "error-colour") return numberInto(value, 0, 31, s.errorColour);
  if (key == "title-colour") return numberInto(value, 0, 31, s.titleColour);
  if (key == "cursor-start") return numberInto(value, 0, 31, s.cursorStart);
  if (key == "cursor-stop") return numberInto(value, 0, 31, s.cursorStop);
  if (key == "fixed-disk") return flagInto(value, s.fixedDisk);
  if (key == "clock") {
    // A trial clock is built from the value and thrown away, so the accepted form is the one
    // host::Clock itself takes. Only its HostSetupError is turned into a problem text.
    host::HostSettings check;
    check.now = value;
    try {
      host::Clock clock(check);
    } catch (const host::HostSetupError&) {
      return "'" + value + "' is not a clock of the form YYYY-MM-DD HH:MM:SS";
    }
    s.clock = value;
    return {};
  }
  return "unknown key '" + std::string(key) + "'";
}

}  // namespace

// The span points into a static table, so it stays valid for the whole run.
std::span<const SettingKey> settingKeys() { return kKeys; }

// Compares names letter by letter in capitals, so DATA finds an entry called data. The path
// returned has the spelling on the disk, which matters on file systems that tell the two apart. If
// several entries differ only in case, the first one listed is taken.
std::optional<fs::path> findInFolder(const fs::path& folder, std::string_view name) {
  std::error_code error;
  // A folder that cannot be opened sets the error code and gives an empty iteration, so the result
  // is nullopt.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string found = entry.path().filename().string();
    if (found.size() == name.size() && std::equal(found.begin(), found.end(), name.begin(), [](char a, char b) {
          // The casts to unsigned char are needed because std::toupper is undefined for negative
          // char values.
          return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
        }))
      return entry.path();
  }
  return std::nullopt;
}

// An empty path means that the data drive has no folder, which cannot happen in settings that came
// through parseSettings. A missing subdirectory gives the path as written, so that a caller has a
// name to report.
fs::path Settings::dataFolder() const {
  const auto drive = drives.find(dataDrive);
  if (drive == drives.end()) return {};
  if (subdirectory.empty()) return drive->second;
  return findInFolder(drive->second, subdirectory).value_or(drive->second / subdirectory);
}

fs::path resolveFolder(std::string_view written, const fs::path& base, const Lookup& lookup) {
  if (written == "~" || written.starts_with("~/")) {
    const char* home = lookup("HOME");
    // A lone "~" has one character to drop and "~/data" has two, hence the 2 or 1. A form such as
    // ~name is not special and falls through to the relative case.
    return fs::path(home != nullptr ? home : "") / std::string(written.substr(written.size() > 1 ? 2 : 1));
  }
  const fs::path path{std::string(written)};
  // Normalising removes steps such as "../" by text alone, without looking at the disk.
  return (path.is_absolute() ? path : base / path).lexically_normal();
}

// Parses and checks a whole file. It throws at the first problem found, so the caller gets either
// complete settings or none.
Settings parseSettings(std::string_view text, const fs::path& file, const Lookup& lookup) {
  const std::string where = file.string();
  // Builds the exception and leaves the throw to the caller. A line of 0 means that no line is to
  // blame and leaves the number out.
  const auto fail = [&](int line, const std::string& what) -> SettingsError {
    return SettingsError(line > 0 ? where + ":" + std::to_string(line) + ": " + what : where + ": " + what);
  };
  KeyValueFile document;
  try {
    document = KeyValueFile::parse(text);
  } catch (const KeyValueError& error) {
    throw fail(error.line(), error.what());
  }
  Settings settings;
  settings.file = file;
  const Context context{file.parent_path(), lookup};
  std::map<std::string, int> seen;  // key (a drive's in capitals) -> its line
  for (const KeyValue& entry : document.entries()) {
    const bool driveKey = entry.key.starts_with(kDriveKey);
    const auto letter =
        driveKey ? host::driveLetter(std::string_view(entry.key).substr(kDriveKey.size())) : std::nullopt;
    if (driveKey && !letter) throw fail(entry.line, "'" + entry.key + "' names no drive letter (drive.A to drive.Z)");
    // The drive key is rebuilt from the parsed letter, so drive.b and drive.B count as the same
    // key in the duplicate test.
    const std::string key = driveKey ? std::string(kDriveKey) + *letter : entry.key;
    if (const auto first = seen.find(key); first != seen.end())
      throw fail(entry.line, entry.key + " is set twice (first on line " + std::to_string(first->second) + ")");
    seen[key] = entry.line;
    if (driveKey) {
      // An empty folder has to be caught here, because resolving it would quietly give the
      // settings file's own folder.
      if (entry.value.empty()) throw fail(entry.line, "the folder of drive " + std::string(1, *letter) + " is empty");
      const fs::path folder = resolveFolder(entry.value, context.base, lookup);
      if (Problem problem = folderProblem(folder); !problem.empty()) throw fail(entry.line, problem);
      settings.drives[*letter] = folder;
      continue;
    }
    if (Problem problem = apply(settings, entry.key, entry.value, context); !problem.empty())
      throw fail(entry.line, problem);
  }

  // Line of a key, or 0 when the file does not set it. A default value can take part in a clash,
  // and then the message carries no line number.
  const auto lineOf = [&](const std::string& key) { return seen.contains(key) ? seen[key] : 0; };
  const std::string program(1, settings.programDrive);
  // The tests from here on compare settings with each other. They come after the loop because the
  // file may list its keys in any order, and a later line could still change either side.
  if (settings.drives.contains(settings.programDrive))
    throw fail(lineOf("drive." + program),
               "drive " + program + " is the program drive, whose folder the menu keeps itself");
  if (settings.dataDrive == settings.programDrive)
    throw fail(lineOf("data-drive"), "the data drive cannot be the program drive " + program);
  // Must stay ahead of the subdirectory test, which indexes drives with the data drive and would
  // otherwise add an empty entry.
  if (!settings.drives.contains(settings.dataDrive))
    throw fail(lineOf("data-drive"),
               "no folder for the data drive: add drive." + std::string(1, settings.dataDrive) + " = FOLDER");
  if (!settings.subdirectory.empty() && !findInFolder(settings.drives[settings.dataDrive], settings.subdirectory))
    throw fail(lineOf("data-subdirectory"), "the folder " + settings.subdirectory + " does not exist in " +
                                                settings.drives[settings.dataDrive].string());
  if (settings.printer.empty()) throw fail(0, "no printer: add printer = FILE, FILE.pdf or |command");
  const std::pair<std::string, int> foregrounds[] = {{"normal-colour", settings.normalColour},
                                                     {"highlight-colour", settings.highlightColour},
                                                     {"error-colour", settings.errorColour},
                                                     {"title-colour", settings.titleColour}};
  // The blink range is folded back by the mask: on background 1, colour 17 gives 17 & 15 = 1 and
  // is refused, while 9 stays 9 and passes. When the foreground is only a default, as with
  // background-colour = 7 against the normal text 7, the background's line is blamed.
  for (const auto& [key, colour] : foregrounds)
    if ((colour & 15) == settings.backgroundColour)
      throw fail(lineOf(key) != 0 ? lineOf(key) : lineOf("background-colour"),
                 key + " " + std::to_string(colour) + " is the background colour: its text would not show");
  return settings;
}

Settings readSettings(const fs::path& file, const Lookup& lookup) {
  const std::optional<std::string> text = readFileText(file);
  // No text can mean a missing file or an unreadable one. The two get different messages, since
  // only the first is helped by writing a new file.
  if (!text) {
    std::error_code error;
    if (!fs::exists(file, error))
      throw SettingsError(file.string() + ": no settings file (txmenu --init FOLDER writes one for a data folder)");
    throw SettingsError(file.string() + ": cannot be read");
  }
  return parseSettings(*text, file, lookup);
}

// Tries three places in order and does not look whether the file exists. An empty TX_SETTINGS
// counts as unset, and an XDG_CONFIG_HOME that does not begin with a slash is passed over.
fs::path settingsPath(const Lookup& lookup) {
  if (const char* explicitPath = lookup("TX_SETTINGS"); explicitPath != nullptr && *explicitPath != '\0')
    return explicitPath;
  if (const char* config = lookup("XDG_CONFIG_HOME"); config != nullptr && *config == '/')
    return fs::path(config) / "txmenu" / "settings";
  const char* home = lookup("HOME");
  return fs::path(home != nullptr ? home : "") / ".config" / "txmenu" / "settings";
}

}  // namespace tx::menu
