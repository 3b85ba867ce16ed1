#pragma once
// An end-to-end case: one text file that says what to set up (parameter
// block, drives, data sets, files, key script, environment), which program
// to run, and what must come out (screens, tones, files, printer bytes,
// exit status). The format is described in tests/e2e/README.md.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tx::e2e {

struct Section {
  std::string kind;               // "params", "data", "expect", ...
  std::vector<std::string> args;  // the words after the kind
  std::vector<std::string> lines;
  int firstLine = 0;  // line number of the section header
};

struct Case {
  std::filesystem::path path;
  std::string program;
  std::vector<Section> sections;
};

// Throws std::runtime_error naming the line of a malformed case.
Case readCase(const std::filesystem::path& path);

// Splits a line into words; double-quoted parts keep their blanks and may
// hold \xNN escapes, \" and \\.
std::vector<std::string> splitWords(const std::string& line);
// Replaces \xNN, \\ and \" escapes.
std::string unescape(const std::string& text);

}  // namespace tx::e2e
