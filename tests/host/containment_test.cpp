// No open of a DOS name leads outside its drive's folder, whatever links
// lie in the way, with either way of keeping it inside: the kernel's
// RESOLVE_BENEATH, or the walk that follows no link at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "host/drives.h"
#include "host/files.h"
#include "host/io_error.h"
#include "tests/support/io_error_code.h"
#include "tests/support/temp_dir.h"

namespace tx::host {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

// The drive's folder lies inside the temporary folder, so a link that climbs out of the drive
// still ends where the test can look. The fixture's name hides the enum of the same name in this
// namespace, which is why the enum is written host::Containment.
class Containment : public ::testing::TestWithParam<host::Containment> {
 protected:
  void SetUp() override {
    // Only the Kernel runs are skipped where that way is not available; the Walk runs go ahead on
    // any kernel.
    if (GetParam() == host::Containment::Kernel && availableContainment() != host::Containment::Kernel)
      GTEST_SKIP() << "the kernel has no openat2";
    fs::create_directories(dir_ / "drive" / "sub");
    writeFile(dir_ / "drive" / "MASTER1.LDG", "master");
    writeFile(dir_ / "secret", "outside");
  }
  Drives drives() const { return Drives({{'B', dir_ / "drive"}}, 'B', GetParam()); }
  TempDir dir_;
};

// Both targets are missing, so an open that creates files and follows the link would make them
// outside the drive. One link is relative and one absolute, and they are tried through the two
// classes that create files.
TEST_P(Containment, ADanglingLinkThatLeadsOutCreatesNothingThere) {
  fs::create_symlink("../stolen.asc", dir_ / "drive" / "master.asc");
  fs::create_symlink(dir_ / "made.ldg", dir_ / "drive" / "MASTER2.LDG");
  const Drives b = drives();
  EXPECT_EQ(test::ioErrorCode([&] { TextOutputFile out(b, "B:master.asc"); }), 75);
  EXPECT_EQ(test::ioErrorCode([&] { RandomFile file(b, "B:MASTER2.LDG", 400); }), 75);
  EXPECT_FALSE(fs::exists(dir_ / "stolen.asc"));
  EXPECT_FALSE(fs::exists(dir_ / "made.ldg"));
}

TEST_P(Containment, ALinkToAFileOrFolderOutsideIsNeitherReadNorWritten) {
  fs::create_symlink("../secret", dir_ / "drive" / "sequence.ldg");
  // Here the link is a folder in the middle of the path: B:up\secret would reach the outside file
  // although its last part is no link.
  fs::create_symlink(dir_.path(), dir_ / "drive" / "up");
  const Drives b = drives();
  EXPECT_EQ(test::ioErrorCode([&] { readTextFile(b, "B:sequence.ldg"); }), 75);
  EXPECT_EQ(test::ioErrorCode([&] { TextOutputFile out(b, "B:sequence.ldg"); }), 75);
  EXPECT_EQ(test::ioErrorCode([&] { TextOutputFile out(b, "B:up\\secret"); }), 75);
  EXPECT_EQ(readFile(dir_ / "secret"), "outside");
}

// The target, seen from sub, is the drive's own MASTER1.LDG. The kernel way judges where the link
// ends and opens it (0, no error); the walk refuses any link, wherever it leads (75).
TEST_P(Containment, ALinkInsideTheDriveIsFollowedOnlyByTheKernel) {
  fs::create_symlink("../MASTER1.LDG", dir_ / "drive" / "sub" / "copy.ldg");
  const Drives b = drives();
  const int expected = GetParam() == host::Containment::Kernel ? 0 : 75;
  EXPECT_EQ(test::ioErrorCode([&] { readTextFile(b, "B:sub\\copy.ldg"); }), expected);
}

TEST_P(Containment, TheExportNeverOverwritesAFileTheModuleReads) {
  fs::create_hard_link(dir_ / "drive" / "MASTER1.LDG", dir_ / "drive" / "master.asc");
  const Drives b = drives();
  // The hard link makes both names one file, and no link on the path gives that away. With the
  // file held open here, output to either name must fail, so the check has to go by the file and
  // not by its name. The unchanged content shows that it was not emptied either.
  RandomFile master(b, "B:MASTER1.LDG", 320);
  EXPECT_EQ(test::ioErrorCode([&] { TextOutputFile out(b, "B:master.asc"); }), 75);
  EXPECT_EQ(test::ioErrorCode([&] { TextOutputFile out(b, "B:MASTER1.LDG"); }), 75);
  EXPECT_EQ(readFile(dir_ / "drive" / "MASTER1.LDG"), "master");
}

// Opening a FIFO normally waits for its other end, so a wrong open would hang the test and not
// just fail it. The files must therefore be opened without waiting and their type checked.
TEST_P(Containment, OnlyRegularFilesAreFilesAndNoneBlocksTheOpen) {
  ASSERT_EQ(mkfifo((dir_ / "drive" / "sequence.ldg").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo((dir_ / "drive" / "master.asc").c_str(), 0644), 0);
  const Drives b = drives();
  EXPECT_EQ(test::ioErrorCode([&] { readTextFile(b, "B:sequence.ldg"); }), 75);      // no writer: would wait for one
  EXPECT_EQ(test::ioErrorCode([&] { TextOutputFile out(b, "B:master.asc"); }), 75);  // no reader: would wait for one
  EXPECT_EQ(test::ioErrorCode([&] { RandomFile file(b, "B:SUB", 320); }), 75);       // a folder
  EXPECT_EQ(test::ioErrorCode([&] { testForInput(b, "B:sequence.ldg"); }), 75);
  // Mapping /dev as a drive lets an ordinary DOS name reach a real device without the right to
  // create one.
  const Drives dev({{'D', "/dev"}}, 'D', GetParam());
  EXPECT_EQ(test::ioErrorCode([&] { RandomFile file(dev, "D:null", 320); }), 75);  // a device
}

TEST_P(Containment, DeletingALinkRemovesTheLinkOnly) {
  fs::create_symlink("../secret", dir_ / "drive" / "ZEROBYTE.LDG");
  deleteFile(drives(), "B:ZEROBYTE.LDG");
  // symlink_status looks at the link itself. A plain exists would follow it, and would also report
  // false if the target had been deleted and the link left behind.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "drive" / "ZEROBYTE.LDG")));
  EXPECT_EQ(readFile(dir_ / "secret"), "outside");
}

// Every TEST_P above runs once for each value; the function gives the suffix of the test's name,
// which must be unique and may not hold blanks.
INSTANTIATE_TEST_SUITE_P(Ways, Containment, ::testing::Values(host::Containment::Kernel, host::Containment::Walk),
                         [](const ::testing::TestParamInfo<host::Containment>& info) {
                           return info.param == host::Containment::Kernel ? "Kernel" : "Walk";
                         });

}  // namespace
}  // namespace tx::host
