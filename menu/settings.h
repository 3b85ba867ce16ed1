#pragma once
// The menu program's settings: one plain text file of "key = value" lines
// that says what the parameter block and the environment of a module carry
// (drive folders, the data drive and subdirectory, the program drive, the
// printer and its strings, colours, cursor lines, the fixed-disk flag and
// the clock).
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tx::menu {

using Lookup = std::function<const char*(const char*)>;

struct Settings {
  std::filesystem::path file;                    // where they were read from
  std::map<char, std::filesystem::path> drives;  // drive.X: absolute host folders
  char dataDrive = 'B';
  std::string subdirectory;          // data subdirectory, up to 8 characters; empty: none
  char programDrive = 'C';           // the current drive: the menu's own folder
  std::string printer;               // an absolute file path, a ".pdf" or "|command"; may name {company} and {report}
  std::optional<std::string> paper;  // "Letter" or "A4", for a PDF printer
  std::string printerDevice = "LPT1:";
  std::string pitch = "10";
  bool setup = false;  // the printer set-up flag
  std::string setupString;
  std::string setupString12;
  std::string pageStart = "\x0C";
  int normalColour = 7;
  int backgroundColour = 1;
  int highlightColour = 15;
  int errorColour = 12;
  int titleColour = 14;
  int cursorStart = 6;
  int cursorStop = 7;
  bool fixedDisk = true;
  std::optional<std::string> clock;  // "YYYY-MM-DD HH:MM:SS"

  // The host folder the data files are in: the data drive's folder and the
  // subdirectory.
  std::filesystem::path dataFolder() const;
};

// The one message for a settings file that cannot be used: "FILE:LINE: what
// is wrong" (or "FILE: what is wrong" when no line is to blame).
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One key of the file: its name, the value it has when the file does not
// set it (nullopt: none), and one line on what it holds.
struct SettingKey {
  std::string_view name;
  std::optional<std::string_view> defaultValue;
  std::string_view meaning;
};
// The keys other than drive.X, in the order --init writes them.
std::span<const SettingKey> settingKeys();

// Reads the settings. Folders may be written absolute, from "~/", or
// relative to the settings file's folder. Throws SettingsError.
Settings parseSettings(std::string_view text, const std::filesystem::path& file, const Lookup& lookup);
Settings readSettings(const std::filesystem::path& file, const Lookup& lookup);

// The settings file: TX_SETTINGS, else settings in the txmenu folder of the
// XDG config folder.
std::filesystem::path settingsPath(const Lookup& lookup);

// A folder as the settings file writes it: "~/" for the home folder,
// relative to `base` otherwise.
std::filesystem::path resolveFolder(std::string_view written, const std::filesystem::path& base, const Lookup& lookup);

// The entry of `folder` whose name is `name` in any case, as the modules
// find their files; nullopt when there is none.
std::optional<std::filesystem::path> findInFolder(const std::filesystem::path& folder, std::string_view name);

}  // namespace tx::menu
