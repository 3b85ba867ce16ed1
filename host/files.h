#pragma once
// Files on DOS drives: random-access files of fixed-length records,
// sequential text input and output, delete. Every failure is an IoError
// with the system's error code. Only regular files are files here: a
// folder, FIFO or device in a file's place is error 75, found without
// blocking. A file opened for reading is never opened for output.
#include <cstddef>
#include <cstdint>
#include <memory>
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
// one host read per block, not per record; the block holds no more than
// what is left of the file (as it was when opened), so a small file gets a
// small block. A read that jumps elsewhere (a re-read in another order)
// reads only its record.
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
  // Record `record` (1-based) where the file holds it: in the read-ahead
  // block, valid until the next read of this file.
  std::span<const std::uint8_t> read(std::uint64_t record);
  // Copies `out.size()` bytes of record `record` (1-based) into `out`.
  void read(std::uint64_t record, std::span<std::uint8_t> out);
  std::uint64_t hostReads() const { return hostReads_; }          // block reads issued to the host
  std::uint64_t hostBytesRead() const { return hostBytesRead_; }  // bytes those reads returned
  std::uint64_t recordsRead() const { return recordsRead_; }      // records served
  std::size_t blockCapacity() const { return capacity_; }         // bytes held for the read-ahead block

  static constexpr std::size_t kBlockBytes = 256 * 1024;

 private:
  // The first `size` bytes of record `record` in the block, which is read
  // first when it does not hold them.
  const std::uint8_t* inBlock(std::uint64_t record, std::size_t size);

  FileHandle file_;
  std::size_t recordLength_;
  std::uint64_t lengthAtOpen_ = 0;
  std::unique_ptr<std::uint8_t[]> block_;
  std::size_t capacity_ = 0;      // bytes of block_
  std::size_t blockBytes_ = 0;    // bytes of block_ in use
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

// Sequential output to a file created anew. The lines go to a new file of
// this run's own in the same folder (created exclusively, never through a
// link), which takes the name when it is closed or abandoned: whatever the
// name stood for before (a file, a link to another file) is replaced, never
// written into, and two runs that write the same name at once each leave a
// whole file, the later one to close winning. What stands under the name may
// be replaced only when it is a regular file of the drive (75 otherwise),
// not one the module has read in this run, by any name (75), and one the
// user may write (70): else it is left as it is. Output is buffered; a
// failing host write keeps the bytes it could not write, so running the
// failed step again writes them once, never twice.
class TextOutputFile {
 public:
  TextOutputFile(const Drives& drives, std::string_view dosName);
  ~TextOutputFile();
  TextOutputFile(const TextOutputFile&) = delete;
  TextOutputFile& operator=(const TextOutputFile&) = delete;

  // Room for one line of up to `room` bytes (at most kBufferBytes) at the
  // end of the buffer, which is written out first when it has less left;
  // commitLine() then takes the line written there, up to `end`.
  char* lineSpace(std::size_t room);
  void commitLine(const char* end) {
    used_ = static_cast<std::size_t>(end - buffer_.get());
    ++bufferedLines_;
  }
  // Appends one line (its bytes end in its line end).
  void writeLine(std::string_view line);
  void flush();
  // Flushes and gives the file its name; a failure leaves it for another try.
  void close();
  // Writes what it can and gives the file its name, reporting nothing. When
  // the name cannot be given, the new file is removed, whatever the name
  // stands for stays as it was, and inPlace() is false.
  void abandon() noexcept;
  bool isOpen() const { return !temporaryName_.empty(); }  // not yet closed or abandoned
  bool inPlace() const { return inPlace_; }

  // The file's DOS name, and the lines that have reached it so far.
  const std::string& name() const { return name_; }
  std::uint64_t linesWritten() const { return linesWritten_; }

  // Small enough that a full disk is reported soon after it fills (within
  // one buffer), large enough that the host writes cost little.
  static constexpr std::size_t kBufferBytes = 64 * 1024;

 private:
  bool rename() noexcept;

  FileHandle folder_;          // the folder the file is made in
  FileHandle file_;            // the new file, open while lines are written
  std::string temporaryName_;  // its host name until it takes the name
  std::string hostName_;       // the name it takes, as the host spells it
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::uint64_t bufferedLines_ = 0;  // the lines in the buffer
  std::string name_;
  std::uint64_t linesWritten_ = 0;
  bool inPlace_ = false;
};

void deleteFile(const Drives& drives, std::string_view dosName);

}  // namespace tx::host
