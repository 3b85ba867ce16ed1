#include "tests/e2e/case_file.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tx::e2e {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::runtime_error(std::string("bad hex digit '") + c + "'");
}

}  // namespace

std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
    } else if (text[i + 1] == 'x' && i + 3 < text.size()) {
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
      if (c == '\\' && i + 1 < line.size()) {
        word += c;
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '"') {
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

Case readCase(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  Case result{path, {}, {}};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("== ", 0) == 0) {
      std::vector<std::string> words = splitWords(line.substr(3));
      if (words.empty()) throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": empty section");
      Section section{words[0], std::vector<std::string>(words.begin() + 1, words.end()), {}, number};
      if (section.kind == "program") {
        if (section.args.size() != 1) throw std::runtime_error(path.string() + ": program takes one name");
        result.program = section.args[0];
      }
      result.sections.push_back(std::move(section));
    } else if (!result.sections.empty()) {
      result.sections.back().lines.push_back(line);
    }
  }
  if (result.program.empty()) throw std::runtime_error(path.string() + ": no '== program' section");
  return result;
}

}  // namespace tx::e2e
