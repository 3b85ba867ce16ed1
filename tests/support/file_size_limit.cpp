/*
 * Lowers the soft file-size limit on construction and restores the saved limit and signal handler
 * on destruction.
 */
#include "tests/support/file_size_limit.h"

#include <csignal>

namespace tx::test {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &previous_);
  rlimit limit = previous_;
  // The hard limit stays, so the soft one can be raised again without privilege.
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &previous_);
  std::signal(SIGXFSZ, previousSignal_);
}

// SIGXFSZ stays ignored until destruction.
void FileSizeLimit::lift() { setrlimit(RLIMIT_FSIZE, &previous_); }

}  // namespace tx::test
