/*
 * Turns the raw bytes of a record into numbers, and a company's asset number range into a count of
 * records.
 */
#include "frame/records.h"

#include <cmath>

#include "frame/function_library.h"
#include "frame/mbf.h"

namespace tx::records {

// The offset is not checked against the record's size, so the span must cover the whole field.
long double fieldNumber(std::span<const std::uint8_t> record, Field field) {
  const std::uint8_t* bytes = record.data() + field.offset;
  switch (field.encoding) {
    case Encoding::Single: return mbf::decodeSingle(bytes);
    case Encoding::Double: return mbf::decodeDouble(bytes);
    case Encoding::Integer: return mbf::decodeInteger(bytes);
    case Encoding::Digits:
    case Encoding::Text: break;
  }
  return textValue(fieldText(record, field));
}

long CompanyRecord::assetRecordCount() const {
  const long double lowest = number(company::lowestAssetNumber);
  const long double highest = number(company::highestAssetNumber);
  const auto isAssetNumber = [](long double value) { return value >= 0 && value <= kMaxAssetRecords; };
  if (!isAssetNumber(lowest) || !isAssetNumber(highest)) return 0;
  // Both ends count: 1 to 250 gives 250. The range 0 to 99,999 passes the test above yet gives
  // 100,000, which the next line turns into 0.
  const long count = std::lround(static_cast<double>(highest - lowest + 1));
  return count > kMaxAssetRecords ? 0 : count;
}

}  // namespace tx::records
