#pragma once
// Bounds the address space of this process to what it holds now and
// `room` more bytes, as `ulimit -v` would, so that a larger reservation
// fails. For a child process of a death test: the bound stays.
#include <sys/resource.h>

namespace tx::test {

// False when the bound cannot be set.
bool limitAddressSpaceBeyondUse(rlim_t room);

}  // namespace tx::test
