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

// The sections of a file in the case format (a description, then lines
// `== kind args` each starting a section). Throws std::runtime_error naming
// the line of an empty section header.
std::vector<Section> readSections(const std::filesystem::path& path);

// Throws std::runtime_error naming the line of a malformed case.
Case readCase(const std::filesystem::path& path);

// Splits a line into words; double-quoted parts keep their blanks and may
// hold \xNN escapes, \" and \\.
std::vector<std::string> splitWords(const std::string& line);
// Replaces \xNN, \\ and \" escapes.
std::string unescape(const std::string& text);

// A section's lines without the blank lines that end it.
std::vector<std::string> bodyLines(const Section& section);
// The lines unescaped, each ended by CR LF (`raw`: joined as they are).
std::string joinLines(const std::vector<std::string>& lines, bool raw);

// The bytes an `expect file` or `expect printer` section describes. Its
// options are the words from `optionsFrom` on: none (the lines, each ended
// by CR LF), `raw` (no line ends), `empty`, or `from FIXTURE` (the fixture
// of that name in the fixtures folder beside the case's folder, with the
// section's lines filling its slots). Throws std::runtime_error for an
// option it does not know.
std::string expectedBytes(const Case& c, const Section& section, std::size_t optionsFrom);

}  // namespace tx::e2e
