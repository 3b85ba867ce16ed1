#include "host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "host/error_codes.h"
#include "host/io_error.h"

namespace tx::host {

namespace {

constexpr int kBadRecordNumber = 63;

[[noreturn]] void fail(int err, std::string_view what) { throw IoError(diskErrorCode(err), std::string(what)); }

IoError fileNotFound(std::string_view dosName, const Drives::HostPath& target) {
  return target.failure(code::FileNotFound, std::string(dosName), "which does not exist");
}

IoError notARegularFile(const Drives::HostPath& where) {
  return where.failure(code::PathFileAccessError, "not a regular file: " + where.path.string(),
                       "which is not a regular file");
}

// Opens a file of a drive without blocking (a FIFO in its place must not
// hang the open) and keeps it only when it is a regular file.
FileHandle openFile(const Drives& drives, const Drives::HostPath& where, int flags, struct stat& info) {
  FileHandle file = drives.open(where, flags | O_NONBLOCK | O_NOCTTY);
  if (::fstat(file.fd(), &info) != 0) fail(errno, where.path.string());
  if (!S_ISREG(info.st_mode)) throw notARegularFile(where);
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
  lengthAtOpen_ = static_cast<std::uint64_t>(info.st_size);
}

std::uint64_t RandomFile::length() const {
  struct stat info {};
  if (::fstat(file_.fd(), &info) != 0) fail(errno, "file length");
  return static_cast<std::uint64_t>(info.st_size);
}

std::span<const std::uint8_t> RandomFile::read(std::uint64_t record) {
  return {inBlock(record, recordLength_), recordLength_};
}

void RandomFile::read(std::uint64_t record, std::span<std::uint8_t> out) {
  std::memcpy(out.data(), inBlock(record, out.size()), out.size());
}

const std::uint8_t* RandomFile::inBlock(std::uint64_t record, std::size_t size) {
  if (record == 0) throw IoError(kBadRecordNumber, "record 0");
  const std::uint64_t offset = (record - 1) * recordLength_;
  const std::uint64_t end = offset + size;
  if (offset < blockStart_ || end > blockStart_ + blockBytes_) {
    // Refill the block from this record on. A read that goes on where the
    // block ends (a forward pass) reads ahead a large block of whole records,
    // up to the end of the file; a jump elsewhere (a re-read in another
    // order) reads its record only.
    std::size_t want = size;
    if (offset == blockStart_ + blockBytes_) {
      const std::uint64_t left = lengthAtOpen_ > offset ? lengthAtOpen_ - offset : 0;
      const std::uint64_t records =
          std::min<std::uint64_t>(kBlockBytes / recordLength_, (left + recordLength_ - 1) / recordLength_);
      want = std::max(want, static_cast<std::size_t>(records) * recordLength_);
    }
    if (capacity_ < want) {
      block_ = std::make_unique_for_overwrite<std::uint8_t[]>(want);
      capacity_ = want;
    }
    blockBytes_ = 0;
    std::size_t got = 0;
    while (got < want) {
      ssize_t n = ::pread(file_.fd(), block_.get() + got, want - got, static_cast<off_t>(offset + got));
      if (n < 0) {
        if (errno == EINTR) continue;
        fail(errno, "read");
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    ++hostReads_;
    hostBytesRead_ += got;
    std::fill(block_.get() + got, block_.get() + want, 0);  // past the end: zero bytes
    blockStart_ = offset;
    blockBytes_ = want;
  }
  ++recordsRead_;
  return block_.get() + (offset - blockStart_);
}

std::string readTextFile(const Drives& drives, std::string_view dosName, std::size_t maxBytes) {
  FileHandle file = openInput(drives, dosName);
  std::string content;
  if (const int error = readAllUpTo(file.fd(), maxBytes, content); error != 0) fail(error, dosName);
  if (content.size() > maxBytes)
    throw IoError(code::OutOfStringSpace,
                  std::string(dosName) + " is larger than " + std::to_string(maxBytes) + " bytes");
  return content;
}

std::filesystem::path testForInput(const Drives& drives, std::string_view dosName) {
  openInput(drives, dosName);
  return drives.resolve(dosName).path;
}

namespace {

// The folder that holds `target`, opened beneath its drive's folder.
FileHandle openFolderOf(const Drives& drives, const Drives::HostPath& target) {
  std::vector<std::string> names = target.names;
  names.pop_back();
  return drives.open({target.path.parent_path(), true, target.drive, std::move(names)}, O_PATH | O_DIRECTORY);
}

// What the name stands for now may be replaced only when it is a regular
// file of the drive that the module has not read and that the user may
// write; a link inside the drive that leads nowhere is simply replaced.
void checkReplaceable(const Drives& drives, const Drives::HostPath& target, std::string_view dosName) {
  FileHandle existing;
  try {
    existing = drives.open(target, O_PATH);
  } catch (const IoError& failure) {
    if (failure.code() == code::FileNotFound) return;
    throw;
  }
  struct stat info {};
  if (::fstat(existing.fd(), &info) != 0) fail(errno, dosName);
  if (!S_ISREG(info.st_mode)) throw notARegularFile(target);
  if (drives.isInput(info.st_dev, info.st_ino))
    throw target.failure(code::PathFileAccessError, std::string(dosName) + " is a file the module reads",
                         "which is one of the files the run reads");
  if (::faccessat(existing.fd(), "", W_OK, AT_EMPTY_PATH | AT_EACCESS) != 0) fail(errno, dosName);
}

// A new file in `folder` that no other run can have: a hidden name made of
// the final name, this process and a number, created exclusively.
FileHandle createTemporary(const FileHandle& folder, const std::string& finalName, std::string& temporaryName) {
  constexpr int kAttempts = 100;
  const std::string stem = "." + finalName + "." + std::to_string(::getpid()) + "-";
  for (int attempt = 0;; ++attempt) {
    temporaryName = stem + std::to_string(attempt) + ".tmp";
    const int fd = ::openat(folder.fd(), temporaryName.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) return FileHandle(fd);
    if (errno != EEXIST || attempt + 1 == kAttempts) {
      const int err = errno;
      temporaryName.clear();
      fail(err, finalName);
    }
  }
}

}  // namespace

TextOutputFile::TextOutputFile(const Drives& drives, std::string_view dosName)
    : buffer_(std::make_unique_for_overwrite<char[]>(kBufferBytes)), name_(dosName) {
  const Drives::HostPath target = drives.resolve(dosName);
  if (target.names.empty()) throw IoError(code::PathFileAccessError, "the drive's folder itself: " + name_);
  if (target.exists) checkReplaceable(drives, target, dosName);
  folder_ = openFolderOf(drives, target);
  hostName_ = target.names.back();
  file_ = createTemporary(folder_, hostName_, temporaryName_);
}

TextOutputFile::~TextOutputFile() { abandon(); }

char* TextOutputFile::lineSpace(std::size_t room) {
  if (room > kBufferBytes) throw std::length_error("a line longer than the output buffer");
  if (kBufferBytes - used_ < room) flush();
  return buffer_.get() + used_;
}

void TextOutputFile::writeLine(std::string_view line) {
  char* at = lineSpace(line.size());
  std::memcpy(at, line.data(), line.size());
  commitLine(at + line.size());
}

void TextOutputFile::flush() {
  const Written written = writeAll(file_.fd(), {buffer_.get(), used_});
  if (written.error != 0) {
    // Keep only what is still to be written; the lines that went out whole count.
    const auto whole = static_cast<std::uint64_t>(std::count(buffer_.get(), buffer_.get() + written.bytes, '\n'));
    linesWritten_ += whole;
    bufferedLines_ -= whole;
    std::memmove(buffer_.get(), buffer_.get() + written.bytes, used_ - written.bytes);
    used_ -= written.bytes;
    fail(written.error, "write");
  }
  linesWritten_ += bufferedLines_;
  bufferedLines_ = 0;
  used_ = 0;
}

bool TextOutputFile::rename() noexcept {
  return ::renameat(folder_.fd(), temporaryName_.c_str(), folder_.fd(), hostName_.c_str()) == 0;
}

void TextOutputFile::close() {
  if (!isOpen()) return;
  flush();
  file_.close();
  if (!rename()) fail(errno, name_);
  inPlace_ = true;
  temporaryName_.clear();
  folder_.close();
}

void TextOutputFile::abandon() noexcept {
  if (!isOpen()) return;
  try {
    if (file_.isOpen()) flush();
  } catch (const IoError&) {
    // Already reported, or the run is being abandoned: what was written stays.
  }
  used_ = 0;
  file_.close();
  inPlace_ = rename();
  if (!inPlace_) ::unlinkat(folder_.fd(), temporaryName_.c_str(), 0);
  temporaryName_.clear();
  folder_.close();
}

void deleteFile(const Drives& drives, std::string_view dosName) {
  Drives::HostPath target = drives.resolve(dosName);
  if (!target.exists) throw fileNotFound(dosName, target);
  drives.remove(target);
}

}  // namespace tx::host
