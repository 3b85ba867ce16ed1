/*
 * Starts a program with execve, either over this process or in a forked child whose end comes back
 * as one number. Both ways first build the argument and environment vectors, and as execve returns
 * only on failure, the code after it is the error path. The child reports such a failure by
 * exiting with kCannotStart, so a program that itself exits with 127 looks the same to the caller.
 */
#include "menu/launch.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tx::menu {

namespace {

// argv and envp for execve, over strings it keeps.
struct ExecVectors {
  ExecVectors(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              const std::vector<std::string>& environment)
      : words{program.string()}, entries(environment) {
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers are taken once words is complete: a later insertion could move the strings and
    // leave argv dangling.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
  }
  std::vector<std::string> words;
  std::vector<std::string> entries;
  std::vector<char*> argv;
  std::vector<char*> envp;
};

}  // namespace

std::string replaceProcessWith(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment) {
  ExecVectors exec(program, arguments, environment);
  execve(exec.argv[0], exec.argv.data(), exec.envp.data());
  return program.string() + " cannot be started: " + std::strerror(errno);
}

int runAndWait(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, bool outputToStandardError) {
  ExecVectors exec(program, arguments, environment);  // before the fork: the child only calls what is safe there
  const pid_t child = fork();
  if (child < 0) return kCannotStart;
  if (child == 0) {
    const int null = open("/dev/null", O_RDONLY);
    if (null < 0 || dup2(null, 0) < 0) _exit(kCannotStart);
    if (outputToStandardError && dup2(2, 1) < 0) _exit(kCannotStart);
    execve(exec.argv[0], exec.argv.data(), exec.envp.data());
    // _exit skips the exit handlers and stream buffers copied from the parent, which would
    // otherwise run or be written twice.
    _exit(kCannotStart);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return kCannotStart;
  }
  // A program ended by signal 9 gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace tx::menu
