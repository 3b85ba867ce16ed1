/*
 * Owns host descriptors and moves whole texts through them. A FileHandle holds one descriptor or
 * -1, and a move empties its source, so one handle closes it. openRegularFile throws on failure,
 * while writeAll and readAllUpTo return the errno and keep what was transferred before it.
 */
#include "host/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "host/host_error.h"

namespace tx::host {

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.release();
  }
  return *this;
}

int FileHandle::release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

void FileHandle::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

FileHandle openRegularFile(const std::filesystem::path& path, int flags, std::string_view what) {
  const std::string name = std::string(what) + " " + path.string();
  FileHandle file(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (!file.isOpen()) throw HostSetupError("cannot open " + name + ": " + std::strerror(errno));
  struct stat info {};
  // Asks the open descriptor, not the path, so the answer is about the file that was opened even
  // if the path changes meanwhile.
  if (::fstat(file.fd(), &info) != 0) throw HostSetupError("cannot look at " + name + ": " + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) throw HostSetupError(name + " is not a regular file");
  return file;
}

Written writeAll(int fd, std::string_view bytes) {
  Written written;
  while (written.bytes < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written.bytes, bytes.size() - written.bytes);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing sets no errno and could repeat forever, so it ends the loop as
    // EIO.
    if (n <= 0) {
      written.error = n < 0 ? errno : EIO;
      break;
    }
    written.bytes += static_cast<std::size_t>(n);
  }
  return written;
}

int readAllUpTo(int fd, std::size_t maxBytes, std::string& text) {
  // The text grows with what is read: no buffer of the limit's size is filled.
  char chunk[16 * 1024];
  while (text.size() <= maxBytes) {
    // With maxBytes 10 and 4 bytes held, this asks for at most 7; reaching 11 ends the loop.
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, maxBytes + 1 - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace tx::host
