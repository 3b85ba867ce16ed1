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

// Replaces this process with the program, started directly (execv, never
// through a shell): words[0] is looked up on PATH when `searchPath` (a
// command), else it is the file to run. A file that is not a program is
// never handed to a shell. Returns only on failure, with the errno of the
// start: ENOENT also for a command found nowhere on PATH (or no words),
// ENOEXEC for a file that is not a program of this host.
int replaceProcess(std::vector<std::string> words, bool searchPath);

// The folders a command is looked for in, in order, as execvp looks:
// those of `path` (PATH's value; an empty entry is the current folder),
// or /usr/local/bin, /usr/bin and /bin when it is unset or empty.
std::vector<std::string> commandFolders(const char* path);

// True when `path` is a regular file the host may run as a program (a
// folder never is, whatever its mode).
bool isExecutableFile(const std::string& path);

// Where a command is run from: `name` itself when it names a file (holds a
// "/"), else the first program of that name in commandFolders(path); empty
// when there is none.
std::string findCommand(const std::string& name, const char* path);

}  // namespace tx::host
