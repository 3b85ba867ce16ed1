#include "host/reserved_memory.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "host/host_error.h"

namespace tx::host {

ReservedMemory::ReservedMemory(std::size_t bytes, std::string_view what) : size_(bytes) {
  if (bytes == 0) return;
  // An anonymous mapping, accounted for in whole now (no MAP_NORESERVE), so
  // that a block the machine cannot back is refused here.
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED)
    throw HostSetupError(std::string(what) + " of " + std::to_string(bytes) +
                         " bytes cannot be reserved: " + std::strerror(errno));
  data_ = static_cast<std::uint8_t*>(block);
}

ReservedMemory::~ReservedMemory() {
  if (data_ != nullptr) ::munmap(data_, size_);
}

}  // namespace tx::host
