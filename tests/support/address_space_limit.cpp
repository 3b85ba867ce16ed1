/*
 * Turns the page count the kernel reports for this process into bytes and sets the soft
 * address-space limit `room` bytes above it.
 */
#include "tests/support/address_space_limit.h"

#include <unistd.h>

#include <fstream>

namespace tx::test {

bool limitAddressSpaceBeyondUse(rlim_t room) {
  std::ifstream statm("/proc/self/statm");  // its first number: the pages held
  rlim_t pages = 0;
  if (!(statm >> pages)) return false;
  // The hard limit is asked for as infinite, which an unprivileged process with a lower hard limit
  // is refused; the result is then false.
  const rlimit limit{pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + room, RLIM_INFINITY};
  return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace tx::test
