#pragma once
// Running a program for a test and collecting what it wrote: every wait is
// bounded, and a program still running at its time-out is killed.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tx::test::cups {

struct Finished {
  int status = -1;     // the exit status; -1 when it was killed at the time-out or by a signal
  std::string output;  // standard output and standard error, as they came
};

// Runs argv[0] (a path, or a name looked for on PATH) with standard input
// from /dev/null. `environment` is the whole environment (NAME=value).
Finished runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                    std::chrono::milliseconds timeout, const std::filesystem::path& workingDirectory = {});

// This process's environment without the variables that begin with one of
// the prefixes, followed by `added`.
std::vector<std::string> environmentWith(const std::vector<std::string>& added,
                                         const std::vector<std::string>& droppedPrefixes);

// The program of that name on PATH or in the system folders (/usr/sbin,
// /sbin), where the administration programs live for every user.
std::optional<std::filesystem::path> findProgram(const std::string& name);

}  // namespace tx::test::cups
