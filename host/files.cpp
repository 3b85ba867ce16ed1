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

IoError fileNotFound(std::string_view dosName, const Drives::HostPath& target) {
  return IoError(code::FileNotFound, std::string(dosName), target.shown() + ", which does not exist",
                 driveVariable(target.drive));
}

// Opens a file of a drive without blocking (a FIFO in its place must not
// hang the open) and keeps it only when it is a regular file.
FileHandle openFile(const Drives& drives, const Drives::HostPath& where, int flags, struct stat& info) {
  FileHandle file = drives.open(where, flags | O_NONBLOCK | O_NOCTTY);
  if (::fstat(file.fd(), &info) != 0) fail(errno, where.path.string());
  if (!S_ISREG(info.st_mode))
    throw IoError(code::PathFileAccessError, "not a regular file: " + where.path.string(),
                  where.shown() + ", which is not a regular file", driveVariable(where.drive));
  return file;
}

// An existing file opened for reading, remembered as one of the inputs.
FileHandle openInput(const Drives& drives, std::string_view dosName) {
  Drives::HostPath target = drives.resolve(dosName);
  if (!target.exists) throw fileNotFound(dosName, target);
  struct stat info {};
  FileHandle file = openFile(drives, target, O_RDONLY, info);
  drives.noteInput(info.st_dev, info.st_ino);
  return file;
}

}  // namespace

RandomFile::RandomFile(const Drives& drives, std::string_view dosName, std::size_t recordLength, Mode mode)
    : recordLength_(recordLength == 0 ? kDefaultRecordLength : recordLength), where_(drives.resolve(dosName)) {
  struct stat info {};
  file_ = openFile(drives, where_, (mode == Mode::ReadOnly ? O_RDONLY : O_RDWR) | O_CREAT, info);
  if (mode == Mode::ReadOnly) drives.noteInput(info.st_dev, info.st_ino);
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

std::string readTextFile(const Drives& drives, std::string_view dosName, std::size_t maxBytes) {
  FileHandle file = openInput(drives, dosName);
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
    if (content.size() > maxBytes)
      throw IoError(code::OutOfStringSpace,
                    std::string(dosName) + " is larger than " + std::to_string(maxBytes) + " bytes");
  }
  return content;
}

std::filesystem::path testForInput(const Drives& drives, std::string_view dosName) {
  openInput(drives, dosName);
  return drives.resolve(dosName).path;
}

TextOutputFile::TextOutputFile(const Drives& drives, std::string_view dosName) : name_(dosName) {
  Drives::HostPath target = drives.resolve(dosName);
  struct stat info {};
  // Not truncated on opening: it may turn out to be one of the inputs.
  file_ = openFile(drives, target, O_WRONLY | O_CREAT, info);
  if (drives.isInput(info.st_dev, info.st_ino))
    throw IoError(code::PathFileAccessError, std::string(dosName) + " is a file the module reads",
                  target.shown() + ", which is one of the files the run reads", driveVariable(target.drive));
  if (::ftruncate(file_.fd(), 0) != 0) fail(errno, dosName);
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
  if (!target.exists) throw fileNotFound(dosName, target);
  drives.remove(target);
}

}  // namespace tx::host
