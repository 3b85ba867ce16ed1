#pragma once
// An open host file descriptor, closed on destruction.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tx::host {

class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(FileHandle&& other) noexcept : fd_(other.release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  ~FileHandle() { close(); }
  int fd() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  int release();
  void close();

 private:
  int fd_ = -1;
};

// Opens a file that a setting names (the key script, the screen log) with
// open(2) `flags`, without waiting: a FIFO in its place cannot block the
// open. Only a regular file is kept; anything else, or a file that cannot be
// opened, is a HostSetupError that names it as `what`.
FileHandle openRegularFile(const std::filesystem::path& path, int flags, std::string_view what);

// Writes `bytes` whole to `fd`, writing on where a signal interrupts a
// write. What went out: all of it, or less when a write failed, with the
// errno of that write (EIO for a write that took nothing).
struct Written {
  std::size_t bytes = 0;
  int error = 0;
};
Written writeAll(int fd, std::string_view bytes);

// Reads from `fd` until its end or until `text` holds more than `maxBytes`
// (one byte more tells a file that is too large), through interruptions;
// the errno of a read that failed, else 0.
int readAllUpTo(int fd, std::size_t maxBytes, std::string& text);

}  // namespace tx::host
