#include "host/program_start.h"

#include <unistd.h>

#include <cerrno>

#include "host/error_codes.h"

namespace tx::host {

std::vector<std::string> splitCommand(std::string_view command) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < command.size()) {
    while (i < command.size() && command[i] == ' ') ++i;
    std::size_t start = i;
    while (i < command.size() && command[i] != ' ') ++i;
    if (i > start) words.emplace_back(command.substr(start, i - start));
  }
  return words;
}

std::vector<char*> argumentVector(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

int replaceProcess(std::vector<std::string> words, bool searchPath) {
  if (words.empty()) return code::FileNotFound;
  std::vector<char*> argv = argumentVector(words);
  // execv, not execvp, for a file: execvp would hand a non-program to the shell.
  if (searchPath) ::execvp(argv[0], argv.data());
  else ::execv(argv[0], argv.data());
  switch (errno) {
    case ENOEXEC: return kNotAHostProgram;
    case ENOENT:
    case ENOTDIR: return code::FileNotFound;
    case ENOMEM:
    case E2BIG: return kNoMemoryToStart;
    default: return code::PathFileAccessError;
  }
}

bool isExecutableFile(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

}  // namespace tx::host
