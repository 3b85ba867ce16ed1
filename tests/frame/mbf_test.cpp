#include "frame/mbf.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>

#include "tests/support/vectors.h"

namespace tx {
namespace {

using test::hexFromBytes;
using test::readVectorTable;
using test::storedValue;

// The two MBF widths as the vector tables describe them.
struct Width {
  const char* file;
  char type;
  const char* reencodedColumn;
  std::size_t bytes;
};

const Width kSingle{"mbf_single.tsv", 'S', "mks", 4};
const Width kDouble{"mbf_double.tsv", 'D', "mkd", 8};

std::string reencoded(const Width& width, long double value) {
  return width.type == 'S' ? hexFromBytes(mbf::encodeSingle(value)) : hexFromBytes(mbf::encodeDouble(value));
}

long double decoded(const Width& width, const std::vector<std::uint8_t>& bytes) {
  return width.type == 'S' ? mbf::decodeSingle(bytes.data()) : mbf::decodeDouble(bytes.data());
}

// (-1)^sign * mantissa * 2^exp2, the double tables splitting the mantissa
// into a high part and the low 28 bits.
long double tableValue(const Width& width, const test::VectorRow& row) {
  const long double mantissa = width.type == 'S'
                                   ? std::stold(row["mant"])
                                   : std::stold(row["mant_hi"]) * 268435456.0L + std::stold(row["mant_lo"]);
  const long double magnitude = std::ldexp(mantissa, std::stoi(row["exp2"]));
  return row["sign"] == "1" ? -magnitude : magnitude;
}

class MbfWidthTest : public testing::TestWithParam<Width> {};

TEST_P(MbfWidthTest, DecodesEveryTableRowExactlyAndReencodesItsBytes) {
  const Width& width = GetParam();
  for (const auto& row : readVectorTable(width.file)) {
    SCOPED_TRACE(std::string(width.file) + " line " + std::to_string(row.line()) + ": " + row["hex"]);
    const long double value = storedValue(width.type, row["hex"]);
    EXPECT_EQ(value, tableValue(width, row));
    // The table copies zero bytes unchanged; the encoder writes zero as all zero bytes.
    if (test::bytesFromHex(row["hex"]).back() == 0) {
      EXPECT_EQ(reencoded(width, value), std::string(2 * width.bytes, '0'));
    } else {
      EXPECT_EQ(reencoded(width, value), row[width.reencodedColumn]);
    }
  }
}

TEST_P(MbfWidthTest, ExponentByteZeroIsZeroWhateverTheOtherBytes) {
  const Width& width = GetParam();
  std::mt19937 random(4562);
  for (int i = 0; i < 200; ++i) {
    std::vector<std::uint8_t> bytes(width.bytes);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    bytes.back() = 0;
    EXPECT_EQ(decoded(width, bytes), 0.0L) << hexFromBytes(bytes);
  }
}

TEST_P(MbfWidthTest, RandomBytePatternsSurviveDecodeAndEncode) {
  const Width& width = GetParam();
  std::mt19937 random(1986);
  for (int i = 0; i < 4000; ++i) {
    std::vector<std::uint8_t> bytes(width.bytes);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    if (bytes.back() == 0) bytes.back() = 1;
    EXPECT_EQ(reencoded(width, decoded(width, bytes)), hexFromBytes(bytes));
  }
}

// The value is mantissa * 2^(exponent byte - 128 - mantissa bits), the
// leading one in place of the sign bit: for every exponent byte (1, the
// least, to 255) with the lowest, the highest and random mantissas.
TEST_P(MbfWidthTest, DecodesEveryExponentByteToItsValue) {
  const Width& width = GetParam();
  const int bits = 8 * static_cast<int>(width.bytes - 1);
  std::mt19937_64 random(4562);
  for (int exponent = 1; exponent < 256; ++exponent) {
    for (int i = 0; i < 40; ++i) {
      std::uint64_t pattern = i == 0 ? 0 : i == 1 ? ~std::uint64_t{0} : random();
      std::vector<std::uint8_t> bytes(width.bytes);
      for (std::size_t b = 0; b + 1 < bytes.size(); ++b) bytes[b] = static_cast<std::uint8_t>(pattern >> (8 * b));
      bytes.back() = static_cast<std::uint8_t>(exponent);
      const std::uint64_t mantissa = (pattern & ((std::uint64_t{1} << bits) - 1)) | std::uint64_t{1} << (bits - 1);
      const long double magnitude = std::ldexp(static_cast<long double>(mantissa), exponent - 128 - bits);
      const bool negative = (bytes[bytes.size() - 2] & 0x80) != 0;
      EXPECT_EQ(decoded(width, bytes), negative ? -magnitude : magnitude) << hexFromBytes(bytes);
    }
  }
}

// The float of a single is the long double's, made without one: every
// exponent byte (1 and 2 give subnormal floats, which round), both signs.
TEST(MbfTest, SinglesAsFloatsAreTheLongDoubleConverted) {
  std::mt19937 random(1987);
  for (int exponent = 0; exponent < 256; ++exponent) {
    for (int i = 0; i < 200; ++i) {
      const std::uint32_t pattern = i == 0 ? 0 : i == 1 ? 0xFFFFFF : static_cast<std::uint32_t>(random());
      const mbf::SingleBytes bytes{static_cast<std::uint8_t>(pattern), static_cast<std::uint8_t>(pattern >> 8),
                                   static_cast<std::uint8_t>(pattern >> 16), static_cast<std::uint8_t>(exponent)};
      const float expected = static_cast<float>(mbf::decodeSingle(bytes.data()));
      ASSERT_EQ(std::bit_cast<std::uint32_t>(mbf::decodeSingleToFloat(bytes.data())),
                std::bit_cast<std::uint32_t>(expected))
          << hexFromBytes(bytes);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, MbfWidthTest, testing::Values(kSingle, kDouble),
                         [](const auto& info) { return std::string(info.param.type == 'S' ? "Single" : "Double"); });

TEST(MbfTest, EncodesToTheNearestValueHalvesAwayFromZero) {
  const long double step = std::ldexp(1.0L, -23);  // one unit in the last place of a single in [1, 2)
  const struct {
    long double value;
    const char* singleHex;
  } cases[] = {
      {100, "00004887"},
      {0, "00000000"},
      {0.1L, "CDCC4C7D"},
      {1 + step / 2, "01000081"},  // a half: away from zero
      {-(1 + step / 2), "01008081"},
      {1 + 3 * step / 2, "02000081"},  // a half again, not to even
      {1 + step / 2 - step / 4, "00000081"},
  };
  for (const auto& c : cases) EXPECT_EQ(hexFromBytes(mbf::encodeSingle(c.value)), c.singleHex) << c.value;
  EXPECT_EQ(hexFromBytes(mbf::encodeDouble(0.1L)), "CDCCCCCCCCCC4C7D");
  EXPECT_EQ(hexFromBytes(mbf::encodeDouble(100)), "0000000000004887");
}

TEST(MbfTest, IntegersMatchTheTable) {
  for (const auto& row : readVectorTable("int16.tsv")) {
    const auto value = static_cast<std::int16_t>(storedValue('I', row["hex"]));
    EXPECT_EQ(hexFromBytes(mbf::encodeInteger(value)), row["mki"]) << "line " << row.line();
  }
}

}  // namespace
}  // namespace tx
