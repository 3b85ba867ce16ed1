/*
 * Starts a program with its output joined into one pipe, gathers that output and reaps the
 * process, all against a single deadline. Reading goes on until the pipe closes, then the exit
 * status is polled for; running out of time in either stage leads to the same kill. Helpers build
 * the environment for such a run and locate programs.
 */
#include "tests/cups/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

extern char** environ;

namespace tx::test::cups {

namespace {

using Clock = std::chrono::steady_clock;

// The result borrows the strings' own buffers, so `words` must outlive it and stay unchanged. The
// closing null marks the end of the list for the spawn call.
std::vector<char*> pointers(std::vector<std::string>& words) {
  std::vector<char*> out;
  for (std::string& word : words) out.push_back(word.data());
  out.push_back(nullptr);
  return out;
}

// Never negative, since poll takes a negative time-out as waiting without end.
int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

Finished runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                    std::chrono::milliseconds timeout, const std::filesystem::path& workingDirectory) {
  // Copies, because the spawn call wants writable char pointers and the parameters are const.
  std::vector<std::string> args = argv, env = environment;
  std::vector<char*> argp = pointers(args), envp = pointers(env);
  int ends[2];
  // Close-on-exec keeps the pipe's own descriptors out of the program; the duplicates made on 1
  // and 2 do not inherit the flag.
  if (::pipe2(ends, O_CLOEXEC) != 0) return {-1, std::string("pipe: ") + std::strerror(errno)};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
  pid_t child = -1;
  // The error comes back as the return value, not in errno.
  const int err = posix_spawnp(&child, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  if (err != 0) {
    ::close(ends[0]);
    return {-1, "cannot start " + argv[0] + ": " + std::strerror(err)};
  }

  // Read until every writer is gone (the program and whatever it started).
  Finished finished;
  // A fixed point in time, so that retries after signals and many small reads cannot stretch the
  // time-out.
  const Clock::time_point deadline = Clock::now() + timeout;
  bool timedOut = false;
  for (;;) {
    pollfd fd{ends[0], POLLIN, 0};
    const int ready = ::poll(&fd, 1, remainingMs(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      timedOut = true;
      break;
    }
    char buffer[8192];
    const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    finished.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(ends[0]);

  int status = 0;
  // A program can close its output and keep running, so the wait must not block. It looks every 5
  // ms until the deadline.
  while (!timedOut && ::waitpid(child, &status, WNOHANG) == 0) {
    if (remainingMs(deadline) == 0) timedOut = true;
    else ::poll(nullptr, 0, 5);
  }
  // After SIGKILL the blocking wait collects the process, so no zombie stays behind. The status
  // remains -1.
  if (timedOut) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    finished.output += "\n[" + argv[0] + " did not end within " + std::to_string(timeout.count()) + " ms]";
    return finished;
  }
  if (WIFEXITED(status)) finished.status = WEXITSTATUS(status);
  return finished;
}

std::vector<std::string> environmentWith(const std::vector<std::string>& added,
                                         const std::vector<std::string>& droppedPrefixes) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool dropped = false;
    // Prefixes apply to inherited variables only: with TX_ dropped, TX_ settings in `added` still
    // get through.
    for (const std::string& prefix : droppedPrefixes) dropped = dropped || text.starts_with(prefix);
    if (!dropped) env.push_back(text);
  }
  env.insert(env.end(), added.begin(), added.end());
  return env;
}

std::optional<std::filesystem::path> findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  // The system folders come last, so a match on PATH wins. An unset PATH counts as empty.
  std::stringstream folders(std::string(path != nullptr ? path : "") + ":/usr/sbin:/sbin:/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace tx::test::cups
