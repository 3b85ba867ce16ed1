// The case format's shared printouts: a fixture's slots filled by a case,
// and the expected bytes of a section with each of its options.
#include "tests/e2e/fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/e2e/case_file.h"
#include "tests/support/temp_dir.h"

namespace tx::e2e {
namespace {

using Lines = std::vector<std::string>;

// Fixed lines, a slot of two lines, a slot with no default line, and a slot
// standing in two places.
constexpr const char* kFixture =
    "A small printout.\n"
    "\n"
    "== lines\n"
    "top\n"
    "      |Title\n"
    "who   |Name - ACME\n"
    "rows  |1   |   |\n"
    "rows  |    |   |\n"
    "      |Total | $0.00\n"
    "\n"
    "who   |Name - ACME\n"
    "      |\\x0CPS\n";

// Each test gets its own folder and a newly read copy of kFixture, so readFixture runs ahead of
// every check made here. The folder must be called `fixtures`: expectedBytes looks for that name
// beside the folder of the case.
class FixtureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::writeFile(dir / "fixtures" / "small.prn", kFixture);
    fixture = readFixture(dir / "fixtures" / "small.prn");
  }
  test::TempDir dir;
  Fixture fixture;
};

TEST_F(FixtureTest, FillsTheSlotsItNamesAndKeepsTheRest) {
  struct Row {
    const char* what;
    Lines fills;
    Lines want;
  };
  // The wanted lines still hold `\x0C` and `\x1B` as written, because fillFixture does not decode
  // escapes. In the third row the empty string is skipped as a blank line, while `rows|` adds an
  // empty line to the slot.
  const Row rows[] = {
      {"nothing filled",
       {},
       {"Title", "Name - ACME", "1   |   |", "    |   |", "Total | $0.00", "Name - ACME", "\\x0CPS"}},
      {"a slot with no default line",
       {"top|\\x1BP"},
       {"\\x1BP", "Title", "Name - ACME", "1   |   |", "    |   |", "Total | $0.00", "Name - ACME", "\\x0CPS"}},
      {"more lines than the default, one of them empty, blank lines left out",
       {"rows|1 Lathe | 9 |", "", "rows|", "rows|  | |"},
       {"Title", "Name - ACME", "1 Lathe | 9 |", "", "  | |", "Total | $0.00", "Name - ACME", "\\x0CPS"}},
      {"a bare name empties the slot", {"rows"}, {"Title", "Name - ACME", "Total | $0.00", "Name - ACME", "\\x0CPS"}},
      {"a slot in two places is filled in both",
       {"who   |Name - ACME TOOL"},
       {"Title", "Name - ACME TOOL", "1   |   |", "    |   |", "Total | $0.00", "Name - ACME TOOL", "\\x0CPS"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(fillFixture(fixture, row.fills), row.want);
  }
}

TEST_F(FixtureTest, RefusesFillsItCannotPlace) {
  // The rows reach different checks: the last is refused by marginLine before a slot is looked up,
  // the others by fillFixture itself. A row must hold at least one line, as the trace below reads
  // its front.
  const Lines refused[] = {
      {"total|Total | $5.00"},              // no such slot
      {"|Title"},                           // no slot named
      {"rows|1 Lathe", "who|X", "rows|2"},  // one slot in two places of the fill
      {"rows", "rows|1 Lathe"},             // emptied and filled
      {"ro ws|1"},                          // a name with a blank
  };
  for (const Lines& fills : refused) {
    SCOPED_TRACE(fills.front());
    EXPECT_THROW(fillFixture(fixture, fills), std::runtime_error);
  }
}

TEST_F(FixtureTest, ASectionsBytesFollowItsOption) {
  // `A\x20` makes a blank at the line's end visible, and the empty line after `B` should be
  // trimmed by bodyLines. The unknown option `rawr` does not trouble readCase; it is refused only
  // when the bytes are asked for.
  test::writeFile(dir / "cases" / "a.case",
                  "== program TX4562\n"
                  "== expect printer\nA\\x20\nB\n\n"
                  "== expect printer raw\nA\nB\n"
                  "== expect printer empty\n"
                  "== expect printer from small.prn\nrows\nwho|N\n"
                  "== expect printer rawr\nA\n");
  const Case c = readCase(dir / "cases" / "a.case");
  // An ASSERT, since the indexes up to 5 below need all six sections; section 0 is the program.
  ASSERT_EQ(c.sections.size(), 6u);
  // The 1 skips the target `printer`, so the options begin at the second word.
  EXPECT_EQ(expectedBytes(c, c.sections[1], 1), "A \r\nB\r\n");
  EXPECT_EQ(expectedBytes(c, c.sections[2], 1), "AB");
  EXPECT_EQ(expectedBytes(c, c.sections[3], 1), "");
  // `top` has no default line, `rows` is emptied and `who` is filled in both its places; joinLines
  // then decodes the form feed.
  EXPECT_EQ(expectedBytes(c, c.sections[4], 1), "Title\r\nN\r\nTotal | $0.00\r\nN\r\n\x0CPS\r\n");
  EXPECT_THROW(expectedBytes(c, c.sections[5], 1), std::runtime_error);
}

TEST(Fixture, AFixtureIsADescriptionAndOneSectionOfLines) {
  test::TempDir dir;
  test::writeFile(dir / "two.prn", "== lines\n|A\n== lines\n|B\n");
  test::writeFile(dir / "other.prn", "== printout\n|A\n");
  test::writeFile(dir / "blank.prn", "== lines\n|A\nname with blanks|B\n");
  // In turn: a section too many, a kind other than `lines`, a slot name with blanks, and a file
  // that cannot be opened, which readSections reports.
  for (const char* name : {"two.prn", "other.prn", "blank.prn", "missing.prn"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(readFixture(dir / name), std::runtime_error);
  }
}

}  // namespace
}  // namespace tx::e2e
