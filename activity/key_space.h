#pragma once
// The space the sort keys of the activity list draw on: a fixed number of
// bytes, set by TX_STRING_SPACE, so that a list can never outgrow it. Each
// key takes its length in bytes.
#include <cstddef>

#include "frame/record_fields.h"

namespace tx::activity {

// An activity list holds at most this many assets.
inline constexpr std::size_t kListCapacity = 5000;
// The longest sort key: the widest group field (user field 2) and the date
// as " YYMMDD".
inline constexpr std::size_t kLongestKey = records::master1::userField2.width + 7;
// The acquisition scan ends its list when less than this is free.
inline constexpr std::size_t kKeySpaceReserve = 4000;

class KeySpace {
 public:
  // Room for a full list of the longest keys, with the reserve the scan
  // keeps free.
  static constexpr std::size_t kDefaultBytes = kListCapacity * kLongestKey + kKeySpaceReserve;
  static_assert(kDefaultBytes == 139'000, "the documented default of TX_STRING_SPACE");

  explicit KeySpace(std::size_t bytes) : size_(bytes) {}

  std::size_t free() const { return size_ - used_; }
  // Takes room for a key; false when it does not fit.
  bool take(std::size_t bytes);
  // Every key is given back (a list is rebuilt).
  void clear() { used_ = 0; }

 private:
  std::size_t size_;
  std::size_t used_ = 0;
};

}  // namespace tx::activity
