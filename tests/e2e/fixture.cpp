/*
 * Reads shared printouts and puts a case's own lines into their slots. marginLine splits a line
 * for both directions: readFixture groups the results into ordered parts, and fillFixture collects
 * a case's fills by slot name, then walks the parts and takes either the fill or the default. The
 * text stays escaped throughout, so the caller decodes it afterwards.
 */
#include "tests/e2e/fixture.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include "tests/e2e/case_file.h"

namespace tx::e2e {

namespace {

struct MarginLine {
  std::string name;                 // empty: no name in the margin
  std::optional<std::string> text;  // none: a bare name, without '|'
};

// A line in the margin form, or nullopt for a blank one.
std::optional<MarginLine> marginLine(const std::string& line) {
  // Only the first bar divides, so `rows|1 | 9` has the text `1 | 9`, bars and blanks untouched.
  const std::size_t bar = line.find('|');
  std::string margin = line.substr(0, bar);
  margin.erase(0, margin.find_first_not_of(' '));
  // For a margin of blanks alone, npos + 1 wraps to 0 and the erase leaves it empty.
  margin.erase(margin.find_last_not_of(' ') + 1);
  if (bar == std::string::npos && margin.empty()) return std::nullopt;
  if (margin.find(' ') != std::string::npos) throw std::runtime_error("a slot name has no blanks: " + line);
  if (bar == std::string::npos) return MarginLine{margin, std::nullopt};
  return MarginLine{margin, line.substr(bar + 1)};
}

}  // namespace

Fixture readFixture(const std::filesystem::path& path) {
  const std::vector<Section> sections = readSections(path);
  if (sections.size() != 1 || sections[0].kind != "lines" || !sections[0].args.empty())
    throw std::runtime_error(path.string() + ": a fixture is a description and one '== lines' section");
  Fixture fixture{path, {}};
  // The section's first body line is the one after its header, hence the increment before use.
  int number = sections[0].firstLine;
  for (const std::string& line : sections[0].lines) {
    ++number;
    try {
      const std::optional<MarginLine> margin = marginLine(line);
      // Skipping leaves the last part open, so a blank line does not split a run of one name.
      if (!margin) continue;
      // Lines of one margin in a row are one part; a name standing alone is a part of its own.
      const bool continues = margin->text && !fixture.parts.empty() && fixture.parts.back().slot == margin->name &&
                             !fixture.parts.back().lines.empty();
      // Lines after a bare name start a new part, since that part's empty list marks it as a place
      // without default lines.
      if (!continues) fixture.parts.push_back({margin->name, {}});
      if (margin->text) fixture.parts.back().lines.push_back(*margin->text);
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": " + error.what());
    }
  }
  return fixture;
}

std::vector<std::string> fillFixture(const Fixture& fixture, const std::vector<std::string>& fills) {
  std::map<std::string, std::vector<std::string>> filled;
  std::string previous;
  for (const std::string& line : fills) {
    const std::optional<MarginLine> margin = marginLine(line);
    if (!margin) continue;
    const std::string& name = margin->name;
    if (name.empty()) throw std::runtime_error("which slot of " + fixture.path.filename().string() + "? " + line);
    if (std::none_of(fixture.parts.begin(), fixture.parts.end(), [&](const auto& part) { return part.slot == name; }))
      throw std::runtime_error(fixture.path.filename().string() + " has no slot '" + name + "'");
    // try_emplace leaves an existing entry alone; `first` is true only when this line opens the
    // slot's fill.
    const auto [fill, first] = filled.try_emplace(name);
    // A later line must follow its own slot directly and add text to text. `rows|1`, `who|X`,
    // `rows|2` fails on the third line because previous is `who`; a bare name mixed with text
    // fails too.
    if (!first && (name != previous || !margin->text || fill->second.empty()))
      throw std::runtime_error("slot '" + name + "' is filled in two places");
    if (margin->text) fill->second.push_back(*margin->text);
    previous = name;
  }
  std::vector<std::string> lines;
  for (const Fixture::Part& part : fixture.parts) {
    const auto fill = filled.find(part.slot);
    // A slot found with an empty list was emptied by a bare name and yields nothing; a slot not
    // found keeps its default.
    const std::vector<std::string>& take = part.slot.empty() || fill == filled.end() ? part.lines : fill->second;
    lines.insert(lines.end(), take.begin(), take.end());
  }
  return lines;
}

}  // namespace tx::e2e
