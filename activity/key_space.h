#pragma once
// The space the sort keys of the activity list draw on: a fixed number of
// bytes, set by TX_STRING_SPACE, so that a list can never outgrow it. Each
// key takes its length in bytes.
#include <cstddef>

namespace tx::activity {

class KeySpace {
 public:
  // Room for a full list of the longest keys, with the reserve the scan
  // keeps free.
  static constexpr std::size_t kDefaultBytes = 5000 * 27 + 4000;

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
