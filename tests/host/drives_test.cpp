/*
 * Resolves DOS names to host paths over drives mapped to temporary folders. Failures come in two
 * sets of numbers: resolve throws an IoError, while changeDirectory returns its result, so a
 * missing directory is 76 from the first and 3 from the second. A change of directory stays in
 * force for later names on that drive, so the order of calls within a test matters.
 */
#include "host/drives.h"

#include <gtest/gtest.h>

#include "host/io_error.h"
#include "tests/support/temp_dir.h"

namespace tx::host {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::writeFile;

class DrivesTest : public ::testing::Test {
 protected:
  // C is the current drive, A is empty, and E points to a folder that does not exist, which stands
  // for a drive with no diskette.
  DrivesTest() : drives_({{'A', dir_ / "a"}, {'C', dir_ / "c"}, {'E', dir_ / "missing"}}, 'C') {
    writeFile(dir_ / "c" / "Data" / "Company1.ldg", "x");
    writeFile(dir_ / "c" / "sequence.ldg", "y");
    fs::create_directories(dir_ / "a");
  }
  // Gives 0 when the name resolves, which does not mean that the file exists: a new name in a
  // folder that is there also gives 0.
  int codeOf(std::string_view name) {
    try {
      drives_.resolve(name);
    } catch (const IoError& e) {
      return e.code();
    }
    return 0;
  }
  // Must stay above drives_: members are built in the order declared, and drives_ takes its paths
  // from this one.
  TempDir dir_;
  Drives drives_;
};

TEST_F(DrivesTest, FindsExistingNamesWhateverTheirCase) {
  auto found = drives_.resolve("C:\\DATA\\COMPANY1.LDG");
  EXPECT_TRUE(found.exists);
  EXPECT_EQ(found.path, dir_ / "c" / "Data" / "Company1.ldg");
  EXPECT_TRUE(drives_.resolve("SEQUENCE.LDG").exists);  // no drive: the current drive
}

TEST_F(DrivesTest, NewNamesKeepTheCaseAsWrittenAndTrailingBlanksAreDropped) {
  auto created = drives_.resolve("A:master.asc");
  EXPECT_FALSE(created.exists);
  EXPECT_EQ(created.path, dir_ / "a" / "master.asc");
  EXPECT_EQ(drives_.resolve("C:DATA    \\COMPANY1.LDG").path, dir_ / "c" / "Data" / "Company1.ldg");
}

TEST_F(DrivesTest, EachDriveKeepsItsOwnCurrentDirectory) {
  // The name is padded with blanks and ends in a zero byte, and both must be ignored. The
  // directory is then reported as the disk spells it, \Data.
  EXPECT_EQ(drives_.changeDirectory(std::string("C:DATA    ") + '\0'), 0);
  EXPECT_EQ(drives_.currentDirectory('C'), "\\Data");
  EXPECT_EQ(drives_.currentDirectory('A'), "\\");
  EXPECT_TRUE(drives_.resolve("C:COMPANY1.LDG").exists);
  EXPECT_EQ(drives_.changeDirectory("C:.."), 0);
  EXPECT_EQ(drives_.currentDirectory('C'), "\\");
}

TEST_F(DrivesTest, NoPathLeavesItsDrive) {
  // A .. at the root stays at the root, so any number of them still ends in the drive's own
  // folder.
  EXPECT_EQ(drives_.resolve("C:..\\..\\..\\sequence.ldg").path, dir_ / "c" / "sequence.ldg");
  EXPECT_EQ(drives_.changeDirectory("C:..\\.."), 0);
  EXPECT_EQ(drives_.currentDirectory('C'), "\\");
  fs::create_symlink(dir_.path(), dir_ / "c" / "escape");
  EXPECT_EQ(codeOf("C:\\escape\\a"), 75);
  EXPECT_EQ(drives_.changeDirectory("C:\\escape"), 3);
}

TEST_F(DrivesTest, FailuresCarryTheSystemCodes) {
  EXPECT_EQ(codeOf("Q:FILE"), 52);           // drive not mapped
  EXPECT_EQ(codeOf("E:FILE"), 71);           // mapped, but no diskette
  EXPECT_EQ(codeOf("C:\\NODIR\\FILE"), 76);  // path not found
  EXPECT_EQ(codeOf("C:BAD*NAME"), 52);       // not a DOS name
  EXPECT_EQ(codeOf(":master.asc"), 52);      // an empty drive letter
  EXPECT_EQ(codeOf("AB:master.asc"), 52);
}

TEST_F(DrivesTest, TheChangeOfDirectoryAnswersWithDosResults) {
  EXPECT_EQ(drives_.changeDirectory("C:\\NOWHERE"), 3);
  // A failed change leaves the current directory as it was.
  EXPECT_EQ(drives_.currentDirectory('C'), "\\");
  EXPECT_EQ(drives_.changeDirectory("Q:\\"), 15);
  EXPECT_EQ(drives_.changeDirectory("E:\\"), 21);
  fs::create_directory(dir_ / "a" / "NEW");
  EXPECT_EQ(drives_.changeDirectory("A:\\new"), 0);
  EXPECT_EQ(drives_.currentDirectory('A'), "\\NEW");
  EXPECT_EQ(drives_.changeDirectory("A:\\"), 0);
  EXPECT_EQ(drives_.currentDirectory('A'), "\\");
}

// The same Drives object answers differently once the folder is made, so readiness must be looked
// up at each call and not kept from construction.
TEST_F(DrivesTest, ADriveWhoseDirectoryAppearsBecomesReady) {
  EXPECT_EQ(codeOf("E:FILE"), 71);
  fs::create_directories(dir_ / "missing");
  EXPECT_EQ(codeOf("E:FILE"), 0);
}

}  // namespace
}  // namespace tx::host
