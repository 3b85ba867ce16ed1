#include "host/program_start.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "host/host.h"
#include "host/host_error.h"
#include "host/key_script.h"
#include "host/script_backend.h"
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

// Every command the host starts (a menu program, a printer command) and
// the menu's check of a printer command are found the same way.
TEST(ProgramStart, ACommandIsFoundAsTheFirstProgramOfItsNameInThePathFolders) {
  test::TempDir first, second;
  for (const fs::path& dir : {first.path(), second.path()}) {
    test::writeFile(dir / "program", "#!/bin/sh\n");
    chmod((dir / "program").c_str(), 0755);
  }
  fs::create_directory(first / "folder");
  chmod((first / "folder").c_str(), 0755);
  test::writeFile(first / "text", "#!/bin/sh\n");
  const std::string path = first.path().string() + ":" + second.path().string();
  const struct {
    std::string name;
    const char* path;
    std::string found;
  } cases[] = {
      {"program", path.c_str(), (first / "program").string()},  // the first folder that has it
      {"folder", path.c_str(), ""},                             // a folder is no program
      {"text", path.c_str(), ""},                               // nor a file without the execute bit
      {"missing", path.c_str(), ""},
      {"program", "", ""},                       // an empty PATH: the default folders, not the current folder
      {"some/file", path.c_str(), "some/file"},  // a file named by its path is run as named
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " on '" + c.path + "'");
    EXPECT_EQ(findCommand(c.name, c.path), c.found);
  }
  EXPECT_TRUE(findCommand("sh", nullptr).ends_with("/sh"));  // PATH unset: the default folders
}

TEST(ProgramStart, OnlyARegularFileWithTheExecuteBitIsAProgram) {
  test::TempDir dir;
  test::writeFile(dir / "program", "#!/bin/sh\n");
  chmod((dir / "program").c_str(), 0755);
  test::writeFile(dir / "text", "#!/bin/sh\n");
  chmod((dir / "text").c_str(), 0644);
  fs::create_directory(dir / "folder");
  chmod((dir / "folder").c_str(), 0755);
  const struct {
    std::string name;
    bool program;
  } cases[] = {{"program", true}, {"folder", false}, {"text", false}, {"missing", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isExecutableFile((dir / c.name).string()), c.program);
  }
}

// Host::startMenu with TX_MENU set to `command`, in a child process: what it
// wrote on a pipe (its hook's "before;", then the message of the set-up
// error it ended with); only "before;" when the command replaced it.
std::string startingMenuCommand(const std::string& command) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    const auto say = [&](std::string_view text) { (void)!write(ends[1], text.data(), text.size()); };
    HostSettings settings;
    settings.menuCommand = command;
    Host host(settings, std::make_unique<ScriptBackend>(parseKeyScript(""), std::nullopt));
    try {
      host.startMenu("/nonexistent/TXMENU.EXE", [&] { say("before;"); });
      say("returned");
    } catch (const HostSetupError& error) {
      say(error.what());
    }
    _exit(0);
  }
  close(ends[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  close(ends[0]);
  waitpid(child, nullptr, 0);
  return said;
}

TEST(ProgramStart, AMenuCommandThatCannotStartIsASetUpErrorThatSaysWhy) {
  test::TempDir dir;
  test::writeFile(dir / "script", "echo menu\n");
  chmod((dir / "script").c_str(), 0755);
  test::writeFile(dir / "text", "#!/bin/sh\necho menu\n");
  chmod((dir / "text").c_str(), 0644);
  const std::string script = (dir / "script").string();
  const std::string text = (dir / "text").string();
  const struct {
    std::string command;
    std::string said;
  } cases[] = {
      {"no-such-menu-program-here --returned",
       "TX_MENU: 'no-such-menu-program-here --returned' cannot be started: no program of that name is on PATH"},
      {"/nonexistent/txmenu", "TX_MENU: '/nonexistent/txmenu' cannot be started: /nonexistent/txmenu does not exist"},
      {script, "TX_MENU: '" + script + "' cannot be started: it is not a program (a script needs its #! line)"},
      {text, "TX_MENU: '" + text + "' cannot be started: Permission denied"},
      {"true", ""},  // started: it replaced the module
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(startingMenuCommand(c.command), "before;" + c.said);
  }
}

}  // namespace
}  // namespace tx::host
