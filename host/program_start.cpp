#include "host/program_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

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

namespace {

// The error of starting argv[0] with execv alone. A name without "/" is
// looked for on PATH as execvp does, but a file that is not a program is
// never handed to a shell (execvp's fallback).
int startDirectly(std::vector<char*>& argv, bool searchPath) {
  const std::string_view name = argv[0];
  if (!searchPath || name.find('/') != std::string_view::npos) {
    ::execv(argv[0], argv.data());
    return errno;
  }
  int failure = ENOENT;
  for (const std::string& folder : commandFolders(std::getenv("PATH"))) {
    const std::string file = folder + "/" + std::string(name);
    ::execv(file.c_str(), argv.data());
    if (errno == EACCES) failure = EACCES;                       // go on looking, as execvp does
    else if (errno != ENOENT && errno != ENOTDIR) return errno;  // found, but it cannot start
  }
  return failure;
}

}  // namespace

std::vector<std::string> commandFolders(const char* path) {
  std::string_view entries = path != nullptr && *path != '\0' ? path : "/usr/local/bin:/usr/bin:/bin";
  std::vector<std::string> folders;
  while (true) {
    const std::size_t colon = entries.find(':');
    const std::string_view folder = entries.substr(0, colon);
    folders.emplace_back(folder.empty() ? "." : folder);
    if (colon == std::string_view::npos) return folders;
    entries.remove_prefix(colon + 1);
  }
}

int replaceProcess(std::vector<std::string> words, bool searchPath) {
  if (words.empty()) return ENOENT;
  std::vector<char*> argv = argumentVector(words);
  return startDirectly(argv, searchPath);
}

bool isExecutableFile(const std::string& path) {
  // access(X_OK) alone also holds for a folder, which execv never starts.
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string findCommand(const std::string& name, const char* path) {
  if (name.find('/') != std::string::npos) return name;
  for (const std::string& folder : commandFolders(path))
    if (const std::string file = folder + "/" + name; isExecutableFile(file)) return file;
  return {};
}

}  // namespace tx::host
