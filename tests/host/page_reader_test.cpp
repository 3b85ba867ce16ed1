// The printer stream read as pages: where each character lands, where pages
// end, and which bytes are printer commands, for the set-up strings the
// parameter block carries.
#include "host/page_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tx::host {
namespace {

// The pages as text: one string a line, blanks where nothing was put.
struct TextPages : PageReader::Pages {
  std::vector<std::vector<std::string>> pages{{}};

  void character(int line, int column, unsigned char byte) override {
    auto& lines = pages.back();
    if (lines.size() <= static_cast<std::size_t>(line)) lines.resize(static_cast<std::size_t>(line) + 1);
    std::string& text = lines[static_cast<std::size_t>(line)];
    if (text.size() <= static_cast<std::size_t>(column)) text.resize(static_cast<std::size_t>(column) + 1, ' ');
    text[static_cast<std::size_t>(column)] = static_cast<char>(byte);
  }
  void endPage() override { pages.emplace_back(); }
};

std::vector<std::vector<std::string>> read(const std::string& stream) {
  TextPages pages;
  PageReader reader(pages);
  reader.read(stream);
  reader.end();
  pages.pages.pop_back();  // the page that the end did not begin
  return pages.pages;
}

using Page = std::vector<std::string>;

struct SetUpCase {
  const char* name;
  std::string setUp;  // written as a line of its own, as the printing frame does
};

void PrintTo(const SetUpCase& c, std::ostream* out) { *out << c.name; }

class SetUpStringTest : public testing::TestWithParam<SetUpCase> {};

TEST_P(SetUpStringTest, LeavesAnEmptyFirstLineAndTheFormIntact) {
  EXPECT_EQ(read(GetParam().setUp + "\r\nFORM 4562\r\n"), std::vector<Page>({{"", "FORM 4562"}}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ParameterBlock, SetUpStringTest, testing::Values(
    SetUpCase{"TenPitchEscP", "\x1bP "},
    SetUpCase{"TwelvePitchResetAndFont", "\x1b" "E\x1b(s12H  "},
    SetUpCase{"LetterQualityEscX1", "\x1bx1"},
    SetUpCase{"PitchModeWithoutItsValue", "\x1b&k"},
    SetUpCase{"PitchModeCompressed", "\x1b&k2S"},
    SetUpCase{"SymbolSet", "\x1b(8U"},
    SetUpCase{"CombinedLandscapeAndLines", "\x1b&l1o66F"},
    SetUpCase{"CursorPosition", "\x1b*p100x200Y"},
    SetUpCase{"CondensedControlByte", "\x0f"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PageReader, ACommandEndsAtItsTerminatorOrAtTheFirstByteThatIsNotPartOfIt) {
  const struct {
    std::string stream;
    std::string line;
  } cases[] = {
      {"\x1b"
       "EFORM",
       "FORM"},                   // Esc E is the whole command
      {"\x1b(s12HFORM", "FORM"},  // up to its terminator H
      {"\x1b&k FORM", " FORM"},   // a blank is text: the command ends before it
      {"AB\x1b&k\rCD", "CD"},     // a line end is never part of a command
      {"\x1b\x1b"
       "EX",
       "X"},                                 // a second Esc starts the command anew
      {"\x1b\xc9\xcd\xbb", "\xc9\xcd\xbb"},  // code page 437 text after a lone Esc
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stream);
    EXPECT_EQ(read(c.stream + "\r\n"), std::vector<Page>({{c.line}}));
  }
}

TEST(PageReader, PlacesCharactersByLineEndsAndFormFeeds) {
  // CR returns to column 1 and overprints; LF alone keeps the column; a
  // form feed and a 67th line start a page; a last form feed starts none.
  std::string stream = "ABC\rx\r\n  D\nE\r\n\f\r\nPAGE 2";
  for (int line = 1; line < PageReader::kLinesPerPage; ++line) stream += "\r\n";
  stream += "PAGE 3\r\n" + std::string(140, 'W') + "\r\n\f\r\n";
  const std::vector<Page> pages = read(stream);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0], Page({"xBC", "  D", "   E"}));
  EXPECT_EQ(pages[1], Page({"", "PAGE 2"}));
  EXPECT_EQ(pages[2], Page({"PAGE 3", std::string(132, 'W')})) << "columns past 132 are not printed";
}

}  // namespace
}  // namespace tx::host
