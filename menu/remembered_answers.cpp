/*
 * Saves one set of answers per data folder as a key-value text file and loads it back. Both
 * directions go through answersFile for the file name and build the same key strings, so a key
 * changed on one side must change on the other. Loading starts from the struct defaults and
 * overwrites what the file holds, which lets a missing or partial file still give usable answers.
 */
#include "menu/remembered_answers.h"

#include <cstdint>
#include <cstdio>

#include "menu/file_text.h"
#include "menu/key_value_file.h"
#include "menu/module_run.h"

namespace tx::menu {

namespace fs = std::filesystem;

namespace {

// One file per data folder: its name and a hash of its whole path.
fs::path answersFile(const fs::path& stateFolder, const fs::path& dataFolder) {
  // The path is made absolute and normalized first, so that "data" and "./data" from the same
  // working directory lead to the same file.
  const std::string path = fs::absolute(dataFolder).lexically_normal().string();
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const unsigned char c : path) hash = (hash ^ c) * 1099511628211ull;
  // Sixteen hex digits and the terminating null; the hash keeps apart two folders that share a
  // last name, such as /a/books and /b/books.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return stateFolder / "answers" / (companyName(dataFolder) + "-" + hex);
}

void keepCriteria(KeyValueFile& out, const std::string& prefix,
                  const std::array<CriterionAnswer, kMaxCriteria>& criteria) {
  for (std::size_t k = 0; k < criteria.size(); ++k) {
    // An unset slot writes no keys, and the key carries the slot number, so a criterion set only
    // in the third slot is kept as "form.criterion3" and returns to the third slot.
    if (criteria[k].kind == nullptr) continue;
    const std::string key = prefix + ".criterion" + std::to_string(k + 1);
    out.set(key + ".kind", criteria[k].kind->option);
    out.set(key + ".from", criteria[k].lower, true);
    out.set(key + ".to", criteria[k].upper, true);
  }
}

// A key that is absent leaves out as it was, so the tax year stays "86" when the file has no
// "form.year".
void recallText(const KeyValueFile& in, const std::string& key, std::string& out) {
  if (const std::string* value = in.find(key)) out = *value;
}

void recallCriteria(const KeyValueFile& in, const std::string& prefix,
                    std::array<CriterionAnswer, kMaxCriteria>& criteria) {
  for (std::size_t k = 0; k < criteria.size(); ++k) {
    const std::string key = prefix + ".criterion" + std::to_string(k + 1);
    const std::string* kind = in.find(key + ".kind");
    if (kind == nullptr) continue;
    // The file holds the option name because a pointer means nothing to a later process; the kind
    // is looked up again here.
    criteria[k].kind = findCriterionKind(*kind);
    recallText(in, key + ".from", criteria[k].lower);
    recallText(in, key + ".to", criteria[k].upper);
  }
}

}  // namespace

RememberedAnswers recallAnswers(const fs::path& stateFolder, const fs::path& dataFolder) {
  RememberedAnswers answers;
  const std::optional<std::string> text = readFileText(answersFile(stateFolder, dataFolder));
  if (!text) return answers;
  try {
    const KeyValueFile in = KeyValueFile::parse(*text);
    FormAnswers& form = answers.form;
    recallText(in, "form.year", form.taxYear);
    recallText(in, "form.code", form.reportCode);
    recallText(in, "form.business", form.business);
    recallText(in, "form.id", form.identifyingNumber);
    recallText(in, "form.line7", form.line7);
    recallText(in, "form.line8", form.line8);
    recallCriteria(in, "form", form.criteria);
    recallText(in, "export.code", answers.exportRun.reportCode);
    recallText(in, "export.drive", answers.exportRun.exportDrive);
    recallCriteria(in, "export", answers.exportRun.criteria);
  } catch (const KeyValueError&) {
    // Text that does not parse gives fresh defaults, the same result as having no file.
    return RememberedAnswers{};
  }
  return answers;
}

void keepAnswers(const fs::path& stateFolder, const fs::path& dataFolder, const RememberedAnswers& answers) {
  KeyValueFile out;
  out.addLine("# txmenu: the answers of the last runs for " + fs::absolute(dataFolder).lexically_normal().string());
  const FormAnswers& form = answers.form;
  out.set("form.year", form.taxYear);
  out.set("form.code", form.reportCode);
  out.set("form.business", form.business, true);
  out.set("form.id", form.identifyingNumber, true);
  out.set("form.line7", form.line7);
  out.set("form.line8", form.line8);
  keepCriteria(out, "form", form.criteria);
  out.set("export.code", answers.exportRun.reportCode);
  out.set("export.drive", answers.exportRun.exportDrive);
  keepCriteria(out, "export", answers.exportRun.criteria);
  const fs::path file = answersFile(stateFolder, dataFolder);
  std::error_code error;
  // The error code form does not throw; if the folder cannot be made, the write below fails and
  // its RunError is dropped.
  fs::create_directories(file.parent_path(), error);
  try {
    writeFileAtomically(file, out.text());
  } catch (const RunError&) {}
}

}  // namespace tx::menu
