// The start-up steps: the write test of the data drive, ZEROBYTE.LDG
// created and deleted again.
#include "frame/startup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "tests/support/scripted_module.h"

namespace tx {
namespace {

// Two modules on one data drive at once: the other one's write test may
// delete this one's probe before this one does. The probe being gone is what
// the delete is for, so the test succeeds; no failure reaches the recovery
// (there is none here: a failure would leave writeTest as an IoError).
TEST(WriteTest, AProbeAnotherRunDeletedFirstIsASuccess) {
  test::TempDir dir;
  test::ScriptedModule scripted(dir, "");
  const std::string probe = (dir / "B" / "ZEROBYTE.LDG").string();
  std::atomic<bool> done = false;
  std::thread otherRun([&] {
    while (!done) {
      const int fd = ::open(probe.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      if (fd >= 0) ::close(fd);
      ::unlink(probe.c_str());
    }
  });
  int failures = 0;
  for (int run = 0; run < 3000; ++run) {
    try {
      writeTest(*scripted.module);
    } catch (const host::IoError&) {
      ++failures;
    }
  }
  done = true;
  otherRun.join();
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace tx
