#include "host/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "host/error_codes.h"
#include "host/io_error.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/io_error_code.h"
#include "tests/support/temp_dir.h"

namespace tx::host {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

// A file made immutable while this lives, where the file system and the
// process's rights allow it: then not even the superuser may write it.
class ImmutableFile {
 public:
  explicit ImmutableFile(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    set_ = change(true);
  }
  ~ImmutableFile() {
    clear();
    ::close(fd_);
  }
  ImmutableFile(const ImmutableFile&) = delete;
  ImmutableFile& operator=(const ImmutableFile&) = delete;
  bool isSet() const { return set_; }
  void clear() {
    if (set_) set_ = !change(false);
  }

 private:
  bool change(bool immutable) const {
    int flags = 0;
    if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return false;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    return ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
  }
  int fd_;
  bool set_ = false;
};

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

// A block read ahead holds whole records up to the end of the file, never
// more: a small file gets a small block, and one read.
TEST_F(FilesTest, AReadAheadBlockIsSizedToWhatIsLeftOfTheFile) {
  struct Case {
    std::size_t fileBytes, recordLength, blockBytes;
  } cases[] = {
      {320, 320, 320},               // one master record
      {256, 128, 256},               // a company file read in short records
      {330, 320, 640},               // a short last record is read whole (the rest as zero bytes)
      {320 * 5000, 320, 819 * 320},  // 256 KiB of whole records
      {0, 320, 320},                 // an empty file: the record read, as zero bytes
  };
  for (const Case& c : cases) {
    writeFile(dir_ / "F.LDG", std::string(c.fileBytes, 'r'));
    RandomFile file(drives_, "B:F.LDG", c.recordLength);
    std::vector<std::uint8_t> record(c.recordLength);
    file.read(1, record);
    EXPECT_EQ(file.blockCapacity(), c.blockBytes) << c.fileBytes;
    EXPECT_EQ(file.hostReads(), 1u) << c.fileBytes;
    EXPECT_EQ(record[0], c.fileBytes == 0 ? 0 : 'r') << c.fileBytes;
  }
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

// The names in the drive's folder, hidden ones included.
std::vector<std::string> folderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(FilesTest, OutputTakesTheNameWhenClosedAndDeleteRemovesIt) {
  writeFile(dir_ / "master.asc", "old content");
  {
    TextOutputFile out(drives_, "B:master.asc");
    out.writeLine("new\r\n");
    out.flush();
    // Until it is closed the lines go to a file of their own beside it.
    EXPECT_EQ(readFile(dir_ / "master.asc"), "old content");
    EXPECT_EQ(folderNames(dir_.path()).size(), 2u);
    out.close();
    EXPECT_TRUE(out.inPlace());
  }
  EXPECT_EQ(readFile(dir_ / "master.asc"), "new\r\n");
  EXPECT_EQ(folderNames(dir_.path()), std::vector<std::string>{"master.asc"});
  deleteFile(drives_, "B:MASTER.ASC");
  EXPECT_FALSE(fs::exists(dir_ / "master.asc"));
  EXPECT_THROW(deleteFile(drives_, "B:MASTER.ASC"), IoError);
}

// Whatever the name stood for before is replaced, never written into: a
// link to another file of the drive (here the menu program), a second name
// of a file outside every drive, a link that leads nowhere.
TEST_F(FilesTest, OutputReplacesALinkAndNeverWritesThroughIt) {
  TempDir outside;
  writeFile(dir_ / "TXMENU.EXE", "MZ menu");
  writeFile(outside / "notes.txt", "kept outside");
  struct Case {
    const char* what;
    std::function<void()> makeLink;
  } cases[] = {
      {"symbolic link", [&] { fs::create_symlink("TXMENU.EXE", dir_ / "master.asc"); }},
      {"hard link inside", [&] { fs::create_hard_link(dir_ / "TXMENU.EXE", dir_ / "master.asc"); }},
      {"hard link outside", [&] { fs::create_hard_link(outside / "notes.txt", dir_ / "master.asc"); }},
      {"dangling link", [&] { fs::create_symlink("NOWHERE.TXT", dir_ / "master.asc"); }},
  };
  for (const Case& c : cases) {
    c.makeLink();
    TextOutputFile out(drives_, "B:master.asc");
    out.writeLine("export\r\n");
    out.close();
    EXPECT_FALSE(fs::is_symlink(dir_ / "master.asc")) << c.what;
    EXPECT_EQ(readFile(dir_ / "master.asc"), "export\r\n") << c.what;
    EXPECT_EQ(readFile(dir_ / "TXMENU.EXE"), "MZ menu") << c.what;
    EXPECT_EQ(readFile(outside / "notes.txt"), "kept outside") << c.what;
    EXPECT_FALSE(fs::exists(dir_ / "NOWHERE.TXT")) << c.what;
    fs::remove(dir_ / "master.asc");
  }
  EXPECT_EQ(fs::hard_link_count(dir_ / "TXMENU.EXE"), 1u);
  EXPECT_EQ(fs::hard_link_count(outside / "notes.txt"), 1u);
}

// Where opens follow no link at all (kernels without openat2), a link under
// the name is refused as any link on a path is (75), and stays as it was; a
// second name (hard link) is no link on the path and is replaced as above.
TEST_F(FilesTest, WithoutTheKernelsContainmentALinkUnderTheNameIsRefused) {
  const Drives walking({{'B', dir_.path()}}, 'B', Containment::Walk);
  writeFile(dir_ / "TXMENU.EXE", "MZ menu");
  fs::create_symlink("TXMENU.EXE", dir_ / "master.asc");
  EXPECT_EQ(test::ioErrorCode([&] { TextOutputFile out(walking, "B:master.asc"); }), 75);
  EXPECT_TRUE(fs::is_symlink(dir_ / "master.asc"));
  fs::remove(dir_ / "master.asc");
  fs::create_hard_link(dir_ / "TXMENU.EXE", dir_ / "master.asc");
  TextOutputFile out(walking, "B:master.asc");
  out.writeLine("export\r\n");
  out.close();
  EXPECT_EQ(readFile(dir_ / "master.asc"), "export\r\n");
  EXPECT_EQ(readFile(dir_ / "TXMENU.EXE"), "MZ menu");
  EXPECT_EQ(folderNames(dir_.path()), (std::vector<std::string>{"TXMENU.EXE", "master.asc"}));
}

// Two runs writing the same name at once each write a file of their own:
// the later one to close leaves its whole file, with no byte of the other.
TEST_F(FilesTest, TwoOutputsToOneNameAtOnceLeaveTheWholeFileOfTheLaterClose) {
  TextOutputFile first(drives_, "B:master.asc");
  TextOutputFile second(drives_, "B:master.asc");
  const std::string a(999, 'a'), b(499, 'b');
  std::string firstBytes;
  for (int line = 0; line < 200; ++line) {  // three buffers and more of each, interleaved
    first.writeLine(a + "\n");
    second.writeLine(b + "\n");
    second.writeLine(b + "\n");
    firstBytes += a + "\n";
  }
  second.close();
  EXPECT_EQ(fs::file_size(dir_ / "master.asc"), 2 * 200 * 500u);
  first.close();
  EXPECT_EQ(readFile(dir_ / "master.asc"), firstBytes);
  EXPECT_EQ(first.linesWritten(), 200u);
  EXPECT_EQ(second.linesWritten(), 400u);
  EXPECT_EQ(folderNames(dir_.path()), std::vector<std::string>{"master.asc"});
}

// A name that cannot be given (a folder with files has taken its place) is a
// failure of the close, with the folder's code; another try once it is gone
// gives it. Abandoned while the name cannot be given, the new file is
// removed and what stands under the name stays.
TEST_F(FilesTest, AFailureToTakeTheNameIsReportedAndNoFileIsLeftBehind) {
  {
    TextOutputFile out(drives_, "B:master.asc");
    out.writeLine("line\r\n");
    writeFile(dir_ / "master.asc" / "inside", "x");
    EXPECT_EQ(test::ioErrorCode([&] { out.close(); }), 75);
    EXPECT_TRUE(out.isOpen());
    fs::remove_all(dir_ / "master.asc");
    out.close();
    EXPECT_TRUE(out.inPlace());
    EXPECT_EQ(readFile(dir_ / "master.asc"), "line\r\n");
  }
  fs::remove(dir_ / "master.asc");
  TextOutputFile out(drives_, "B:master.asc");
  out.writeLine("line\r\n");
  writeFile(dir_ / "master.asc" / "inside", "x");
  out.abandon();
  EXPECT_FALSE(out.isOpen());
  EXPECT_FALSE(out.inPlace());
  EXPECT_EQ(folderNames(dir_.path()), std::vector<std::string>{"master.asc"});
  EXPECT_EQ(readFile(dir_ / "master.asc" / "inside"), "x");
}

// A master.asc the user may not write is a write-protected one (70), as when
// the file itself was opened for writing, and it stays as it was.
TEST_F(FilesTest, AnOutputFileThatMayNotBeWrittenIsWriteProtected) {
  writeFile(dir_ / "master.asc", "protected");
  fs::permissions(dir_ / "master.asc", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ImmutableFile immutable(dir_ / "master.asc");  // what stops even the superuser
  if (::geteuid() == 0 && !immutable.isSet()) GTEST_SKIP() << "no way to protect a file from the superuser here";
  EXPECT_EQ(test::ioErrorCode([&] { TextOutputFile out(drives_, "B:master.asc"); }), 70);
  immutable.clear();
  EXPECT_EQ(readFile(dir_ / "master.asc"), "protected");
  EXPECT_EQ(folderNames(dir_.path()), std::vector<std::string>{"master.asc"});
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
  out.writeLine("line 1\r\n");  // buffered: nothing reaches the disk yet
  out.writeLine("line 2\r\n");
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
    EXPECT_EQ(out.linesWritten(), 1u);
    out.abandon();
  }
  EXPECT_NO_THROW(out.close());
  EXPECT_TRUE(out.inPlace());
  EXPECT_EQ(readFile(dir_ / "master.asc"), "line 1\r\nli");
  EXPECT_EQ(folderNames(dir_.path()), std::vector<std::string>{"master.asc"});
}

// The output buffer holds 64 KiB: 65 lines of 1000 bytes fit (65,000
// bytes), the 66th write finds it full, writes it out and fails there.
TEST_F(FilesTest, AFullDiskIsReportedByTheWriteThatFindsTheBufferFull) {
  TextOutputFile out(drives_, "B:master.asc");
  const std::string line(999, 'x');
  int writes = 0;
  {
    test::FileSizeLimit limit(10);  // a disk with room for 10 bytes
    try {
      for (; writes < 100; ++writes) out.writeLine(line + "\n");
    } catch (const IoError& e) {
      EXPECT_EQ(e.code(), 61);
    }
  }
  EXPECT_EQ(writes, 65);  // 65 lines fit the 64 KiB buffer; the 66th write flushes it and fails
  EXPECT_EQ(out.linesWritten(), 0u);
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
