#include "host/host_settings.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "host/host_error.h"

namespace tx::host {

namespace {

std::optional<std::string> value(const HostSettings::Lookup& lookup, const char* name) {
  const char* text = lookup(name);
  if (text == nullptr) return std::nullopt;
  return std::string(text);
}

constexpr long long kMaxEscapeDelayMs = 10000;

long long integerSetting(const char* name, const std::string& text) {
  long long number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size())
    throw HostSetupError(std::string(name) + " must be a whole number, not '" + text + "'");
  return number;
}

}  // namespace

HostSettings HostSettings::read(const Lookup& lookup) {
  HostSettings settings;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string name = std::string("TX_DRIVE_") + letter;
    if (auto dir = value(lookup, name.c_str()); dir && !dir->empty()) settings.driveRoots[letter] = *dir;
  }
  if (!settings.driveRoots.contains('C')) settings.driveRoots['C'] = std::filesystem::current_path();

  if (auto drive = value(lookup, "TX_CURRENT_DRIVE"); drive && !drive->empty()) {
    std::string_view letters = *drive;
    if (letters.size() == 2 && letters[1] == ':') letters.remove_suffix(1);
    if (letters.size() != 1 || !std::isalpha(static_cast<unsigned char>(letters[0])))
      throw HostSetupError("TX_CURRENT_DRIVE must name a drive letter, not '" + *drive + "'");
    settings.currentDrive = static_cast<char>(std::toupper(static_cast<unsigned char>(letters[0])));
  }

  settings.printer = value(lookup, "TX_PRINTER");
  if (settings.printer && settings.printer->empty()) settings.printer.reset();
  settings.now = value(lookup, "TX_NOW");
  if (auto epoch = value(lookup, "SOURCE_DATE_EPOCH"); epoch && !epoch->empty()) {
    settings.sourceDateEpoch = integerSetting("SOURCE_DATE_EPOCH", *epoch);
    if (*settings.sourceDateEpoch < 0 || *settings.sourceDateEpoch > kLastSourceDateEpoch)
      throw HostSetupError("SOURCE_DATE_EPOCH must lie between 0 and " + std::to_string(kLastSourceDateEpoch) +
                           " (the end of 9999)");
  }
  if (auto version = value(lookup, "TX_DOS_VERSION"); version && !version->empty()) {
    long long major = integerSetting("TX_DOS_VERSION", *version);
    if (major < 1 || major > 99) throw HostSetupError("TX_DOS_VERSION must lie between 1 and 99");
    settings.dosVersion = static_cast<int>(major);
  }
  if (auto keys = value(lookup, "TX_KEYS"); keys && !keys->empty()) settings.keyScript = *keys;
  if (auto screen = value(lookup, "TX_SCREEN"); screen && !screen->empty()) settings.screenLog = *screen;
  settings.menuCommand = value(lookup, "TX_MENU");
  if (settings.menuCommand && settings.menuCommand->find_first_not_of(' ') == std::string::npos)
    settings.menuCommand.reset();
  settings.failpoints = value(lookup, "TX_FAIL").value_or("");
  settings.parameterBlock = value(lookup, "TX_PARAMS");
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
  settings.quiet = value(lookup, "TX_QUIET").value_or("") == "1";
  settings.noColour = value(lookup, "NO_COLOR").has_value() && !value(lookup, "NO_COLOR")->empty();
  // Other programs read ESCDELAY too: a value that is no delay here is
  // passed over rather than refused.
  if (auto delay = value(lookup, "ESCDELAY")) {
    long long ms = -1;
    const auto [end, error] = std::from_chars(delay->data(), delay->data() + delay->size(), ms);
    if (error == std::errc{} && end == delay->data() + delay->size() && ms >= 0 && ms <= kMaxEscapeDelayMs)
      settings.escapeDelayMs = static_cast<int>(ms);
  }
  return settings;
}

}  // namespace tx::host
