/*
 * Checks SequentialInput against a table of reference items, then on crafted and random content,
 * and compares digitFieldValue with parsedTextValue. Table rows go from loadRows, which undoes the
 * hex, to readAll, which reads a file's content in one pass, and then each row is compared with
 * the item at its position. Reading past the last item throws an IoError with code 62, and the
 * helpers that read until nothing is left rely on it to stop.
 */
#include "frame/sequential_input.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "frame/function_library.h"
#include "frame/mbf.h"
#include "host/io_error.h"

namespace tx {
namespace {

// ---- the reference table: one row per item read from a small file ----

struct SeqRow {
  std::string file;
  std::string content;
  // One letter for each leading item, N for a number and any other for a string; the table writes
  // an empty pattern as a dash.
  std::string pattern;
  std::size_t item = 0;
  std::string type;
  // Decimal text for type N; for type S a dot and then hex, so an empty string still fills its
  // column.
  std::string value;
};

std::string fromHex(const std::string& hex) {
  std::string bytes;
  // Testing k + 1 copes with an empty string and drops an odd last digit: "410D4" gives the bytes
  // 0x41 and 0x0D.
  for (std::size_t k = 0; k + 1 < hex.size(); k += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
  }
  return bytes;
}

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  std::string field;
  while (std::getline(stream, field, '\t')) fields.push_back(field);
  // getline yields no field after a final tab, so "a\t" would give one column; without this a row
  // with an empty last column would count as malformed.
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

std::vector<SeqRow> loadRows() {
  std::ifstream in(std::string(TX_TEST_DATA_DIR) + "/vectors/input_seq.tsv");
  std::vector<SeqRow> rows;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    const auto f = splitTabs(line);
    if (f.size() != 6) {
      ADD_FAILURE() << "malformed row: " << line;
      continue;
    }
    rows.push_back({f[0], fromHex(f[1]), f[2] == "-" ? "" : f[2], std::stoul(f[3]), f[4], f[5]});
  }
  return rows;
}

using Item = std::variant<long double, std::string>;

// Reads as the table's program did: the pattern's types first, then strings
// until no item is left.
std::vector<Item> readAll(const std::string& content, const std::string& pattern) {
  SequentialInput input(content);
  std::vector<Item> items;
  for (const char type : pattern) {
    if (type == 'N') {
      items.emplace_back(input.readNumber(Precision::Single));
    } else {
      items.emplace_back(input.readString());
    }
  }
  // The pattern loop is outside this try, so content that ends before its pattern is used up fails
  // the test through the escaping exception.
  try {
    for (;;) items.emplace_back(input.readString());
  } catch (const host::IoError& error) {
    EXPECT_EQ(error.code(), 62);
  }
  return items;
}

// Rounds the expected value through the four stored bytes, because the items were read as singles
// and are compared for exact equality.
long double singleOf(long double value) { return mbf::decodeSingle(mbf::encodeSingle(value).data()); }

// from_chars accepts no leading blanks, so they are trimmed from the copy first.
long double parseDecimal(std::string text) {
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  long double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ec, std::errc()) << text;
  return value;
}

TEST(SequentialInputTest, ReadsEveryReferenceRow) {
  const auto rows = loadRows();
  ASSERT_FALSE(rows.empty());
  std::map<std::string, std::vector<Item>> readByFile;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file + " item " + std::to_string(row.item));
    auto [entry, fresh] = readByFile.try_emplace(row.file);
    // Only the first row of a file reads its content; later rows with the same name reuse those
    // items.
    if (fresh) entry->second = readAll(row.content, row.pattern);
    const auto& items = entry->second;
    ASSERT_LE(row.item, items.size());
    const Item& got = items[row.item - 1];
    if (row.type == "N") {
      ASSERT_TRUE(std::holds_alternative<long double>(got));
      EXPECT_EQ(std::get<long double>(got), singleOf(parseDecimal(row.value)));
    } else if (row.type == "S") {
      ASSERT_TRUE(std::holds_alternative<std::string>(got));
      ASSERT_EQ(row.value.substr(0, 1), ".");
      EXPECT_EQ(std::get<std::string>(got), fromHex(row.value.substr(1)));
    } else {
      ADD_FAILURE() << "unexpected item type " << row.type;
    }
  }
}

// ---- the rules on crafted files ----

// Strings read one after another until no item is left.
std::vector<std::string> readStrings(const std::string& content) {
  SequentialInput input(content);
  std::vector<std::string> items;
  try {
    for (;;) items.push_back(input.readString());
  } catch (const host::IoError& error) {
    EXPECT_EQ(error.code(), 62);
  }
  return items;
}

TEST(SequentialInputTest, SplitsStringItems) {
  const std::string longItem(300, 'x');
  // Text beyond 255 characters is dropped, not carried into a next item: 300 x's and ",y" give two
  // items, not three.
  const std::string kept(255, 'x');
  struct Case {
    std::string content;
    std::vector<std::string> items;
  };
  // A hex escape takes in every hex digit that follows, so "\x1A" and "A" must stay separate
  // strings to be two characters.
  const std::vector<Case> cases = {
      {"", {}},
      {"   ", {}},
      {"a", {"a"}},
      {"a,", {"a"}},                      // a comma at the very end opens no item
      {"a,\r\n", {"a", ""}},              // but one before a line end does
      {"a\r\n\r\nb", {"a", "", "b"}},     // an empty line is an empty item
      {"a\n\rb", {"a", "", "b"}},         // LF then CR are two line ends
      {"  x  y  ,z", {"x  y", "z"}},      // inner blanks kept, outer ones dropped
      {"\"x\"  \"y\"", {"x", "y"}},       // a quote ends the item at once
      {"\"a\r\nb\",c", {"a\r\nb", "c"}},  // quoted line ends are text
      {"\"open", {"open"}},               // an unclosed quote runs to the end
      {"\"\"", {""}},
      {"A\x1A,B", {"A"}},  // Ctrl-Z ends the file
      {"\x1A" + std::string("A"), {}},
      {"\t\"t\",x", {"\t\"t\"", "x"}},  // a tab is text, not a blank
      {longItem + ",y", {kept, "y"}},
      {"\"" + longItem + "\",y", {kept, "y"}},
      {longItem + "   \r\n", {kept}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    EXPECT_EQ(readStrings(c.content), c.items);
  }
}

TEST(SequentialInputTest, ReadsNumbersAtTheirPrecision) {
  // (2^24 - 1) * 2^103, just under 2^127: a number too large for a single is expected to come back
  // as this value with its sign, not as an error.
  const long double largestSingle = std::ldexp(static_cast<long double>((1 << 24) - 1), 127 - 24);
  struct Case {
    std::string content;
    Precision precision;
    long double value;
  };
  // 16777217 is 2^24 + 1, midway between the singles 16777216 and 16777218; rounding halves to
  // even would give the lower one. Text without a leading number reads as 0, and an exponent mark
  // without digits is ignored.
  const std::vector<Case> cases = {
      {"1.5D2", Precision::Single, 150},
      {"2e-1", Precision::Single, 0.2f},          // the nearest 24-bit value
      {"16777217", Precision::Single, 16777218},  // an exact half goes away from zero
      {"16777217", Precision::Double, 16777217},
      {"+.5", Precision::Single, 0.5},
      {"-0.25e+1", Precision::Double, -2.5},
      {"1e", Precision::Single, 1},
      {"12abc", Precision::Single, 12},
      {"abc", Precision::Single, 0},
      {".", Precision::Single, 0},
      {"-", Precision::Single, 0},
      {"1e999999999999", Precision::Single, largestSingle},
      {"-1e999999999999", Precision::Single, -largestSingle},
      {"1e-999999999999", Precision::Single, 0},
      {"0.000000000000000000000000000000000000000000000000001", Precision::Double, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    SequentialInput input(c.content);
    EXPECT_EQ(input.readNumber(c.precision), c.value);
  }
}

TEST(SequentialInputTest, DoublesKeepTheirFullPrecision) {
  SequentialInput input("0.1");
  const long double value = input.readNumber(Precision::Double);
  EXPECT_LE(std::fabs(value - 0.1L), std::ldexp(1.0L, -61));  // within half a 56-bit step
  // The binary fraction of 0.1 never ends, so 53 and 56 bits round it differently; a reader that
  // went through a double would return exactly this value.
  EXPECT_NE(value, static_cast<long double>(0.1));
}

TEST(SequentialInputTest, RoundsIntegersAndRejectsOverflow) {
  struct Case {
    std::string content;
    int value;
    int error;  // the expected error code, 0 for none
  };
  // Rounding comes before the range check, with halves away from zero: 32767.4 becomes 32767 and
  // fits, while 32767.5 becomes 32768 and gives error 6. Blanks alone hold no item, hence 62.
  const std::vector<Case> cases = {
      {"2.5", 3, 0},   {"-2.5", -3, 0},   {"2.4999", 2, 0},   {"32767.4", 32767, 0}, {"-32768.4", -32768, 0},
      {"\"9\"", 0, 0}, {"32767.5", 0, 6}, {"-32768.5", 0, 6}, {"1e10", 0, 6},        {" ", 0, 62},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    SequentialInput input(c.content);
    try {
      EXPECT_EQ(input.readInteger(), c.value);
      // Reached only when nothing was thrown, so it catches an expected error that did not come.
      EXPECT_EQ(c.error, 0);
    } catch (const host::IoError& error) {
      EXPECT_EQ(error.code(), c.error);
    }
  }
}

TEST(SequentialInputTest, AtEndWhenOnlySeparatorsAndBlanksRemain) {
  // The integer read takes "7 ," and leaves " \r\n". atEnd is then true although one empty string
  // can still be read, so it does not mean that the next read must fail.
  SequentialInput input("7 , \r\n");
  EXPECT_FALSE(input.atEnd());
  EXPECT_EQ(input.readInteger(), 7);
  EXPECT_TRUE(input.atEnd());
  EXPECT_EQ(input.readString(), "");  // the empty item before the line end is still there
  EXPECT_THROW(input.readNumber(Precision::Single), host::IoError);
  EXPECT_TRUE(SequentialInput("\x1A" + std::string("5")).atEnd());
}

TEST(SequentialInputTest, SurvivesRandomBytes) {
  std::mt19937 random(4562);
  const std::string alphabet = ",\r\n \"\x1A.0123456789+-EeDd";
  for (int round = 0; round < 2000; ++round) {
    std::string content(random() % 80, '\0');
    for (char& c : content) {
      c = random() % 2 ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
    }
    SequentialInput input(content);
    std::size_t reads = 0;
    for (bool more = true; more; ++reads) {
      // With n bytes and at least one consumed by each read, the attempt made at reads == n must
      // find the end; going beyond that means a read stood still.
      ASSERT_LE(reads, content.size()) << "an item read must consume input";
      try {
        switch (random() % 3) {
          case 0: EXPECT_LE(input.readString().size(), 255u); break;
          case 1:
            EXPECT_TRUE(std::isfinite(input.readNumber(random() % 2 ? Precision::Single : Precision::Double)));
            break;
          default: input.readInteger();
        }
      } catch (const host::IoError& error) {
        ASSERT_TRUE(error.code() == 62 || error.code() == 6) << error.code();
        // An overflow (6) has still used up its item, so reading goes on; only 62 ends the round.
        more = error.code() != 62;
      }
    }
  }
}

// Blanks are skipped even between digits, so "1 5 0" is 150, while a second sign ends the number:
// "12-34" is 12 and "+-5" is 0.
TEST(DigitFieldValueTest, WorkedExamples) {
  const struct {
    std::string field;
    double value;
  } cases[] = {
      // clang-format off
      {"00150", 150},   {"  150", 150},  {"1 5 0", 150},  {"-0012", -12}, {"+ 007", 7},
      {"+-5  ", 0},     {"12-34", 12},   {"5,3  ", 5},    {"-,5  ", 0},   {std::string(5, '\0'), 0},
      {"99999", 99999}, {"1.5  ", 1.5},  {"1E3  ", 1000}, {"12A34", 12},  {"1\x1A" "234", 1},
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(digitFieldValue(c.field), c.value) << c.field;
}

// The integer routine must give exactly what the general parse gives: every
// 5-byte text over digits, blanks, signs and the bytes that end or change a
// number, then random bytes.
TEST(DigitFieldValueTest, GivesWhatTheGeneralParseGivesForEveryFiveBytePattern) {
  // Twelve bytes, so 12^5 = 248,832 patterns. The NUL is appended as a character because one
  // inside the literal would cut it short.
  const std::string alphabet = std::string("079 +-.E,") + '\0' + '\x1A' + '\xFF';
  std::string field(5, ' ');
  const auto same = [&] {
    const double fast = digitFieldValue(field), general = parsedTextValue(field);
    // 0.0 == -0.0 is true, so the signs are compared separately.
    return fast == general && std::signbit(fast) == std::signbit(general);
  };
  std::size_t pattern[5] = {};
  for (;;) {
    for (int i = 0; i < 5; ++i) field[static_cast<std::size_t>(i)] = alphabet[pattern[i]];
    ASSERT_TRUE(same()) << '"' << field << '"';
    int i = 0;
    while (i < 5 && ++pattern[i] == alphabet.size()) pattern[i++] = 0;
    if (i == 5) break;
  }
  std::mt19937 random(12);
  for (int round = 0; round < 200000; ++round) {
    for (char& c : field) {  // mostly the bytes of numbers, all digits among them
      c = random() % 4 ? "0123456789 +-"[random() % 13] : static_cast<char>(random() % 256);
    }
    ASSERT_TRUE(same()) << '"' << field << '"';
  }
}

}  // namespace
}  // namespace tx
