/*
 * Checks the texts that numbers are turned into: the ordinary, written and printed forms, and the
 * fields of a mask. Expected texts come from vector tables, whose hex bytes storedValue turns into
 * numbers first, and from examples worked out in place. Literals in the examples often pass
 * through an MBF encode and decode, so that they carry the rounding of a stored amount. The fast
 * path for masks has no fixed texts to meet: it is compared with the general path over a large set
 * of values.
 */
#include "frame/number_forms.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "frame/mbf.h"
#include "tests/support/vectors.h"

namespace tx {
namespace {

using test::bytesFromHex;
using test::hexFromBytes;
using test::readVectorTable;
using test::storedValue;

// Gives the value that eight MBF bytes can hold. 1234.56L is not exact in binary, and the stored
// form rounds it at a different bit than a long double does, so the digits must come out right
// from the stored value.
long double storedDouble(long double value) { return mbf::decodeDouble(mbf::encodeDouble(value).data()); }
long double storedSingle(long double value) { return mbf::decodeSingle(mbf::encodeSingle(value).data()); }

// The type tells storedValue how to read the hex and the precision tells the formatter how many
// digits to give, so the two must agree: 'S' with Single, 'D' with Double.
struct Table {
  const char* file;
  char type;
  Precision precision;
};

class NumberTextTableTest : public testing::TestWithParam<Table> {};

// The tables have no column for the printed form; it is the ordinary form followed by one blank.
TEST_P(NumberTextTableTest, OrdinaryWrittenAndPrintedFormsMatchEveryRow) {
  const Table& table = GetParam();
  for (const auto& row : readVectorTable(table.file)) {
    SCOPED_TRACE(std::string(table.file) + " line " + std::to_string(row.line()) + ": " + row["hex"]);
    const long double value = storedValue(table.type, row["hex"]);
    EXPECT_EQ(numberText(value, table.precision), row["str"]);
    EXPECT_EQ(writtenNumber(value, table.precision), row["write"]);
    EXPECT_EQ(printedNumber(value, table.precision), row["str"] + " ");
  }
}

// The test name comes from the type letter alone. GoogleTest wants names unique within a suite, so
// a second table of the same type would need another naming rule.
INSTANTIATE_TEST_SUITE_P(Widths, NumberTextTableTest,
                         testing::Values(Table{"mbf_single.tsv", 'S', Precision::Single},
                                         Table{"mbf_double.tsv", 'D', Precision::Double}),
                         [](const auto& info) { return std::string(info.param.type == 'S' ? "Single" : "Double"); });

// The cast back to a 16-bit integer selects the overloads that take no precision.
TEST(NumberFormsTest, IntegerFormsMatchEveryRow) {
  for (const auto& row : readVectorTable("int16.tsv")) {
    const auto value = static_cast<std::int16_t>(storedValue('I', row["hex"]));
    EXPECT_EQ(numberText(value), row["str"]) << "line " << row.line();
    EXPECT_EQ(writtenNumber(value), row["write"]) << "line " << row.line();
  }
}

// The forms differ in their blanks. The ordinary form puts a blank where a minus sign would stand,
// the written form leaves it out, and the printed form adds one at the end: 53 is written "53" and
// printed " 53 ". A zero before the point is dropped, so 0.5 is written ".5", and negative zero
// loses its sign.
TEST(NumberFormsTest, WorkedExamples) {
  const struct {
    long double value;
    Precision precision;
    const char* written;
  } cases[] = {
      {storedDouble(1234.56L), Precision::Double, "1234.56"},
      {storedDouble(0.5L), Precision::Double, ".5"},
      {storedSingle(-0.25L), Precision::Single, "-.25"},
      {storedSingle(123185), Precision::Single, "123185"},
      {storedDouble(1985), Precision::Double, "1985"},
      {storedSingle(-40), Precision::Single, "-40"},
      {0, Precision::Single, "0"},
      {-0.0L, Precision::Double, "0"},
      // Computed values beyond the stored range keep the same rules.
      {std::ldexp(1.0L, 400), Precision::Double, "2.582249878086909D+120"},
      {std::numeric_limits<long double>::denorm_min(), Precision::Double, "3.645199531882475D-4951"},
      {-std::numeric_limits<long double>::max(), Precision::Double, "-1.189731495357232D+4932"},
      // No store holds these: NaN is kept as zero, an infinity as the largest double.
      {std::numeric_limits<long double>::quiet_NaN(), Precision::Double, "0"},
      {-std::numeric_limits<long double>::infinity(), Precision::Double, "-1.701411834604692D+38"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(writtenNumber(c.value, c.precision), c.written);
    // Starts with text already in the line, to show that the number is added after it and replaces
    // nothing.
    std::string line = "\"A\",";
    appendWrittenNumber(line, c.value, c.precision);
    EXPECT_EQ(line, std::string("\"A\",") + c.written);
  }
  EXPECT_EQ(writtenNumber(std::int16_t{-1}), "-1");
  EXPECT_EQ(numberText(storedSingle(0.5L), Precision::Single), " .5");
  EXPECT_EQ(numberText(-0.0L, Precision::Single), " 0");
  EXPECT_EQ(printedNumber(53, Precision::Single), " 53 ");  // "Error Code= 53 "
  EXPECT_EQ(printedNumber(-1, Precision::Single), "-1 ");
}

// The types column has one letter for each value, and values_hex has as many hex strings, parted
// by blanks. They are read in step, and a row with too few stops the test before a value is
// decoded from the wrong bytes.
TEST(FormatUsingTest, EveryMaskRowOfTheTable) {
  for (const auto& row : readVectorTable("using.tsv")) {
    std::vector<long double> values;
    std::istringstream hexes(row["values_hex"]);
    std::string hex;
    for (const char type : row["types"]) {
      ASSERT_TRUE(hexes >> hex) << "line " << row.line();
      values.push_back(storedValue(type, hex));
    }
    const std::string text = formatUsing(row["mask"], values);
    EXPECT_EQ(text, row["output"]) << "line " << row.line() << " mask " << row["mask"];
    // The table's len is text, so the size is turned into digits to compare.
    EXPECT_EQ(std::to_string(text.size()), row["len"]) << "line " << row.line();
  }
}

// A field has the width of its mask: "$$###,###,###.##" is 16 characters, and 1234567.891 rounds
// to "$1,234,567.89", 13 characters, after three blanks. A number too wide for its field is
// written in full behind a "%", so the text grows. A negative amount that rounds to zero keeps its
// minus sign, as "-0" shows.
TEST(FormatUsingTest, WorkedExamples) {
  const long double big = std::ldexp(1.0L, 130);  // 1361129467683753853853498429727072845824
  const struct {
    const char* mask;
    std::vector<long double> values;
    const char* text;
  } cases[] = {
      {"$$###,###,###.##", {storedDouble(1234567.891L)}, "   $1,234,567.89"},
      {"$$##,###,###,###", {storedDouble(1234567.891L)}, "      $1,234,568"},
      {"$$###,###,###.##", {-5}, "          -$5.00"},
      {"$$###,###,###.##", {0}, "           $0.00"},
      {"$$##,###,###,###", {0}, "              $0"},
      {"$$###,###,###.##", {0.5L}, "           $0.50"},
      {"##", {-1e-30L}, "-0"},
      {"##", {big}, "%1361129467683753853853498429727072845824"},
      {"###,###,###.##", {-big}, "%-1,361,129,467,683,753,853,853,498,429,727,072,845,824.00"},
      {"###,###,###.##     ###,###,###.##", {1234.5L, -0.5L}, "      1,234.50              -0.50"},
      {"Count: #####         ###,###,###.##", {3, 1234.5L}, "Count:     3               1,234.50"},
      // Fewer values than fields: the text stops at the first field left
      // without one. More values: the mask starts again.
      {"##,###  ##", {5}, "     5  "},
      {"## ", {1, 2}, " 1  2 "},
      {"Total", {}, "Total"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatUsing(c.mask, c.values), c.text) << c.mask;
  }
  // The overload for a single value must give the same text as a list of one.
  EXPECT_EQ(formatUsing("$$###,###,###.##", -5.0L), "          -$5.00");
}

// The masks' fast path for the common amounts must write what the general
// path writes, for every value: both stored widths at every exponent byte
// (denormal-small to the largest) with extreme and random mantissas, the
// long doubles of sums and differences, halves of the last place (which
// round up), carries into a new digit, a new comma group and past the
// field, negative zero, NaN, infinities, and values at and beyond the
// 64-bit edge of the fast path; each through every mask in use, a wide
// one and one of many decimals (which take the general path).
TEST(FormatUsingTest, FastPathWritesWhatTheGeneralPathWrites) {
  std::mt19937_64 random(20240613);
  // 0.125, 0.375, -0.625 and 1234.875 are exact in binary and so true halves at two decimals, as
  // 2.5 and -3.5 are at none. 999.995 lies beside a half whose rounding up gives 1,000.00, a new
  // digit and a new comma group. 2^64 / 100 is there because two decimals scale the amount by 100,
  // which brings it to 2^64.
  std::vector<long double> values = {0.0L,
                                     -0.0L,
                                     0.125L,
                                     0.375L,
                                     -0.625L,
                                     2.5L,
                                     -3.5L,
                                     1234.875L,
                                     999.995L,
                                     0.995L,
                                     -0.005L,
                                     9999999.995L,
                                     999999999.995L,
                                     99999999999.5L,
                                     std::numeric_limits<long double>::quiet_NaN(),
                                     std::numeric_limits<long double>::infinity(),
                                     -std::numeric_limits<long double>::infinity(),
                                     std::numeric_limits<long double>::max(),
                                     std::numeric_limits<long double>::denorm_min(),
                                     std::ldexp(1.0L, 63),
                                     std::ldexp(1.0L, 64) - 1,
                                     std::ldexp(1.0L, 64),
                                     std::ldexp(1.0L, 64) / 100,
                                     std::ldexp(1.0L, 64) / 100 + 1,
                                     -1e-30L};
  // Starts at 1 because an exponent byte of 0 means zero, which the list already has.
  for (int exponent = 1; exponent < 256; ++exponent) {
    for (int i = 0; i < 12; ++i) {
      std::uint64_t bits = random();
      if (i == 0) bits = 0;                  // the lowest mantissa
      if (i == 1) bits = ~std::uint64_t{0};  // the highest
      // One bit pattern fills both widths, low byte first, with the exponent in the last byte. The
      // top bit of the byte before it is the sign, so the lowest mantissa comes out positive and
      // the highest negative.
      mbf::DoubleBytes d{};
      mbf::SingleBytes f{};
      for (std::size_t b = 0; b < 7; ++b) d[b] = static_cast<std::uint8_t>(bits >> (8 * b));
      for (std::size_t b = 0; b < 3; ++b) f[b] = static_cast<std::uint8_t>(bits >> (8 * b));
      d[7] = f[3] = static_cast<std::uint8_t>(exponent);
      values.push_back(mbf::decodeDouble(d.data()));
      values.push_back(mbf::decodeSingle(f.data()));
    }
  }
  std::uniform_real_distribution<double> amount(-1e7, 1e7);
  for (int i = 0; i < 2000; ++i) {
    const long double cost = storedDouble(std::round(amount(random) * 100) / 100);
    // A float cannot hold most cents exactly, so the differences below carry its rounding error
    // into digits that a stored cost alone would not have.
    const auto expense = static_cast<float>(std::round(amount(random)) / 100);
    values.push_back(cost);
    values.push_back(cost - expense);                         // a basis
    values.push_back(cost - 0.5L * expense);                  // less half a credit
    values.push_back(std::round(cost * 100) / 100 + 0.005L);  // the long double nearest a half cent
  }
  const std::string_view masks[] = {
      "$$###,###,###.##",
      "$$##,###,###,###",
      "##",
      "##,###",
      "#####",
      "###,###,###.##",
      "###,###,###.##     ###,###,###.##",
      "Count: #####         ###,###,###.##",
      "Error Code = #####   Line Number = #####",
      "###,###,###.##       ###,###,###.##       ###,###,###.##       ###,###,###.## ",
      "$$###,###,###,###,###,###,###,###,###,###,###,###,###,###,###,###,###.##",  // wider than the fast path
      "#.######################"};                                                 // more decimals than it
  for (const std::string_view mask : masks) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      // Two values suit masks of any number of fields: with one field the mask starts again for
      // the second value, and with four the text stops at the third. The index mixes the list in a
      // fixed way, for example the first value with the fourth, 0.0 with 0.375.
      const std::array<long double, 2> pair{values[i], values[(i * 7 + 3) % values.size()]};
      // The message shows the values as doubles, which can drop the last bits of a long double, so
      // the value printed may not be exactly the one that failed.
      ASSERT_EQ(formatUsing(mask, pair), detail::formatUsingExact(mask, pair))
          << mask << " " << static_cast<double>(pair[0]) << " " << static_cast<double>(pair[1]);
    }
  }
}

// Builds a whole line of quoted texts and numbers of the three kinds. The quotes and commas are
// put in by the test; only the numbers come from the code under test, each appended to a line that
// already has content.
TEST(NumberFormsTest, LinesOfWrittenItemsMatchEveryRow) {
  // The table writes "-" for an empty text; anything else is the text's bytes in hex.
  const auto text = [](const std::string& hex) {
    if (hex == "-") return std::string();
    const std::vector<std::uint8_t> bytes = bytesFromHex(hex);
    return std::string(bytes.begin(), bytes.end());
  };
  for (const auto& row : readVectorTable("write_line.tsv")) {
    std::string line = "\"";
    line += text(row["text1"]);
    line += "\",";
    appendWrittenNumber(line, storedValue('S', row["single"]), Precision::Single);
    line += ',';
    appendWrittenNumber(line, storedValue('D', row["double"]), Precision::Double);
    line += ',';
    appendWrittenNumber(line, static_cast<std::int16_t>(storedValue('I', row["int"])));
    line += ",\"" + text(row["text2"]) + "\"";
    // The line is compared as hex, so that a difference in an unprintable byte shows in the
    // failure message.
    const std::vector<std::uint8_t> bytes(line.begin(), line.end());
    EXPECT_EQ(hexFromBytes(bytes), row["line_hex"]) << "line " << row.line();
  }
}

}  // namespace
}  // namespace tx
