/*
 * Shows the settings file as a form and writes the changed values back into it. A table gives each
 * field its place and key; editSettings fills the fields from the parsed file, and every check
 * rebuilds the whole file text with the typed values and runs it through parseSettings, so the
 * form has no rules of its own for the values. The caller's settings are replaced only after the
 * file has been written.
 */
#include "menu/settings_screen.h"

#include "host/console.h"
#include "menu/answer_screen.h"
#include "menu/file_text.h"
#include "menu/key_value_file.h"
#include "menu/menu_screens.h"
#include "menu/module_run.h"

namespace tx::menu {

namespace fs = std::filesystem;

namespace {

// One row of the form's table. The keys data-drive and program-drive have no row, so they change
// only by editing the file.
struct SettingField {
  int row;
  int column;
  int width;
  std::string_view key;  // "drive." stands for the data drive's folder
  bool escaped;          // shown and typed with \xNN escapes
  std::string_view description;
};

// The letter is missing because the table is fixed while the data drive comes from the settings;
// keyOf adds it.
constexpr std::string_view kDataFolderKey = "drive.";

// clang-format off
constexpr SettingField kFields[] = {
    {5,  26, 52, kDataFolderKey,      false, "The folder of the data files (the data drive's folder)"},
    {6,  26, 8,  "data-subdirectory", false, "A folder of the data drive holding the data files; blank for none"},
    {7,  26, 52, "printer",           false, "A file (appended to), a .pdf, or |command; {company} and {report} name the run"},
    {8,  26, 6,  "paper",             false, "The paper of a PDF printer: Letter or A4; blank for the printer's own"},
    {9,  26, 12, "page-start",        true,  "Printed as a line before each page of Form 4562; \\x0C is a form feed"},
    {10, 26, 5,  "printer-device",    false, "The printer device name of the parameter block, such as LPT1:"},
    {10, 58, 2,  "pitch",             false, "The printer pitch code; 12 sends the pitch-12 set-up string"},
    {11, 26, 1,  "setup",             false, "Y sends a set-up string when the printer opens"},
    {11, 58, 12, "setup-string",      true,  "The set-up string (3 characters) for a pitch other than 12"},
    {12, 26, 40, "setup-string-12",   true,  "The set-up string (10 characters) for pitch 12; \\x1B is Esc"},
    {13, 26, 2,  "normal-colour",     false, "Normal text, 0-15 (16-31 blink)"},
    {13, 30, 2,  "background-colour", false, "The background, 0-7"},
    {13, 34, 2,  "highlight-colour",  false, "Prompts and key names, 0-15 (16-31 blink)"},
    {13, 38, 2,  "error-colour",      false, "The first line of an error message, 0-15 (16-31 blink)"},
    {13, 42, 2,  "title-colour",      false, "Spaced titles, 0-15 (16-31 blink)"},
    {14, 26, 2,  "cursor-start",      false, "The cursor's first scan line"},
    {14, 30, 2,  "cursor-stop",       false, "The cursor's last scan line"},
    {14, 58, 1,  "fixed-disk",        false, "Y fixed disk, N diskettes only"},
    {15, 26, 19, "clock",             false, "A fixed clock for printed headings, YYYY-MM-DD HH:MM:SS; blank for none"},
};
// Row and text of the left-hand labels. A row may serve several fields: the five colours share row
// 13, and the two cursor lines share row 14.
constexpr std::pair<int, std::string_view> kLabels[] = {
    {5, "Data folder"},   {6, "Subdirectory"}, {7, "Printer"},        {8, "Paper"},  {9, "Page-start string"},
    {10, "Printer device"}, {11, "Printer set-up"}, {12, "Pitch-12 set-up"}, {13, "Colours"}, {14, "Cursor lines"},
    {15, "Clock"},
};
constexpr std::pair<int, std::string_view> kSideLabels[] = {{10, "Pitch"}, {11, "Set-up string"}, {14, "Fixed disk"}};
// clang-format on

std::string keyOf(const SettingField& field, const Settings& settings) {
  // With data drive B the first field edits the key drive.B. The letter cannot change while the
  // form is up, so the key stays the same from filling to saving.
  return field.key == kDataFolderKey ? std::string(kDataFolderKey) + settings.dataDrive : std::string(field.key);
}

// "FILE:LINE: what" without the place: the screen says what.
std::string withoutPlace(const std::string& message, const fs::path& file) {
  // The file name is cut off first because it might itself contain a colon and a space. What is
  // left of "FILE:12: what" is ":12: what", and the text after the first ": " is the message;
  // without a line number, ": what" gives the same.
  std::string text = message.starts_with(file.string()) ? message.substr(file.string().size()) : message;
  const std::size_t colon = text.find(": ");
  return colon != std::string::npos ? text.substr(colon + 2) : text;
}

}  // namespace

bool editSettings(Module& module, Settings& settings, const Lookup& lookup) {
  KeyValueFile document;
  try {
    // A file that gives no text is treated as an empty one, so the form then opens with the
    // defaults.
    document = KeyValueFile::parse(readFileText(settings.file).value_or(""));
  } catch (const KeyValueError&) {
    return false;  // the file changed under the menu: it is read again at its next start
  }
  showMenuScreen(module, "S E T T I N G S", settings.file.string());
  for (const auto& [row, text] : kLabels) {
    module.useNormalColour();
    // The label takes columns 5 to 24, one short of the gap before the fields in column 26. The
    // side labels below run from 40 to 56 in the same way, with their fields in 58.
    module.console().printAt(row, 5, dotted(text, 20));
  }
  for (const auto& [row, text] : kSideLabels) module.console().printAt(row, 40, dotted(text, 17));

  // What each field shows: the file's value, or the default. A value longer
  // than its field shows blank and stays as it is unless something is typed.
  std::vector<std::string> values;
  // The lists values, tooLong, shown and fields all run in the order of kFields, so one index
  // means the same setting in each.
  std::vector<bool> tooLong;
  for (const SettingField& field : kFields) {
    const std::string key = keyOf(field, settings);
    std::string value;
    if (const std::string* set = document.find(key)) value = *set;
    else
      for (const SettingKey& known : settingKeys())
        if (known.name == key && known.defaultValue) value = std::string(*known.defaultValue);
    if (field.escaped) value = escapeValue(value);
    tooLong.push_back(value.size() > static_cast<std::size_t>(field.width));
    values.push_back(tooLong.back() ? std::string() : value);
  }
  // A copy of the starting texts, against which withValues tells what has been changed.
  const std::vector<std::string> shown = values;

  // The file with the screen's values, or why it cannot be.
  const auto withValues = [&](KeyValueFile& out) -> std::optional<std::string> {
    out = document;
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
      // An unchanged field is left out of the rewrite. This keeps defaults from being written into
      // the file and protects a value too long to be shown.
      if (values[i] == shown[i]) continue;
      const std::string key = keyOf(kFields[i], settings);
      std::string value = values[i];
      if (kFields[i].escaped) {
        const auto bytes = unescapeValue(value);
        if (!bytes) return "an escape is \\xNN (two hex digits), \\\\ or \\\"";
        value = *bytes;
      }
      // These two settings have no empty form, since parseSettings refuses a blank paper or clock;
      // blanking the field therefore takes the line out. Other keys are set to the empty value.
      if (value.empty() && (key == "paper" || key == "clock")) out.remove(key);
      else out.set(key, value);
    }
    try {
      // Only the exception matters here; the parsed settings are dropped. Because the whole file
      // is parsed, a clash between two settings is found too, such as a text colour equal to the
      // background.
      parseSettings(out.text(), settings.file, lookup);
    } catch (const SettingsError& error) {
      return withoutPlace(error.what(), settings.file);
    }
    return std::nullopt;
  };

  std::vector<AnswerField> fields;
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    const SettingField& setting = kFields[i];
    AnswerField field;
    field.place = {setting.row, setting.column, setting.width, FieldCharacters::Text};
    // The pointer stays good because values is complete by now; adding to it after this loop
    // starts could move the strings.
    field.text = &values[i];
    // Captures only withValues, which outlives the questions. Using the loop's own variables here
    // would leave references to things already gone.
    field.check = [&]() -> std::optional<std::string> {
      KeyValueFile out;
      return withValues(out);
    };
    const std::string description = tooLong[i] ? "Longer than the field: what is typed replaces it, blank keeps it"
                                               : std::string(setting.description);
    field.description = [description] { return description; };
    fields.push_back(std::move(field));
  }
  // The settings belong to no company, so an empty one is passed.
  const CompanyInfo none;
  if (!askAnswers(module, fields, "SAVE THE SETTINGS (Y/N) ?", none)) return false;
  KeyValueFile out;
  // A returned text means a problem. The call is also needed to build the final document, since
  // each check threw its own away.
  if (withValues(out)) return false;  // every field was checked as it was left
  // The write comes first, so if it fails the caller keeps the old settings. Parsing again can
  // still fail, for example when a folder has vanished since the check, and that is shown in the
  // same way.
  try {
    writeFileAtomically(settings.file, out.text());
    settings = parseSettings(out.text(), settings.file, lookup);
  } catch (const std::exception& error) {
    refuse(module, error.what());
    waitToReturn(module);
    return false;
  }
  return true;
}

}  // namespace tx::menu
