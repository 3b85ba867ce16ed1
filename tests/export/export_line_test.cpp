// The export line's two writers write the same bytes: the vector writer,
// where this processor runs it, against the scalar writer (which the
// export cases and the number-form tests hold to the rules), on dense
// lines, which the vector writer converts itself, and on sparse ones, which
// it hands on, with every number field drawn from the edges of the forms
// it takes and from the values it leaves to the scalar writer.
#include "export/export_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "export/line_writers.h"
#include "frame/mbf.h"

namespace tx::export_ {
namespace {

using records::Encoding;

class NumberDraws {
 public:
  explicit NumberDraws(std::uint64_t seed) : random_(seed) {}

  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  std::uint64_t below(std::uint64_t n) { return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random_); }

  // A stored single or double (`width` bytes) from one of the kinds below.
  void storedValue(std::uint8_t* bytes, std::uint8_t width) {
    const bool single = width == 4;
    long double value = 0;
    switch (below(7)) {
      case 0:  // any bytes
        for (std::uint8_t k = 0; k < width; ++k) bytes[k] = static_cast<std::uint8_t>(below(256));
        return;
      case 1:  // a number of hundredths up to where the forms end: 10^7 for a single, 10^10 for a double
        value = static_cast<long double>(below(single ? 10'000'100 : 10'000'000'100)) / 100;
        break;
      case 2:  // a small number of hundredths, a whole number
        value = chance(0.5) ? static_cast<long double>(below(10'000)) / 100 : static_cast<long double>(below(100'000));
        break;
      case 3:  // near the limits: 99,999.99 and 10^7 for a single, 99,999,999.99 and 10^8 for a double
        value = (single ? (chance(0.5) ? 100'000.0L : 10'000'000.0L) : (chance(0.5) ? 1e8L : 1e10L)) -
                static_cast<long double>(below(3)) / 100;
        break;
      case 4:  // a fraction that is not a number of hundredths
        value = static_cast<long double>(below(1'000'000)) / 997;
        break;
      default:  // a whole number or a number of hundredths, its last mantissa bits moved a little
        value = static_cast<long double>(below(100'000)) + static_cast<long double>(below(100)) / 100;
        break;
    }
    if (chance(0.2)) value = -value;
    store(bytes, width, value);
    if (value != 0 && below(7) >= 5) nudge(bytes, width);
    // Exponent bytes at and around every edge of the shifts the forms take.
    if (chance(0.05)) {
      const std::uint8_t edges[] = {1, 2, 119, 120, 121, 128, 129, 151, 152, 153, 183, 184, 185, 255};
      bytes[width - 1] = edges[below(std::size(edges))];
    }
    if (chance(0.02)) bytes[width - 1] = 0;  // zero whatever the other bytes hold
  }

  std::int16_t integer() {
    const std::int16_t edges[] = {0, 1, -1, 9, 10, 99, 100, 9999, 10000, -10000, 32767, -32768};
    return chance(0.3) ? edges[below(std::size(edges))] : static_cast<std::int16_t>(below(65536) - 32768);
  }

 private:
  static void store(std::uint8_t* bytes, std::uint8_t width, long double value) {
    if (width == 4) {
      const auto stored = mbf::encodeSingle(value);
      std::copy(stored.begin(), stored.end(), bytes);
    } else {
      const auto stored = mbf::encodeDouble(value);
      std::copy(stored.begin(), stored.end(), bytes);
    }
  }

  // The mantissa moved by up to 3 units of its last place, either way,
  // carrying through its bytes (below the sign bit).
  void nudge(std::uint8_t* bytes, std::uint8_t width) {
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, bytes, width - 1u);
    const std::uint64_t sign = std::uint64_t{0x80} << (8 * (width - 2));
    const std::uint64_t magnitude = mantissa & (sign - 1);
    const std::uint64_t step = below(4);
    const std::uint64_t moved = chance(0.5) ? magnitude + step : magnitude - std::min(step, magnitude);
    mantissa = (mantissa & sign) | (moved & (sign - 1));
    std::memcpy(bytes, &mantissa, width - 1u);
  }

  std::mt19937_64 random_;
};

// An asset whose number fields are each non-zero with probability `dense`,
// its other bytes anything.
records::AssetRecords drawnAsset(NumberDraws& draws, double dense) {
  records::AssetRecords asset;
  const auto anyByte = [&] { return static_cast<std::uint8_t>(draws.below(256)); };
  std::generate(asset.master1.begin(), asset.master1.end(), anyByte);
  std::generate(asset.master2.begin(), asset.master2.end(), anyByte);
  for (const auto& named : records::assetFieldNames()) {
    const records::Field& field = named.field;
    std::uint8_t* bytes =
        (field.record == records::Record::Master2 ? asset.master2.data() : asset.master1.data()) + field.offset;
    const bool zero = !draws.chance(dense);
    if (field.encoding == Encoding::Integer) {
      const auto stored = mbf::encodeInteger(zero ? 0 : draws.integer());
      std::copy(stored.begin(), stored.end(), bytes);
    } else if (field.encoding == Encoding::Single || field.encoding == Encoding::Double) {
      if (zero) bytes[field.width - 1] = 0;
      else draws.storedValue(bytes, field.width);
    }
  }
  asset.master1[records::master1::propertyClass.offset] = draws.chance(0.2) ? 'L' : 'R';
  return asset;
}

std::string lineOf(const records::AssetRecords& asset, LineWriter writer) {
  char line[kExportLineRoom];
  return {line, writeExportLine(line, records::AssetView(asset), writer)};
}

TEST(ExportLine, TheVectorWriterWritesWhatTheScalarWriterWrites) {
  if (!lineWriterAvailable(LineWriter::Vector)) GTEST_SKIP() << "this processor does not run the vector writer";
  NumberDraws draws(20261226);
  int converted = 0;
  for (int n = 0; n < 30000; ++n) {
    const double dense = (n % 4 == 0) ? 0.3 : 1.0;
    const records::AssetRecords asset = drawnAsset(draws, dense);
    ASSERT_EQ(lineOf(asset, LineWriter::Vector), lineOf(asset, LineWriter::Scalar)) << "asset " << n;
#if TX_VECTOR_LINES
    converted += vectorWriterConverts(records::AssetView(asset));
#endif
  }
  // Both ways through the vector writer were taken, each many times.
  EXPECT_GT(converted, 15000);
  EXPECT_LT(converted, 25000);
}

}  // namespace
}  // namespace tx::export_
