#pragma once
// Runs a real program of the build for a test: its arguments, exactly the
// environment given, standard input from /dev/null, standard output and
// error into files, in a folder of the test's. Every run is bounded in time.
#include <sys/resource.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tx::test {

struct ProgramRun {
  std::filesystem::path program;
  std::vector<std::string> arguments;
  std::vector<std::string> environment;  // NAME=value, the whole environment
  std::filesystem::path folder;          // the working directory
  std::filesystem::path standardOutput;  // files the two streams go to
  std::filesystem::path standardError;
  std::optional<rlim_t> fileSizeLimit;      // bytes, as `ulimit -f` would set it
  std::optional<rlim_t> addressSpaceLimit;  // bytes, as `ulimit -v` would set it
};

// A program that did not end in time (it is killed) or that a signal ended.
class ProgramFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The exit status.
int runProgram(const ProgramRun& run);

// The current environment without the variables that steer the programs
// (TX_*, NO_COLOR, SOURCE_DATE_EPOCH) and without the names of `replaced`,
// then `replaced` (NAME=value entries).
std::vector<std::string> cleanEnvironment(const std::vector<std::string>& replaced);

}  // namespace tx::test
