#include "host/files.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "host/error_codes.h"
#include "host/io_error.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace tx::host {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

class FilesTest : public ::testing::Test {
 protected:
  FilesTest() : drives_({{'B', dir_.path()}}, 'B') {}
  TempDir dir_;
  Drives drives_;
};

TEST_F(FilesTest, RandomOpenCreatesAMissingFileEmpty) {
  RandomFile file(drives_, "B:MASTER1.LDG", 320);
  EXPECT_EQ(file.length(), 0u);
  EXPECT_TRUE(fs::exists(dir_ / "MASTER1.LDG"));
}

TEST_F(FilesTest, RecordsAreReadWholeAndPastTheEndAsZeroBytes) {
  std::string bytes;
  for (int r = 0; r < 3; ++r) bytes += std::string(4, static_cast<char>('a' + r));
  bytes += "zz";  // a short last record
  writeFile(dir_ / "F.LDG", bytes);
  RandomFile file(drives_, "B:f.ldg", 4);
  std::array<std::uint8_t, 4> record{};
  file.read(2, record);
  EXPECT_EQ(std::string(record.begin(), record.end()), "bbbb");
  file.read(4, record);
  EXPECT_EQ(std::string(record.begin(), record.end()), std::string("zz\0\0", 4));
  file.read(9, record);
  EXPECT_EQ(std::string(record.begin(), record.end()), std::string(4, '\0'));
  EXPECT_THROW(file.read(0, record), IoError);
}

TEST_F(FilesTest, AForwardPassReadsTheHostInLargeBlocks) {
  writeFile(dir_ / "BIG.LDG", std::string(320 * 5000, 'x'));
  RandomFile file(drives_, "B:BIG.LDG", 320);
  std::array<std::uint8_t, 320> record{};
  for (int r = 1; r <= 5000; ++r) file.read(static_cast<std::uint64_t>(r), record);
  EXPECT_LE(file.hostReads(), 8u);
}

TEST_F(FilesTest, AReadThatJumpsReadsOnlyItsRecord) {
  auto recordText = [](int r) {
    std::string text = std::to_string(r);
    return text.append(320 - text.size(), ' ');
  };
  std::string bytes;
  for (int r = 1; r <= 5000; ++r) bytes += recordText(r);
  writeFile(dir_ / "BIG.LDG", bytes);
  RandomFile file(drives_, "B:BIG.LDG", 320);
  std::array<std::uint8_t, 320> record{};
  for (int r = 1; r <= 5000; ++r) file.read(static_cast<std::uint64_t>(r), record);
  EXPECT_EQ(file.hostBytesRead(), 5000u * 320);
  // Steps of 2919 (mod 5000) visit every record, never the one after the
  // last, and end on record 1.
  for (int k = 1; k <= 5000; ++k) {
    const int r = k * 2919 % 5000 + 1;
    file.read(static_cast<std::uint64_t>(r), record);
    ASSERT_EQ(std::string(record.begin(), record.end()), recordText(r));
  }
  EXPECT_EQ(file.hostBytesRead(), 2 * 5000u * 320);
  // A forward pass from there reads ahead again: records 2-5000 in blocks
  // of 819 records (256 KiB of whole records), 7 host reads.
  const std::uint64_t readsBefore = file.hostReads();
  for (int r = 1; r <= 5000; ++r) file.read(static_cast<std::uint64_t>(r), record);
  EXPECT_EQ(file.hostReads() - readsBefore, 7u);
  EXPECT_EQ(file.hostBytesRead(), 3 * 5000u * 320 - 320);
}

TEST_F(FilesTest, SequentialInputOfAMissingFileFailsWith53) {
  try {
    readTextFile(drives_, "B:sequence.ldg");
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.code(), 53);
  }
  EXPECT_FALSE(fs::exists(dir_ / "sequence.ldg"));
  writeFile(dir_ / "SEQUENCE.LDG", "1,\"A\",0\r\n");
  EXPECT_EQ(readTextFile(drives_, "B:sequence.ldg"), "1,\"A\",0\r\n");
}

TEST_F(FilesTest, OutputReplacesAnEarlierFileAndDeleteRemovesIt) {
  writeFile(dir_ / "master.asc", "old content");
  {
    TextOutputFile out(drives_, "B:master.asc");
    out.write("new\r\n");
    out.close();
  }
  EXPECT_EQ(readFile(dir_ / "master.asc"), "new\r\n");
  deleteFile(drives_, "B:MASTER.ASC");
  EXPECT_FALSE(fs::exists(dir_ / "master.asc"));
  EXPECT_THROW(deleteFile(drives_, "B:MASTER.ASC"), IoError);
}

TEST_F(FilesTest, ATextFileLargerThanItsLimitIsOutOfStringSpace) {
  writeFile(dir_ / "sequence.ldg", std::string(10, 'x'));
  EXPECT_EQ(readTextFile(drives_, "B:sequence.ldg", 10), std::string(10, 'x'));
  try {
    readTextFile(drives_, "B:sequence.ldg", 9);
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.code(), 14);
  }
  EXPECT_EQ(kMaxTextFileBytes, 65536u);
}

TEST_F(FilesTest, AFailingFlushReportsDiskFullKeepsWhatFitAndAbandonNeverThrows) {
  TextOutputFile out(drives_, "B:master.asc");
  out.write("line 1\r\nline 2\r\n");  // buffered: nothing reaches the disk yet
  {
    test::FileSizeLimit limit(10);  // a "disk" with room for "line 1\r\nli"
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        out.flush();
        FAIL() << "no error";
      } catch (const IoError& e) {
        EXPECT_EQ(e.code(), 61);
      }
    }
    out.abandon();
  }
  EXPECT_NO_THROW(out.close());
  EXPECT_EQ(readFile(dir_ / "master.asc"), "line 1\r\nli");
}

// The output buffer holds 64 KiB: 65 lines of 1000 bytes fit (65,000
// bytes), the 66th write finds it full, writes it out and fails there.
TEST_F(FilesTest, AFullDiskIsReportedByTheWriteThatFindsTheBufferFull) {
  TextOutputFile out(drives_, "B:master.asc");
  const std::string line(1000, 'x');
  int writes = 0;
  {
    test::FileSizeLimit limit(10);  // a disk with room for 10 bytes
    try {
      for (; writes < 100; ++writes) out.write(line);
    } catch (const IoError& e) {
      EXPECT_EQ(e.code(), 61);
    }
  }
  EXPECT_EQ(writes, 65);  // 65 lines fit the 64 KiB buffer; the 66th write flushes it and fails
  out.abandon();
}

TEST(ErrorCodes, HostFailuresMapOntoTheSystemCodes) {
  struct Case {
    int err, disk, printer;
  } cases[] = {
      {ENOENT, 53, 68}, {ENOTDIR, 76, 68}, {ENOSPC, 61, 27}, {EROFS, 70, 68},  {EACCES, 70, 68},
      {EIO, 72, 57},    {EMFILE, 67, 57},  {EPIPE, 75, 25},  {EAGAIN, 75, 24}, {ENOMEM, 7, 57},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(diskErrorCode(c.err), c.disk) << c.err;
    EXPECT_EQ(printerErrorCode(c.err), c.printer) << c.err;
  }
}

}  // namespace
}  // namespace tx::host
