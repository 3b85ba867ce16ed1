#pragma once
// Starting another program so that it replaces the running one.
#include <string>
#include <string_view>
#include <vector>

namespace tx::host {

// Splits a command on blanks (no quoting, no shell).
std::vector<std::string> splitCommand(std::string_view command);
// A null-terminated argv over `words` (which must outlive it).
std::vector<char*> argumentVector(std::vector<std::string>& words);

// Returned by replaceProcess for a file this host cannot run (a DOS program).
inline constexpr int kNotAHostProgram = -1;
// Returned by replaceProcess when there is not enough memory to start it.
inline constexpr int kNoMemoryToStart = 0;

// Replaces this process with the program, started directly (execv, never
// through a shell): words[0] is looked up on PATH when `searchPath` (a
// command), else it is the file to run. Returns only on failure, with the
// system's error code: 53 not found, kNoMemoryToStart, 75 any other reason
// (a command naming a file that is not a program included), or
// kNotAHostProgram for a file to run that is not a program.
int replaceProcess(std::vector<std::string> words, bool searchPath);

// True when the host can run the file as a program.
bool isExecutableFile(const std::string& path);

}  // namespace tx::host
