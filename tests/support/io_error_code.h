#pragma once
// The system's error code a step fails with, or 0 when it works.
#include <functional>

#include "host/io_error.h"

namespace tx::test {

inline int ioErrorCode(const std::function<void()>& step) {
  try {
    step();
  } catch (const host::IoError& e) {
    return e.code();
  }
  return 0;
}

}  // namespace tx::test
