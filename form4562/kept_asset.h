#pragma once
// What the asset pass keeps of an asset it puts on a line list: every field
// the pages and the attachment schedules print of it, taken from the record
// the pass read, so that printing reads no record. A line list can hold
// nearly every asset of a company, so the entry is compact: texts at their
// fixed widths, amounts in their 8-byte stored form, the Section 179 expense
// in the 4 bytes of its single.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "frame/exact_value.h"
#include "frame/mbf.h"

namespace tx::form4562 {

// A text of a fixed width: the first Width characters of what it is given,
// blank-padded when that is shorter.
template <std::size_t Width>
class FixedText {
 public:
  FixedText() { chars_.fill(' '); }
  FixedText(std::string_view text) {
    const std::size_t length = std::min(text.size(), Width);
    std::copy_n(text.data(), length, chars_.data());
    std::fill(chars_.begin() + static_cast<std::ptrdiff_t>(length), chars_.end(), ' ');
  }
  std::string_view view() const { return {chars_.data(), Width}; }

 private:
  std::array<char, Width> chars_;
};

// An amount as the records store it, an 8-byte MBF double. Those 8 bytes
// hold it exactly, where a long double (which does too) takes 16; it is
// decoded, exactly, where it is added up or printed: straight to an
// ExactValue there.
class StoredAmount {
 public:
  StoredAmount() = default;
  explicit StoredAmount(const mbf::DoubleBytes& bytes) : bytes_(bytes) {}
  // The 8 bytes of a field at `bytes`.
  static StoredAmount at(const std::uint8_t* bytes) {
    StoredAmount amount;
    std::copy_n(bytes, amount.bytes_.size(), amount.bytes_.begin());
    return amount;
  }

  long double value() const { return mbf::decodeDouble(bytes_.data()); }
  ExactValue exact() const { return ExactValue::ofStoredDouble(bytes_.data()); }

 private:
  mbf::DoubleBytes bytes_{};
};

// A float kept in its 4 bytes without their alignment, so that an entry
// takes only the bytes of its fields.
class PackedFloat {
 public:
  PackedFloat(float value = 0) { std::memcpy(bytes_.data(), &value, sizeof value); }
  operator float() const {
    float value;
    std::memcpy(&value, bytes_.data(), sizeof value);
    return value;
  }

 private:
  std::array<std::uint8_t, sizeof(float)> bytes_;
};

struct KeptAsset {
  FixedText<5> assetNumber;   // as stored
  FixedText<25> description;  // as stored
  FixedText<8> dateText;      // "MM/DD/YY", "00/00/00" without a date
  FixedText<2> periodText;    // the recovery period as stored
  StoredAmount cost;          // book 1
  StoredAmount currentDepreciation;
  StoredAmount investmentTaxCredit;
  PackedFloat section179Expense;        // book 1, single as stored
  bool creditReducesBasis : 1 = false;  // credit basis flag "Y", placed in service 83 to 99
  bool automobile : 1 = false;          // listed-property code "A"
  bool placedInServiceThisYear : 1 = false;

  // cost - Section 179 expense (the recovery-property attachments), as a
  // long double subtraction gives it.
  ExactValue basisBeforeCredit() const { return difference(cost.exact(), ExactValue::ofSingle(section179Expense)); }
  // That, less half the investment tax credit when the credit reduces the basis.
  ExactValue basis() const;
};

// Nearly every asset of a company can be on a list, some on two: the size
// of an entry is the memory a large run needs.
static_assert(sizeof(KeptAsset) == 69, "keep the kept asset compact: the bytes of its fields");

}  // namespace tx::form4562
