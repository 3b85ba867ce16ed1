#include "frame/function_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/vectors.h"

namespace tx {
namespace {

TEST(FunctionLibraryTest, SortableDate) {
  struct Case {
    float stored;
    float sortable;
  };
  for (const Case& c : {Case{123185, 851231}, Case{70485, 850704}, Case{10186, 860101}, Case{0, 0}}) {
    EXPECT_EQ(sortableDate(c.stored), c.sortable) << c.stored;
  }
  EXPECT_GT(sortableDate(10186), sortableDate(123185));
}

TEST(FunctionLibraryTest, SortablePeriod) {
  struct Case {
    std::int16_t period;
    float sortable;
  };
  for (const Case& c : {Case{1285, 8512}, Case{785, 8507}, Case{0, 0}, Case{1299, 9912}, Case{100, 1}}) {
    EXPECT_EQ(sortablePeriod(c.period), c.sortable) << c.period;
  }
}

TEST(FunctionLibraryTest, PackedPosition) {
  struct Case {
    int row;
    int column;
    int packed;
  };
  for (const Case& c : {Case{3, 3, 0x0202}, Case{20, 78, 0x134D}, Case{1, 1, 0}}) {
    EXPECT_EQ(packedPosition(c.row, c.column), c.packed) << c.row << "," << c.column;
  }
}

TEST(FunctionLibraryTest, DateText) {
  struct Case {
    float stored;
    std::string text;
  };
  const std::vector<Case> cases = {
      {123185, "12/31/85"},
      {70485, "07/04/85"},
      {100185, "10/01/85"},
      {91585, "09/15/85"},
      {10100, "01/01/00"},
      {0, "00/00/00"},
      {0.5f, "00/00/00"},
      {-123185, "00/00/00"},
      {NAN, "00/00/00"},
      {100000, "10/00/00"},
      {10000, "01/00/00"},
      {999999, "99/99/99"},
      {99999.99f, "09/99/99"},
      // Not dates, but still eight characters, taken from the digits as a
      // date's are: fewer digits leave a field short (padded with blanks),
      // fractions are dropped, more than seven digits are held to 9999999.
      {1, "01// 1  "},
      {999, "09/99/99"},
      {9999, "09/99/99"},
      {12345.5f, "01/23/45"},
      {1234567, "12/34/67"},
      {1000000, "10/00/00"},
      {3e38f, "99/99/99"},
      {INFINITY, "99/99/99"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dateText(c.stored), c.text) << c.stored;
  }
}

TEST(FunctionLibraryTest, TextValue) {
  struct Case {
    std::string text;
    double value;
  };
  const std::vector<Case> cases = {
      {"", 0},
      {"1 2", 12},  // blanks inside the number are skipped
      {" - 3 . 5 E 1", -35},
      {"1.5D2", 150},
      {"+.5", 0.5},
      {"0.1", 0.1},
      {"00100", 100},
      {"123185", 123185},
      {"12abc", 12},
      {"1,5", 1},
      {"1e", 1},
      {"abc", 0},
      {"-", 0},
      {std::string(5, '\0'), 0},
      {std::string(5, '\xFF'), 0},
      {"\"9\"", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textValue(c.text), c.value) << '"' << c.text << '"';
  }
}

// Whole numbers of up to 15 digits take the integer routine; one digit more,
// a point or an exponent goes to the general parse. Either way the value is
// the general parse's.
TEST(FunctionLibraryTest, TextValueOfLongTextsIsTheGeneralParse) {
  struct Case {
    std::string text;
    double value;
  };
  const std::vector<Case> cases = {
      {"999999999999999", 999999999999999.0},  // 15 digits: the integer routine
      {"9999999999999999", 1e16},              // 16 digits: the general parse rounds
      {"-000000000000000012", -12},            // leading zeros count as digits
      {"  12  34  ", 1234},
      {"123185", 123185},
      {"12\r34", 12},
      {"+ 5 . 25", 5.25},
      {"7d1", 70},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textValue(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(parsedTextValue(c.text), c.value) << '"' << c.text << '"';
  }
}

// The short routes (two digits, the integer routine) give what the general
// parse gives, for every text of up to two bytes.
TEST(FunctionLibraryTest, TextValueOfEveryShortTextIsTheGeneralParse) {
  std::vector<std::string> texts = {""};
  for (int first = 0; first < 256; ++first) {
    texts.emplace_back(1, static_cast<char>(first));
    for (int second = 0; second < 256; ++second) texts.push_back({static_cast<char>(first), static_cast<char>(second)});
  }
  for (const std::string& text : texts) {
    const double general = parsedTextValue(text);
    ASSERT_TRUE(textValue(text) == general || (std::isnan(general) && std::isnan(textValue(text))))
        << test::hexFromBytes(std::vector<std::uint8_t>(text.begin(), text.end()));
  }
}

TEST(FunctionLibraryTest, NearestInteger) {
  struct Case {
    double value;
    std::int16_t nearest;
  };
  const std::vector<Case> cases = {
      {2.5, 3},         {-2.5, -3},   {2.49, 2},      {-0.4, 0},         {7, 7},   {32767.4, 32767},
      {32767.5, 32767}, {1e9, 32767}, {-1e9, -32768}, {INFINITY, 32767}, {NAN, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nearestInteger(c.value), c.nearest) << c.value;
  }
}

// The colour fields: two-digit text to the nearest integer.
TEST(FunctionLibraryTest, ColourFieldValues) {
  EXPECT_EQ(nearestInteger(textValue("07")), 7);
  EXPECT_EQ(nearestInteger(textValue("7 ")), 7);
  EXPECT_EQ(nearestInteger(textValue("  ")), 0);
}

}  // namespace
}  // namespace tx
