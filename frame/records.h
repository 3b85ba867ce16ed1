#pragma once
// Record buffers as read from the data files, with field decoding.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "frame/record_fields.h"

namespace tx::records {

// The bytes of a field, text as stored (no trimming).
inline std::string_view fieldText(std::span<const std::uint8_t> record, Field field) {
  return {reinterpret_cast<const char*>(record.data() + field.offset), field.width};
}
// The value of a numeric field: MBF singles and doubles exactly, integers,
// and digit fields through the ordinary decimal parse. Text fields give the
// decimal parse of their text.
long double fieldNumber(std::span<const std::uint8_t> record, Field field);

// The most asset records a company can have.
inline constexpr long kMaxAssetRecords = 99'999;

struct CompanyRecord {
  std::array<std::uint8_t, kCompanyLength> bytes{};

  std::string_view text(Field field) const { return fieldText(bytes, field); }
  long double number(Field field) const { return fieldNumber(bytes, field); }
  // Highest minus lowest asset number plus 1, to the nearest integer; below 1
  // when the highest is below the lowest (no records). An asset number that
  // is not a number from 0 to 99,999, or a count above 99,999, is bad data:
  // the company then has no records (0).
  long assetRecordCount() const;
  // The fiscal year-end month, 1-12 in a sound record.
  int yearEndMonth() const { return static_cast<int>(number(company::yearEndMonth)); }
};

// The two master records of one asset (record r of both files), held.
struct AssetRecords {
  std::array<std::uint8_t, kMaster1Length> master1{};
  std::array<std::uint8_t, kMaster2Length> master2{};

  std::span<std::uint8_t> bytes(Record record) {
    return record == Record::Master2 ? std::span<std::uint8_t>(master2) : std::span<std::uint8_t>(master1);
  }
};

// The two master records of one asset where they are, read through: the
// pass hands over the records where the files were read into (no copy per
// asset), valid while that asset is in hand; a held AssetRecords converts.
class AssetView {
 public:
  AssetView(const std::uint8_t* master1, const std::uint8_t* master2) : master1_(master1), master2_(master2) {}
  AssetView(const AssetRecords& records) : AssetView(records.master1.data(), records.master2.data()) {}

  const std::uint8_t* master1() const { return master1_; }
  const std::uint8_t* master2() const { return master2_; }
  std::span<const std::uint8_t> bytes(Record record) const {
    return record == Record::Master2 ? std::span(master2_, kMaster2Length) : std::span(master1_, kMaster1Length);
  }
  std::string_view text(Field field) const { return fieldText(bytes(field.record), field); }
  long double number(Field field) const { return fieldNumber(bytes(field.record), field); }
  const std::uint8_t* at(Field field) const { return bytes(field.record).data() + field.offset; }

 private:
  const std::uint8_t* master1_;
  const std::uint8_t* master2_;
};

}  // namespace tx::records
