#include "host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/error_codes.h"
#include "host/io_error.h"

namespace tx::host {

namespace {

constexpr int kBadRecordNumber = 63;

[[noreturn]] void fail(int err, std::string_view what) { throw IoError(diskErrorCode(err), std::string(what)); }

FileHandle openHost(const Drives::HostPath& target, int flags, std::string_view dosName) {
  if (target.exists) {
    struct stat info {};
    if (::stat(target.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) fail(EISDIR, dosName);
  }
  int fd = ::open(target.path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) fail(errno, dosName);
  return FileHandle(fd);
}

}  // namespace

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

RandomFile::RandomFile(const Drives& drives, std::string_view dosName, std::size_t recordLength, Mode mode)
    : recordLength_(recordLength == 0 ? kDefaultRecordLength : recordLength) {
  Drives::HostPath target = drives.resolve(dosName);
  int flags = mode == Mode::ReadOnly ? O_RDONLY : O_RDWR;
  file_ = openHost(target, flags | O_CREAT, dosName);
}

std::uint64_t RandomFile::length() const {
  struct stat info {};
  if (::fstat(file_.fd(), &info) != 0) fail(errno, "file length");
  return static_cast<std::uint64_t>(info.st_size);
}

void RandomFile::read(std::uint64_t record, std::span<std::uint8_t> out) {
  if (record == 0) throw IoError(kBadRecordNumber, "record 0");
  const std::uint64_t offset = (record - 1) * recordLength_;
  const std::uint64_t end = offset + out.size();
  if (offset < blockStart_ || end > blockStart_ + block_.size()) {
    // Refill the block from this record on. A read that goes on where the
    // block ends (a forward pass) reads ahead a large block of whole records;
    // a jump elsewhere (a re-read in another order) reads its record only.
    const bool forward = offset == blockStart_ + block_.size();
    const std::size_t want =
        forward ? std::max<std::size_t>(out.size(), kBlockBytes / recordLength_ * recordLength_) : out.size();
    block_.resize(want);
    std::size_t got = 0;
    while (got < want) {
      ssize_t n = ::pread(file_.fd(), block_.data() + got, want - got, static_cast<off_t>(offset + got));
      if (n < 0) {
        if (errno == EINTR) continue;
        block_.clear();
        fail(errno, "read");
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    ++hostReads_;
    hostBytesRead_ += got;
    std::fill(block_.begin() + static_cast<std::ptrdiff_t>(got), block_.end(), 0);  // past the end: zero bytes
    blockStart_ = offset;
  }
  std::memcpy(out.data(), block_.data() + (offset - blockStart_), out.size());
  ++recordsRead_;
}

std::string readTextFile(const Drives& drives, std::string_view dosName) {
  Drives::HostPath target = drives.resolve(dosName);
  if (!target.exists) throw IoError(code::FileNotFound, std::string(dosName));
  FileHandle file = openHost(target, O_RDONLY, dosName);
  std::string content;
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(file.fd(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, dosName);
    }
    if (n == 0) break;
    content.append(chunk, static_cast<std::size_t>(n));
  }
  return content;
}

std::filesystem::path testForInput(const Drives& drives, std::string_view dosName) {
  Drives::HostPath target = drives.resolve(dosName);
  if (!target.exists) throw IoError(code::FileNotFound, std::string(dosName));
  openHost(target, O_RDONLY, dosName);
  return target.path;
}

TextOutputFile::TextOutputFile(const Drives& drives, std::string_view dosName) : name_(dosName) {
  Drives::HostPath target = drives.resolve(dosName);
  file_ = openHost(target, O_WRONLY | O_CREAT | O_TRUNC, dosName);
  buffer_.reserve(kBufferBytes);
}

TextOutputFile::~TextOutputFile() { abandon(); }

void TextOutputFile::write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > kBufferBytes) flush();
  buffer_.append(bytes);
}

void TextOutputFile::flush() {
  std::size_t written = 0;
  while (written < buffer_.size()) {
    ssize_t n = ::write(file_.fd(), buffer_.data() + written, buffer_.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      buffer_.erase(0, written);  // keep only what is still to be written
      fail(err, "write");
    }
    linesWritten_ +=
        static_cast<std::uint64_t>(std::count(buffer_.data() + written, buffer_.data() + written + n, '\n'));
    written += static_cast<std::size_t>(n);
  }
  buffer_.clear();
}

void TextOutputFile::close() {
  if (!file_.isOpen()) return;
  flush();
  file_.close();
}

void TextOutputFile::abandon() noexcept {
  if (!file_.isOpen()) return;
  try {
    flush();
  } catch (const IoError&) {
    // Already reported, or the run is being abandoned: nothing more to do.
  }
  buffer_.clear();
  file_.close();
}

void deleteFile(const Drives& drives, std::string_view dosName) {
  Drives::HostPath target = drives.resolve(dosName);
  if (!target.exists) throw IoError(code::FileNotFound, std::string(dosName));
  if (::unlink(target.path.c_str()) != 0) fail(errno, dosName);
}

}  // namespace tx::host
