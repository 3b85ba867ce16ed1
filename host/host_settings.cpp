/*
 * Turns the environment into one HostSettings value at start, and later words a variable for
 * set-up messages. HostSettings::read fetches the variables through a wrapper that also records
 * the non-empty ones in `given`; the settings it fills are then plain data. A value that cannot be
 * used stops the reading with HostSetupError, except ESCDELAY, which falls back to its default.
 * nameSetting works from `given`, `setBy` and `menuSettingsFile`, so its answers mean something
 * only on a value that read has filled.
 */
#include "host/host_settings.h"

#include <charconv>
#include <string_view>

#include "host/drives.h"
#include "host/host_error.h"
#include "host/program_start.h"

namespace tx::host {

namespace {

// Keeps unset and set-but-empty apart: a null pointer gives nullopt, "" gives an empty string.
// Each caller decides what an empty value means.
std::optional<std::string> value(const HostSettings::Lookup& lookup, const char* name) {
  const char* text = lookup(name);
  if (text == nullptr) return std::nullopt;
  return std::string(text);
}

// The limit itself is accepted: 10000 is taken, 10001 leaves the default. It also keeps the later
// cast to int in range.
constexpr long long kMaxEscapeDelayMs = 10000;

// clang-format off
constexpr HostVariable kVariables[] = {
    {"TX_PARAMS",         "the parameter block, when the command line gives none"},
    {"TX_DRIVE_<L>",      "the host folder of DOS drive L (C: the working directory)"},
    {"TX_CURRENT_DRIVE",  "the current drive, of sequence.ldg and TXMENU.EXE (C)"},
    {"TX_PRINTER",        "a file (appended to), a .pdf document or |command args"},
    {"TX_PDF_PAPER",      "the paper of a PDF printout: Letter (default) or A4"},
    {"TX_NOW",            "the clock of printed headings: YYYY-MM-DD HH:MM:SS"},
    {"SOURCE_DATE_EPOCH", "without TX_NOW: the clock, in seconds since 1970 (UTC)"},
    {"TX_DOS_VERSION",    "the DOS major version reported (5); 1: no data subdirectory"},
    {"TX_KEYS",           "a key script: scripted mode, no terminal is touched"},
    {"TX_SCREEN",         "with TX_KEYS: the file the screens are appended to"},
    {"TX_MENU",           "the command started in place of the menu program"},
    {"TX_FAIL",           "failpoints: step=code[*count][@n],..."},
    {"TX_QUIET",          "1: no tones"},
    {"TX_STRING_SPACE",   "bytes of the string store (TX4562) or key space (TXACTIV)"},
    {"NO_COLOR",          "draw without colours"},
    {"ESCDELAY",          "ms the rest of an escape sequence may take (100)"},
    {"TX_SETTINGS",       "the menu program's settings file, named in set-up lines"},
    {"TX_SET_BY",         "from the menu program: the settings behind its variables"},
};
// clang-format on

// "NAME=SOURCE" words separated by blanks; other words are passed over (they
// only name things in messages).
std::map<std::string, std::string, std::less<>> setByWords(std::string_view text) {
  // emplace does not overwrite, so the first of two words for the same variable wins.
  std::map<std::string, std::string, std::less<>> words;
  for (const std::string& word : splitCommand(text)) {
    const std::size_t equals = word.find('=');
    // Both sides of the first '=' must be non-empty: "=x" and "A=" are passed over, while "A=b=c"
    // maps A to "b=c".
    if (equals != 0 && equals != std::string::npos && equals + 1 < word.size())
      words.emplace(word.substr(0, equals), word.substr(equals + 1));
  }
  return words;
}

// The whole text must be the number: "12x", " 12", "+12" and a value too large for long long are
// refused. "-3" passes, so callers check the range themselves.
long long integerSetting(const char* name, const std::string& text) {
  long long number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size())
    throw HostSetupError(std::string(name) + " must be a whole number, not '" + text + "'");
  return number;
}

}  // namespace

std::span<const HostVariable> hostVariables() { return kVariables; }

HostSettings HostSettings::read(const Lookup& environment) {
  HostSettings settings;
  // An empty value is returned to the caller but not recorded, so nameSetting reports such a
  // variable as not set. The name is copied into the set, which matters for the drive names, built
  // in a string that lives for one loop pass.
  const Lookup lookup = [&](const char* name) {
    const char* text = environment(name);
    if (text != nullptr && *text != '\0') settings.given.emplace(name);
    return text;
  };
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string name = driveVariable(letter);
    if (auto dir = value(lookup, name.c_str()); dir && !dir->empty()) settings.driveRoots[letter] = *dir;
  }
  // Comes after the loop so that a TX_DRIVE_C that was given wins. The default is not entered in
  // `given`.
  if (!settings.driveRoots.contains('C')) settings.driveRoots['C'] = std::filesystem::current_path();

  if (auto drive = value(lookup, "TX_CURRENT_DRIVE"); drive && !drive->empty()) {
    const std::optional<char> letter = driveLetter(*drive);
    if (!letter) throw HostSetupError("TX_CURRENT_DRIVE must name a drive letter, not '" + *drive + "'");
    settings.currentDrive = *letter;
  }

  settings.printer = value(lookup, "TX_PRINTER");
  // An empty TX_PRINTER becomes nullopt, so a printer that is present has text in it.
  if (settings.printer && settings.printer->empty()) settings.printer.reset();
  // Kept as raw text, its form not checked here; unlike the printer, an empty value stays an empty
  // string.
  settings.now = value(lookup, "TX_NOW");
  if (auto epoch = value(lookup, "SOURCE_DATE_EPOCH"); epoch && !epoch->empty()) {
    settings.sourceDateEpoch = integerSetting("SOURCE_DATE_EPOCH", *epoch);
    // Both ends are allowed: 0 and 253402300799 pass, -1 and 253402300800 do not.
    if (*settings.sourceDateEpoch < 0 || *settings.sourceDateEpoch > kLastSourceDateEpoch)
      throw HostSetupError("SOURCE_DATE_EPOCH must lie between 0 and " + std::to_string(kLastSourceDateEpoch) +
                           " (the end of 9999)");
  }
  if (auto version = value(lookup, "TX_DOS_VERSION"); version && !version->empty()) {
    long long major = integerSetting("TX_DOS_VERSION", *version);
    // The range is checked on the long long, before the cast to int could cut the number. 1 is
    // stored as it stands; Host::dosMajorVersion turns it into 0.
    if (major < 1 || major > 99) throw HostSetupError("TX_DOS_VERSION must lie between 1 and 99");
    settings.dosVersion = static_cast<int>(major);
  }
  if (auto keys = value(lookup, "TX_KEYS"); keys && !keys->empty()) settings.keyScript = *keys;
  if (auto screen = value(lookup, "TX_SCREEN"); screen && !screen->empty()) settings.screenLog = *screen;
  settings.menuCommand = value(lookup, "TX_MENU");
  // An empty or all-spaces command counts as none, and Host::startMenu then starts the program at
  // its `hostPath`. It also reads words[0] of a command, so there has to be a word.
  if (settings.menuCommand && settings.menuCommand->find_first_not_of(' ') == std::string::npos)
    settings.menuCommand.reset();
  // Unset and empty come to the same here; the list is parsed, and a bad one refused, in
  // Host::open.
  settings.failpoints = value(lookup, "TX_FAIL").value_or("");
  // Set-but-empty stays distinct from unset: an empty block is still a block that was given.
  settings.parameterBlock = value(lookup, "TX_PARAMS");
  // An empty value is an error here, where the other settings take it as unset. The number is read
  // as unsigned, so "-1" fails like "4k" does.
  if (auto space = value(lookup, "TX_STRING_SPACE")) {
    // Digits only: no sign, no blank, no unit.
    std::size_t bytes = 0;
    const auto [end, error] = std::from_chars(space->data(), space->data() + space->size(), bytes);
    if (space->empty() || error != std::errc{} || end != space->data() + space->size())
      throw HostSetupError("TX_STRING_SPACE: '" + *space + "' is not a size in bytes");
    settings.stringSpace = bytes;
  }
  if (auto paper = value(lookup, "TX_PDF_PAPER"); paper && !paper->empty()) {
    const auto named = pdfPaperNamed(*paper);
    if (!named) throw HostSetupError("TX_PDF_PAPER must be Letter or A4, not '" + *paper + "'");
    settings.pdfPaper = *named;
  }
  settings.setBy = setByWords(value(lookup, "TX_SET_BY").value_or(""));
  if (auto file = value(lookup, "TX_SETTINGS"); file && !file->empty()) settings.menuSettingsFile = *file;
  // Exactly "1" turns the tones off; "0", "yes" or "01" leave them on.
  settings.quiet = value(lookup, "TX_QUIET").value_or("") == "1";
  settings.noColour = value(lookup, "NO_COLOR").has_value() && !value(lookup, "NO_COLOR")->empty();
  // Other programs read ESCDELAY too: a value that is no delay here is
  // passed over rather than refused.
  if (auto delay = value(lookup, "ESCDELAY")) {
    // "50" is taken; "50ms", "-5" and "20000" each fail one part of the test and leave
    // escapeDelayMs at 100.
    long long ms = -1;
    const auto [end, error] = std::from_chars(delay->data(), delay->data() + delay->size(), ms);
    if (error == std::errc{} && end == delay->data() + delay->size() && ms >= 0 && ms <= kMaxEscapeDelayMs)
      settings.escapeDelayMs = static_cast<int>(ms);
  }
  return settings;
}

std::string HostSettings::nameSetting(std::string_view variable) const {
  std::string named(variable);
  // Tested before `setBy`, so a variable that is missing or empty is reported as not set even if
  // TX_SET_BY names a source for it.
  if (!given.contains(variable)) return named + " is not set";
  const auto source = setBy.find(variable);
  if (source == setBy.end()) return named;
  // A source that starts with "--" is a command-line option of txmenu; other sources are entries
  // of its settings file, named by a general phrase when TX_SETTINGS gave no path.
  if (source->second.starts_with("--")) return named + ", from txmenu's " + source->second;
  return named + ", from " + source->second + " in " +
         (menuSettingsFile ? menuSettingsFile->string() : std::string("the menu program's settings"));
}

}  // namespace tx::host
