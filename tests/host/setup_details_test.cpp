// What a failure says the host lacked, for the line at the end of a run: the
// DOS name, the host path and the variable behind it, for each way the
// drive map and the files on it can be wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "host/drives.h"
#include "host/files.h"
#include "host/io_error.h"
#include "tests/support/temp_dir.h"

namespace tx::host {
namespace {

namespace fs = std::filesystem;

// The failure `operation` ends with.
IoError failureOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const IoError& failure) {
    return failure;
  }
  // Reached only when the operation threw no IoError. The test is already marked as failed here,
  // and code 0 matches none of the codes the cases expect.
  ADD_FAILURE() << "it worked";
  return IoError(0);
}

// One drive map serves all the cases, so the name passed in decides the failure: B: is a real
// folder, D: is a file, E: names nothing, and Q: is left out of the map.
TEST(SetUpDetails, NameTheDosNameTheHostPathAndTheDrivesVariable) {
  test::TempDir dir;
  const fs::path b = dir / "b";
  test::writeFile(b / "COMPANY1.LDG", "x");
  test::writeFile(b / "MASTER1.LDG", "x");
  test::writeFile(dir / "outside" / "MASTER2.LDG", "x");
  // The target exists, so the refusal of MASTER2.LDG comes from the link and not from a missing
  // file.
  fs::create_symlink(dir / "outside" / "MASTER2.LDG", b / "MASTER2.LDG");
  fs::create_directories(b / "FOLDER.LDG");
  // Nothing reads from this pipe, so an open for writing that waits for a reader would hang the
  // test.
  mkfifo((b / "PIPE.ASC").c_str(), 0600);
  test::writeFile(dir / "d-is-a-file", "x");
  // B is also the current drive, which is why a bare "sequence.ldg" is reported as
  // B:\sequence.ldg. Walk is asked for by name so that the expected link message does not depend
  // on the kernel.
  Drives drives({{'B', b}, {'D', dir / "d-is-a-file"}, {'E', dir / "e-missing"}}, 'B', Containment::Walk);
  // Gives back an operation that runs only inside failureOf, so nothing is opened while the table
  // is being built. It refers to drives, which must outlive the cases.
  const auto read = [&](const char* name) { return [&drives, name] { testForInput(drives, name); }; };

  struct Case {
    const char* what;
    std::function<void()> operation;
    int code;
    // An entry that exists is named as the folder spells it (folder.ldg gives FOLDER.LDG); a
    // missing one keeps the spelling that was asked for.
    std::string detail;
    const char* variable;
  };
  const Case cases[] = {
      {"a drive that is not mapped", read("Q:COMPANY1.LDG"), 52, "drive Q: is not mapped to a folder", "TX_DRIVE_Q"},
      {"a drive whose folder is missing", read("E:COMPANY1.LDG"), 71,
       "drive E: is " + (dir / "e-missing").string() + ", which does not exist", "TX_DRIVE_E"},
      {"a drive whose folder is a file", read("D:COMPANY1.LDG"), 71,
       "drive D: is " + (dir / "d-is-a-file").string() + ", which is not a folder", "TX_DRIVE_D"},
      {"a missing file", read("B:MASTER9.LDG"), 53,
       "B:\\MASTER9.LDG is " + (b / "MASTER9.LDG").string() + ", which does not exist", "TX_DRIVE_B"},
      {"a missing file on the current drive", read("sequence.ldg"), 53,
       "B:\\sequence.ldg is " + (b / "sequence.ldg").string() + ", which does not exist", "TX_DRIVE_B"},
      {"a folder on the way that is missing", read("B:DATA\\SUB\\COMPANY1.LDG"), 76,
       "B:\\DATA is " + (b / "DATA").string() + ", a folder that does not exist", "TX_DRIVE_B"},
      {"a link (never followed when the walk is folder by folder)", read("B:MASTER2.LDG"), 75,
       "B:\\MASTER2.LDG is " + (b / "MASTER2.LDG").string() + ", a link (on this kernel the module follows no link)",
       "TX_DRIVE_B"},
      {"a folder in a file's place", read("B:folder.ldg"), 75,
       "B:\\FOLDER.LDG is " + (b / "FOLDER.LDG").string() + ", which is not a regular file", "TX_DRIVE_B"},
      {"a named pipe in the export's place (never opened)", [&] { TextOutputFile file(drives, "B:pipe.asc"); }, 75,
       "B:\\PIPE.ASC is " + (b / "PIPE.ASC").string() + ", which is not a regular file", "TX_DRIVE_B"},
      {"an export onto a file the run reads",
       [&] {
         // Both objects live in one operation so that master still exists when the export names
         // the same file. The lower-case spelling shows that a different typed name does not get
         // past the check.
         RandomFile master(drives, "B:MASTER1.LDG", 320);
         TextOutputFile file(drives, "B:master1.ldg");
       },
       75, "B:\\MASTER1.LDG is " + (b / "MASTER1.LDG").string() + ", which is one of the files the run reads",
       "TX_DRIVE_B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const IoError failure = failureOf(c.operation);
    EXPECT_EQ(failure.code(), c.code);
    EXPECT_EQ(failure.hostDetail(), c.detail);
    EXPECT_EQ(failure.setting(), c.variable);
  }
  // The content is intact, so the export was refused before the file was truncated.
  EXPECT_EQ(test::readFile(b / "MASTER1.LDG"), "x");
}

// The link that leads outside gets the same code, 75, as under Walk, but its detail gives a
// different reason.
TEST(SetUpDetails, AKernelThatChecksTheWholePathFollowsLinksInsideTheDriveOnly) {
  if (availableContainment() != Containment::Kernel) GTEST_SKIP() << "no openat2 on this kernel";
  test::TempDir dir;
  test::writeFile(dir / "outside" / "MASTER1.LDG", "x");
  test::writeFile(dir / "b" / "REAL.LDG", "x");
  fs::create_symlink(dir / "outside" / "MASTER1.LDG", dir / "b" / "MASTER1.LDG");
  // A relative target is resolved from the link's own folder, so this link stays inside the drive.
  fs::create_symlink("REAL.LDG", dir / "b" / "MASTER2.LDG");
  const Drives drives({{'B', dir / "b"}}, 'B', Containment::Kernel);
  // Nothing is expected explicitly: an IoError thrown here would leave the test body and fail the
  // test.
  testForInput(drives, "B:MASTER2.LDG");
  const IoError failure = failureOf([&] { testForInput(drives, "B:MASTER1.LDG"); });
  EXPECT_EQ(failure.code(), 75);
  EXPECT_EQ(failure.hostDetail(), "B:\\MASTER1.LDG is " + (dir / "b" / "MASTER1.LDG").string() +
                                      ", a link that leads outside the drive's folder");
}

}  // namespace
}  // namespace tx::host
