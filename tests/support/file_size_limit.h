#pragma once
// The process may write no file beyond a number of bytes while this lives:
// the host then fails a write part of the way through (EFBIG), as a full disk
// does. SIGXFSZ is ignored meanwhile, so the write fails instead of ending
// the process.
#include <sys/resource.h>

namespace tx::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  void lift();

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = nullptr;
};

}  // namespace tx::test
