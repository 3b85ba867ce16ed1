#pragma once
// Everything the host environment tells a module, read once at start.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "host/pdf_paper.h"

namespace tx::host {

// The last second SOURCE_DATE_EPOCH may name: 9999-12-31 23:59:59 UTC.
inline constexpr long long kLastSourceDateEpoch = 253'402'300'799;

struct HostSettings {
  std::map<char, std::filesystem::path> driveRoots;  // TX_DRIVE_<L>; drive C defaults to the working directory
  char currentDrive = 'C';                           // TX_CURRENT_DRIVE
  std::optional<std::string> printer;                // TX_PRINTER: a file path or "|command"
  std::optional<std::string> now;                    // TX_NOW, "YYYY-MM-DD HH:MM:SS"
  std::optional<long long> sourceDateEpoch;          // SOURCE_DATE_EPOCH
  int dosVersion = 5;                                // TX_DOS_VERSION
  std::optional<std::filesystem::path> keyScript;    // TX_KEYS
  std::optional<std::filesystem::path> screenLog;    // TX_SCREEN
  std::optional<std::string> menuCommand;            // TX_MENU
  std::string failpoints;                            // TX_FAIL
  std::optional<std::string> parameterBlock;         // TX_PARAMS
  bool quiet = false;                                // TX_QUIET=1
  bool noColour = false;                             // NO_COLOR
  int escapeDelayMs = 100;                           // ESCDELAY (ms), as ncurses reads it
  std::optional<std::size_t> stringSpace;            // TX_STRING_SPACE (bytes): the reports' list stores
  PdfPaper pdfPaper = PdfPaper::Letter;              // TX_PDF_PAPER: Letter or A4
  // What the menu program set: TX_SET_BY ("TX_DRIVE_B=drive.B ...": the
  // setting or option behind each variable) and its settings file TX_SETTINGS.
  std::map<std::string, std::string, std::less<>> setBy;
  std::optional<std::filesystem::path> menuSettingsFile;
  std::set<std::string, std::less<>> given;  // the variables read that were set (not empty)

  using Lookup = std::function<const char*(const char*)>;
  // Reads the settings through `lookup` (getenv in the programs). Throws
  // HostSetupError for a value that cannot be used.
  static HostSettings read(const Lookup& lookup);

  // The variable behind a set-up problem as a set-up line names it:
  // "TX_DRIVE_B", "TX_DRIVE_B is not set", or, where the menu program set
  // it, "TX_DRIVE_B, from drive.B in /home/me/.config/txmenu/settings".
  std::string nameSetting(std::string_view variable) const;
};

// One environment variable a module reads, for --help.
struct HostVariable {
  std::string_view name;  // "TX_DRIVE_<L>" stands for the 26 drive variables
  std::string_view meaning;
};
// Every variable HostSettings::read looks at, in the order --help lists them.
std::span<const HostVariable> hostVariables();

}  // namespace tx::host
