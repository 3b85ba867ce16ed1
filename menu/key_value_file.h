#pragma once
// The plain text files of the menu program (its settings, the answers it
// remembers, the note of a run it started): "key = value" lines, blank
// lines and comment lines that start with "#". A value stands as written,
// blanks at either end left out; a value in double quotes keeps its blanks
// and may hold \xNN (any byte), \\ and \". Edits keep every other line as
// it was, comments included.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tx::menu {

// A line that is not "key = value"; `line` is 1-based.
class KeyValueError : public std::runtime_error {
 public:
  KeyValueError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

struct KeyValue {
  std::string key;
  std::string value;
  int line = 0;  // 1-based
};

class KeyValueFile {
 public:
  KeyValueFile() = default;
  // Throws KeyValueError for the first line that is not understood.
  static KeyValueFile parse(std::string_view text);

  // Every key = value line, in file order.
  const std::vector<KeyValue>& entries() const { return entries_; }
  // The value of the last line of `key`, or nullptr.
  const std::string* find(std::string_view key) const;

  // Sets the value of the last line of `key`, or adds a line at the end
  // (formatValue with `escapeHighBytes`).
  void set(std::string_view key, std::string_view value, bool escapeHighBytes = false);
  // Removes every line of `key`.
  void remove(std::string_view key);
  // Adds a line as it stands (a comment, a blank line).
  void addLine(std::string line);

  // The whole file, each line ending in a line feed.
  std::string text() const;

 private:
  std::vector<std::string> lines_;
  std::vector<KeyValue> entries_;
  void reparse();
};

// The text of a value as typed with escapes (\xNN, \\, \"), or nullopt
// for an escape that is not one; and the other way round.
std::optional<std::string> unescapeValue(std::string_view typed);
std::string escapeValue(std::string_view value);

// A value as a line holds it: in quotes, with escapes, when it has blanks
// at either end, control codes, a backslash or a leading quote; bytes above
// 127 are escaped too when `escapeHighBytes` (text that is not UTF-8).
std::string formatValue(std::string_view value, bool escapeHighBytes = false);

}  // namespace tx::menu
