#pragma once
// A fixture: an expected printout (or file) that several cases share, kept
// as a text file in tests/e2e/fixtures/. Its lines are written in the
// margin form: a margin, a '|', then the line as a case body would write it.
// An empty margin marks a line every case expects as it stands; a name marks
// a line of a slot, which a case may fill with lines of its own. The lines
// of one name in a row are one place of that slot (its default); a name
// standing alone, without '|', is a place that holds no line by default.
// A slot may stand in several places, and a fill goes into each. The
// format is described in tests/e2e/README.md.
#include <filesystem>
#include <string>
#include <vector>

namespace tx::e2e {

struct Fixture {
  struct Part {
    std::string slot;                // empty: lines every case expects as they stand
    std::vector<std::string> lines;  // a slot's default
  };
  std::filesystem::path path;
  std::vector<Part> parts;
};

// Reads a fixture file: a description, then a `== lines` section in the
// margin form. Throws std::runtime_error naming the line of a malformed one.
Fixture readFixture(const std::filesystem::path& path);

// The fixture's lines with the slots named in `fills` filled. Each line of
// `fills` is in the margin form and names its slot: `NAME|text` is a line
// of that slot, a bare `NAME` fills it with no line at all; the lines of a
// slot stand together. Blank lines are left out. Throws std::runtime_error
// for a slot the fixture lacks, a line without a name, or a slot given in
// two places.
std::vector<std::string> fillFixture(const Fixture& fixture, const std::vector<std::string>& fills);

}  // namespace tx::e2e
