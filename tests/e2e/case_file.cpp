/*
 * Parses the case format and turns its sections into the bytes a program is expected to write.
 * readSections cuts a file at its `== ` headers, whose words splitWords decodes at once, while
 * body lines keep their escapes until joinLines decodes them. readCase picks the program's name
 * out of the sections, and expectedBytes chooses how a section's body becomes bytes, calling
 * readFixture and fillFixture when the lines come from a shared fixture.
 */
#include "tests/e2e/case_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/e2e/fixture.h"

namespace tx::e2e {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::runtime_error(std::string("bad hex digit '") + c + "'");
}

}  // namespace

// A backslash that starts no known escape stays as text: `\q`, one at the very end, and `\x4` with
// a digit short come out unchanged. A full `\x` with a wrong digit throws from hexValue.
std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
    } else if (text[i + 1] == 'x' && i + 3 < text.size()) {
      // `\x0C` gives 0 * 16 + 12 = 12, a form feed.
      out += static_cast<char>(hexValue(text[i + 2]) * 16 + hexValue(text[i + 3]));
      i += 3;
    } else if (text[i + 1] == '\\' || text[i + 1] == '"') {
      out += text[++i];
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      // Both characters are kept: an escaped quote must not close the word, and unescape decodes
      // the pair once the word is whole.
      if (c == '\\' && i + 1 < line.size()) {
        word += c;
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '"') {
      // An opening quote already counts as a word, so `""` gives an empty one; `a"b c"d` is the
      // single word `ab cd`.
      quoted = inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(unescape(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) throw std::runtime_error("unbalanced quote in: " + line);
  if (inWord) words.push_back(unescape(word));
  return words;
}

std::vector<Section> readSections(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::vector<Section> sections;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Lines ahead of the first header are the description and are dropped. A `==` without a blank
    // after it is a body line.
    if (line.rfind("== ", 0) == 0) {
      std::vector<std::string> words = splitWords(line.substr(3));
      if (words.empty()) throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": empty section");
      sections.push_back({words[0], std::vector<std::string>(words.begin() + 1, words.end()), {}, number});
    } else if (!sections.empty()) {
      sections.back().lines.push_back(line);
    }
  }
  return sections;
}

Case readCase(const std::filesystem::path& path) {
  Case result{path, {}, readSections(path)};
  for (const Section& section : result.sections) {
    if (section.kind != "program") continue;
    if (section.args.size() != 1) throw std::runtime_error(path.string() + ": program takes one name");
    result.program = section.args[0];
  }
  // `== program ""` passes the count check above and is refused here.
  if (result.program.empty()) throw std::runtime_error(path.string() + ": no '== program' section");
  return result;
}

std::vector<std::string> bodyLines(const Section& section) {
  std::vector<std::string> lines = section.lines;
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines, bool raw) {
  std::string out;
  for (const auto& line : lines) out += unescape(line) + (raw ? "" : "\r\n");
  return out;
}

std::string expectedBytes(const Case& c, const Section& section, std::size_t optionsFrom) {
  // The min keeps the start inside args when a section has fewer words than optionsFrom, which
  // then means no options.
  const std::vector<std::string> options(
      section.args.begin() + static_cast<long>(std::min(optionsFrom, section.args.size())), section.args.end());
  if (options.empty()) return joinLines(bodyLines(section), false);
  if (options.size() == 1 && options[0] == "raw") return joinLines(bodyLines(section), true);
  if (options.size() == 1 && options[0] == "empty") return "";
  if (options.size() == 2 && options[0] == "from" && options[1].find('/') == std::string::npos) {
    // The path is made absolute first because a bare `a.case` has no parent to climb from;
    // `/t/cases/a.case` leads to `/t/fixtures`.
    const std::filesystem::path folder = std::filesystem::absolute(c.path).parent_path().parent_path() / "fixtures";
    return joinLines(fillFixture(readFixture(folder / options[1]), bodyLines(section)), false);
  }
  throw std::runtime_error("line " + std::to_string(section.firstLine) +
                           ": expected no option, raw, empty or from FIXTURE after the expectation's target");
}

}  // namespace tx::e2e
