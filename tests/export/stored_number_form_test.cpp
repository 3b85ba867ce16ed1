// The export's number forms written straight from the stored bytes: the
// same text as the general path (writtenNumber) gives the decoded value.
#include "export/stored_number_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "frame/mbf.h"
#include "tests/support/vectors.h"

namespace tx::export_ {
namespace {

using test::bytesFromHex;
using test::hexFromBytes;
using test::readVectorTable;
using test::storedValue;

std::string storedExport(std::span<const std::uint8_t> bytes, Precision precision) {
  char text[kExportNumberRoom];
  char* end = precision == Precision::Single ? writeStoredNumber<Precision::Single>(text, bytes.data())
                                             : writeStoredNumber<Precision::Double>(text, bytes.data());
  return std::string(text, end);
}

TEST(StoredNumberForm, EveryRowOfTheVectorTables) {
  for (const auto& [file, precision] :
       {std::pair{"mbf_single.tsv", Precision::Single}, std::pair{"mbf_double.tsv", Precision::Double}}) {
    for (const auto& row : readVectorTable(file)) {
      EXPECT_EQ(storedExport(bytesFromHex(row["hex"]), precision), row["write"]) << file << " line " << row.line();
    }
  }
  for (const auto& row : readVectorTable("int16.tsv")) {
    char text[kExportNumberRoom];
    const auto value = static_cast<std::int16_t>(storedValue('I', row["hex"]));
    EXPECT_EQ(std::string(text, writeIntegerNumber(text, value)), row["write"]) << "int16.tsv line " << row.line();
  }
}

// The stored-bytes path has a fast route for the values the files hold;
// it must write what the general path writes for the decoded value. Every
// exponent byte, both signs, the extreme mantissas, the mantissas nearest
// each power of ten (where rounding carries into a new digit), random ones
// and those nearest a number of hundredths.
TEST(StoredNumberForm, StoredBytesGiveWhatTheGeneralPathGivesTheirValue) {
  std::mt19937_64 random(20240611);
  for (const Precision precision : {Precision::Single, Precision::Double}) {
    const int width = precision == Precision::Single ? 24 : 56;
    const std::uint64_t lowest = std::uint64_t{1} << (width - 1), highest = (std::uint64_t{1} << width) - 1;
    for (int exponent = 1; exponent < 256; ++exponent) {
      std::vector<std::uint64_t> mantissas = {lowest, lowest + 1, highest - 1, highest};
      const int scale = exponent - 128 - width;  // value = mantissa * 2^scale
      for (int power = -45; power <= 40; ++power) {
        const long double nearest = std::round(std::ldexp(std::pow(10.0L, power), -scale));
        if (nearest < lowest - 2.0L || nearest > highest + 2.0L) continue;
        for (int step = -2; step <= 2; ++step) {
          const long double m = nearest + step;
          if (m >= lowest && m <= highest) mantissas.push_back(static_cast<std::uint64_t>(m));
        }
      }
      for (int i = 0; i < 200; ++i) mantissas.push_back(lowest | (random() & (lowest - 1)));
      // Amounts in cents: the mantissas nearest a number of hundredths, and their neighbours.
      for (int i = 0; i < 50; ++i) {
        const auto any = static_cast<long double>(lowest | (random() & (lowest - 1)));
        const long double cents = std::round(std::ldexp(any, scale) * 100);
        const long double nearest = std::round(std::ldexp(cents / 100, -scale));
        for (int step = -1; step <= 1; ++step) {
          const long double m = nearest + step;
          if (m >= lowest && m <= highest) mantissas.push_back(static_cast<std::uint64_t>(m));
        }
      }
      for (const std::uint64_t mantissa : mantissas) {
        for (const bool negative : {false, true}) {
          std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width / 8 + 1));
          for (std::size_t i = 0; i + 1 < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
          bytes[bytes.size() - 2] = static_cast<std::uint8_t>((bytes[bytes.size() - 2] & 0x7F) | (negative ? 0x80 : 0));
          bytes.back() = static_cast<std::uint8_t>(exponent);
          const long double value =
              precision == Precision::Single ? mbf::decodeSingle(bytes.data()) : mbf::decodeDouble(bytes.data());
          ASSERT_EQ(storedExport(bytes, precision), writtenNumber(value, precision)) << hexFromBytes(bytes);
        }
      }
    }
  }
}

}  // namespace
}  // namespace tx::export_
