#pragma once
// Files on DOS drives: random-access files of fixed-length records,
// sequential text input and output, delete. Every failure is an IoError
// with the system's error code. Only regular files are files here: a
// folder, FIFO or device in a file's place is error 75, found without
// blocking. A file opened for reading is never opened for output.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/drives.h"
#include "host/file_handle.h"

namespace tx::host {

// A random-access file of fixed-length records numbered from 1. Opening a
// missing file creates it empty; a record read past the end reads as zero
// bytes. Records are served from a read-ahead block, so a forward pass costs
// one host read per block, not per record; a read that jumps elsewhere (a
// re-read in another order) reads only its record.
class RandomFile {
 public:
  enum class Mode { ReadOnly, ReadWrite };
  static constexpr std::size_t kDefaultRecordLength = 128;

  RandomFile(const Drives& drives, std::string_view dosName, std::size_t recordLength, Mode mode = Mode::ReadOnly);

  std::uint64_t length() const;  // bytes
  // Where the file is; `exists` says whether it was there before the open.
  const Drives::HostPath& where() const { return where_; }
  // The file was missing, and the open created it empty.
  bool created() const { return !where_.exists; }
  std::size_t recordLength() const { return recordLength_; }
  // Reads record `record` (1-based) into `out`, whose size is the record length.
  void read(std::uint64_t record, std::span<std::uint8_t> out);
  std::uint64_t hostReads() const { return hostReads_; }          // block reads issued to the host
  std::uint64_t hostBytesRead() const { return hostBytesRead_; }  // bytes those reads returned
  std::uint64_t recordsRead() const { return recordsRead_; }      // records served

 private:
  static constexpr std::size_t kBlockBytes = 256 * 1024;
  FileHandle file_;
  std::size_t recordLength_;
  std::vector<std::uint8_t> block_;
  std::uint64_t blockStart_ = 0;  // byte offset of block_[0]
  std::uint64_t hostReads_ = 0;
  std::uint64_t hostBytesRead_ = 0;
  std::uint64_t recordsRead_ = 0;
  Drives::HostPath where_;
};

// The whole content of a text file opened for sequential input; a missing
// file fails with 53, one larger than maxBytes with 14 (out of string space).
inline constexpr std::size_t kMaxTextFileBytes = 64 * 1024;
std::string readTextFile(const Drives& drives, std::string_view dosName, std::size_t maxBytes = kMaxTextFileBytes);

// Opens an existing file for sequential input and closes it again: a
// presence test. Returns the host path; a missing file fails with 53.
std::filesystem::path testForInput(const Drives& drives, std::string_view dosName);

// Sequential output to a file created anew; a file that the module has
// opened for reading (the same file, under any name) is error 75 and is left
// as it is. Output is buffered; a failing
// host write keeps the bytes it could not write, so running the failed step
// again writes them once, never twice.
class TextOutputFile {
 public:
  TextOutputFile(const Drives& drives, std::string_view dosName);
  ~TextOutputFile();
  TextOutputFile(const TextOutputFile&) = delete;
  TextOutputFile& operator=(const TextOutputFile&) = delete;

  // Appends bytes; flushes first when the buffer has no room for them.
  void write(std::string_view bytes);
  void flush();
  // Flushes and closes; a failure leaves the file open for another try.
  void close();
  // Closes without reporting anything; what cannot be written is dropped.
  void abandon() noexcept;
  bool isOpen() const { return file_.isOpen(); }

  // The file's DOS name, and the lines that have reached it so far.
  const std::string& name() const { return name_; }
  std::uint64_t linesWritten() const { return linesWritten_; }

 private:
  // Small enough that a full disk is reported soon after it fills (within
  // one buffer), large enough that the host writes cost little.
  static constexpr std::size_t kBufferBytes = 64 * 1024;
  FileHandle file_;
  std::string buffer_;
  std::string name_;
  std::uint64_t linesWritten_ = 0;
};

void deleteFile(const Drives& drives, std::string_view dosName);

}  // namespace tx::host
