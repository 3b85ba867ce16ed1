#pragma once
// Starting a module program with its arguments and environment: in place
// of the menu (an interactive run), or as a child the menu waits for (a
// batch run, which needs the module's exit status).
#include <filesystem>
#include <string>
#include <vector>

namespace tx::menu {

// The status of a run whose program could not start (as a shell says it).
inline constexpr int kCannotStart = 127;

// Replaces this process by the program. Returns only when it cannot start:
// what went wrong.
std::string replaceProcessWith(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment);

// Runs the program with standard input from /dev/null (no terminal) and
// waits for it: its exit status, 128 + the signal when a signal ended it,
// kCannotStart when it could not start. Its standard output goes to our standard
// error when `outputToStandardError` (standard output is for what the menu
// says).
int runAndWait(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, bool outputToStandardError);

}  // namespace tx::menu
