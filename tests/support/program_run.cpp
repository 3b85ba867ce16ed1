/*
 * Runs a program in a child process and prepares the environment for such a run. The argument and
 * environment arrays are built before the fork; the child then redirects its streams, changes
 * folder, sets its limits and becomes the program, while the parent polls for its end until a
 * deadline.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

namespace tx::test {

namespace {

constexpr auto kLongestRun = std::chrono::seconds(120);

std::string nameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

int runProgram(const ProgramRun& run) {
  std::vector<std::string> words = run.arguments;
  words.insert(words.begin(), run.program.string());
  std::vector<char*> argv;
  // These pointers lead into the strings of `words`, which must not change before execve.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> entries = run.environment;
  std::vector<char*> envp;
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const pid_t child = fork();
  // The child leaves this block only through execve or _exit, so it never runs on into the test
  // code.
  if (child == 0) {
    // Opened before chdir, so relative output paths start from the caller's folder.
    const int err = open(run.standardError.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int out = open(run.standardOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(out, 1);
    dup2(err, 2);
    // 126 stands for a failed set-up and 127 for a program that could not be started; the caller
    // gets both as exit statuses.
    if (chdir(run.folder.c_str()) != 0) _exit(126);
    // Without a value the limit is left alone and counts as set.
    const auto limit = [](__rlimit_resource_t resource, std::optional<rlim_t> bytes) {
      const rlimit value{bytes.value_or(RLIM_INFINITY), bytes.value_or(RLIM_INFINITY)};
      return !bytes || setrlimit(resource, &value) == 0;
    };
    if (!limit(RLIMIT_FSIZE, run.fileSizeLimit) || !limit(RLIMIT_AS, run.addressSpaceLimit)) _exit(126);
    // Comes after chdir, so a relative program path is taken from run.folder. It returns only when
    // it fails.
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // Collects the killed child, which would otherwise remain as a zombie.
      waitpid(child, &status, 0);
      throw ProgramFailure(run.program.filename().string() + " did not end within 120 s");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFSIGNALED(status))
    throw ProgramFailure(run.program.filename().string() + " died of signal " + std::to_string(WTERMSIG(status)));
  return WEXITSTATUS(status);
}

std::vector<std::string> cleanEnvironment(const std::vector<std::string>& replaced) {
  std::set<std::string> names;
  for (const std::string& entry : replaced) names.insert(nameOf(entry));
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = nameOf(entry);
    // rfind from position 0 can match only at the start: TX_FAIL is dropped, MY_TX_FAIL stays.
    if (name.rfind("TX_", 0) == 0 || name == "NO_COLOR" || name == "SOURCE_DATE_EPOCH" || names.contains(name))
      continue;
    environment.push_back(entry);
  }
  environment.insert(environment.end(), replaced.begin(), replaced.end());
  return environment;
}

}  // namespace tx::test
