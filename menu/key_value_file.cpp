/*
 * Reads, edits and writes text of key = value lines while keeping comments, blank lines and order.
 * lines_ is the master copy, and entries_ is rebuilt from it by reparse after each change, so an
 * entry's line number, counted from 1, points at its line. Edits are therefore made to lines_ and
 * never to entries_ alone. formatValue writes a value in the form parseLine and unquote read back,
 * with quotes and escapes only where they are needed.
 */
#include "menu/key_value_file.h"

#include <algorithm>
#include <cstdio>

namespace tx::menu {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text of a quoted value, its escapes replaced.
std::string unquote(std::string_view value, int line) {
  std::string out;
  // Starts past the opening quote, which the caller has already seen.
  std::size_t i = 1;
  for (; i < value.size() && value[i] != '"'; ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    if (i + 1 >= value.size()) break;
    const char next = value[++i];
    if (next == '\\' || next == '"') {
      // An escaped quote is taken here, so it does not end the value as a bare one does.
      out += next;
    } else if (next == 'x' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 && hexDigit(value[i + 2]) >= 0) {
      // Two hex digits make one byte: \x41 gives 4 * 16 + 1 = 65, the letter A.
      out += static_cast<char>(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2]));
      i += 2;
    } else {
      throw KeyValueError(line, "unknown escape \\" + std::string(1, next) + " (\\xNN, \\\\ and \\\" are known)");
    }
  }
  if (i >= value.size()) throw KeyValueError(line, "the value's closing double quote is missing");
  if (i + 1 != value.size()) throw KeyValueError(line, "text after the value's closing double quote");
  return out;
}

// The entry of one line, or nothing for a blank or comment line.
bool parseLine(std::string_view text, int line, KeyValue& entry) {
  const std::string_view content = trim(text);
  // A # starts a comment only as the first character that is not blank; later in a line it is part
  // of the key or value.
  if (content.empty() || content.front() == '#') return false;
  // The first equals sign divides the line, so a value may contain more of them: "a = b=c" gives
  // "b=c".
  const std::size_t equals = content.find('=');
  if (equals == std::string_view::npos) throw KeyValueError(line, "expected key = value");
  entry.key = std::string(trim(content.substr(0, equals)));
  if (entry.key.empty()) throw KeyValueError(line, "a value without a key");
  const std::string_view value = trim(content.substr(equals + 1));
  entry.value = !value.empty() && value.front() == '"' ? unquote(value, line) : std::string(value);
  entry.line = line;
  return true;
}

}  // namespace

KeyValueFile KeyValueFile::parse(std::string_view text) {
  KeyValueFile file;
  std::size_t start = 0;
  // A last line without a newline still counts, and a newline at the very end adds no empty line.
  // A carriage return before the newline is dropped, so text() gives such lines back with a plain
  // newline.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    file.lines_.emplace_back(line);
    start = end + 1;
  }
  file.reparse();
  return file;
}

void KeyValueFile::reparse() {
  entries_.clear();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    KeyValue entry;
    if (parseLine(lines_[i], static_cast<int>(i + 1), entry)) entries_.push_back(std::move(entry));
  }
}

const std::string* KeyValueFile::find(std::string_view key) const {
  // Searched from the end, so the last of several entries with the same key wins. The pointer is
  // good only until the next change, which rebuilds the entries.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->key == key) return &it->value;
  return nullptr;
}

void KeyValueFile::set(std::string_view key, std::string_view value, bool escapeHighBytes) {
  const std::string formatted = formatValue(value, escapeHighBytes);
  std::string line = std::string(key) + (formatted.empty() ? " =" : " = " + formatted);
  // Replaces the last entry with this key, the one find() returns; earlier duplicates stay. A new
  // key goes at the end.
  const auto last = std::find_if(entries_.rbegin(), entries_.rend(), [&](const KeyValue& e) { return e.key == key; });
  if (last == entries_.rend()) lines_.push_back(std::move(line));
  else lines_[static_cast<std::size_t>(last->line - 1)] = std::move(line);
  reparse();
}

void KeyValueFile::remove(std::string_view key) {
  std::vector<std::string> kept;
  std::size_t next = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Entries are in line order, so one index walks them beside the lines. It moves on only at a
    // line that holds an entry, whether that line is kept or not, and so every duplicate of the
    // key is removed.
    const bool entryLine = next < entries_.size() && static_cast<std::size_t>(entries_[next].line) == i + 1;
    if (entryLine && entries_[next++].key == key) continue;
    kept.push_back(lines_[i]);
  }
  lines_ = std::move(kept);
  reparse();
}

void KeyValueFile::addLine(std::string line) {
  // The line is parsed like the others, so it may be a comment, but one without an equals sign
  // makes reparse throw.
  lines_.push_back(std::move(line));
  reparse();
}

std::string KeyValueFile::text() const {
  std::string out;
  for (const std::string& line : lines_) out += line + '\n';
  return out;
}

std::string formatValue(std::string_view value, bool escapeHighBytes) {
  const auto needsEscape = [&](unsigned char c) { return c < 32 || c == 127 || (escapeHighBytes && c > 127); };
  // Quotes are used when plain text would be read back differently: blanks at either end would be
  // trimmed and a leading quote would open a quoted value. A quote further in needs none, so a"b
  // stays as it is.
  const bool quote =
      !value.empty() &&
      (value.front() == ' ' || value.back() == ' ' || value.front() == '"' ||
       value.find('\\') != std::string_view::npos ||
       std::any_of(value.begin(), value.end(), [&](char c) { return needsEscape(static_cast<unsigned char>(c)); }));
  if (!quote) return std::string(value);
  std::string out = "\"";
  for (const char c : value) {
    // Made unsigned first, as a char may be signed and a high byte would then be negative and
    // print as more than two hex digits.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (needsEscape(byte)) {
      // Holds the backslash, the x, two digits and the closing zero; a tab becomes \x09.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::optional<std::string> unescapeValue(std::string_view typed) {
  try {
    // Joined piece by piece: GCC 12 at -O3 sees an overlap in joined temporaries.
    std::string quoted(1, '"');
    quoted += typed;
    quoted += '"';
    return unquote(quoted, 0);
  } catch (const KeyValueError&) {
    return std::nullopt;
  }
}

std::string escapeValue(std::string_view value) {
  const std::string line = formatValue(value);
  // Takes off the outer quotes only when formatValue added them. The value a\b is formatted as
  // "a\\b" and returned as a\\b, while plain text comes back unchanged.
  return line.size() >= 2 && line.front() == '"' && line != std::string(value) ? line.substr(1, line.size() - 2) : line;
}

}  // namespace tx::menu
