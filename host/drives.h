#pragma once
// DOS drives on host directories: a drive map, a current directory per
// drive, case-insensitive names, "\" separators, and no path that leaves the
// host directory of its drive.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tx::host {

class IoError;

class Drives {
 public:
  Drives(std::map<char, std::filesystem::path> roots, char currentDrive);

  // 0 = A, 1 = B, ...
  int currentDriveNumber() const { return currentDrive_ - 'A'; }
  char currentDriveLetter() const { return currentDrive_; }

  struct HostPath {
    std::filesystem::path path;
    bool exists = false;
  };

  // The host file a DOS name stands for: "[d:][\]dir\...\name". A name without
  // a drive is on the current drive; a relative name starts in the drive's
  // current directory. An existing entry is found whatever the case of its
  // host name; a missing last component keeps the name as written.
  // Throws IoError: 52 bad name or a drive that is not mapped, 71 a drive
  // whose directory is missing, 76 a directory on the way that is missing,
  // 75 a name that leads outside the drive.
  HostPath resolve(std::string_view dosName) const;

  // Directory services with DOS results: 0 done, 3 path not found,
  // 5 access denied, 15 invalid drive, 16 the current directory, 21 not ready.
  int changeDirectory(std::string_view dosPath);
  int makeDirectory(std::string_view dosPath);
  int removeDirectory(std::string_view dosPath);

  // The current directory of a drive as DOS shows it ("\" or "\DATA\SUB").
  std::string currentDirectory(char drive) const;

 private:
  struct Parsed {
    char drive;
    std::vector<std::string> components;  // from the drive's root, "." and ".." applied
  };
  Parsed parse(std::string_view dosName) const;
  const std::filesystem::path& rootOf(char drive) const;
  int directoryFailure(std::string_view dosPath, const IoError& failure) const;

  std::map<char, std::filesystem::path> roots_;
  std::map<char, std::vector<std::string>> currentDirs_;
  char currentDrive_;
};

}  // namespace tx::host
