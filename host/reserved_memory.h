#pragma once
// A block of memory reserved from the host at once, of a size fixed when it
// is made. Its pages are given (zero-filled) as they are first touched, so a
// large block costs the memory of what is used of it. A host that cannot
// give the whole block (an address-space limit, more than the machine can
// back) refuses it at once, as a set-up error, never later in the run.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tx::host {

class ReservedMemory {
 public:
  // Throws HostSetupError naming `what` when the host cannot give `bytes`.
  ReservedMemory(std::size_t bytes, std::string_view what);
  ~ReservedMemory();
  ReservedMemory(const ReservedMemory&) = delete;
  ReservedMemory& operator=(const ReservedMemory&) = delete;

  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  std::uint8_t* data_ = nullptr;
  std::size_t size_;
};

}  // namespace tx::host
