#include "host/program_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/temp_dir.h"

namespace tx::host {
namespace {

namespace fs = std::filesystem;

// replaceProcess in a child process: its exit status is the errno
// replaceProcess returned, or the status of the program that replaced it.
int statusOfStarting(std::vector<std::string> words, bool searchPath) {
  const pid_t child = fork();
  if (child == 0) _exit(replaceProcess(std::move(words), searchPath) & 0xFF);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramStart, AScriptWithoutAnInterpreterLineIsNeverHandedToAShell) {
  test::TempDir dir;
  const fs::path script = dir / "menu";
  test::writeFile(script, "touch " + (dir / "ran").string() + "\n");
  chmod(script.c_str(), 0755);
  EXPECT_EQ(statusOfStarting({script.string()}, true), ENOEXEC);
  EXPECT_EQ(statusOfStarting({script.string()}, false), ENOEXEC);
  EXPECT_FALSE(fs::exists(dir / "ran"));
}

TEST(ProgramStart, ACommandIsLookedForOnThePath) {
  EXPECT_EQ(statusOfStarting({"true"}, true), 0);
  EXPECT_EQ(statusOfStarting({"false"}, true), 1);
  EXPECT_EQ(statusOfStarting({"no-such-command-here"}, true), ENOENT);
  EXPECT_EQ(statusOfStarting({}, true), ENOENT);
}

}  // namespace
}  // namespace tx::host
