#pragma once
// DOS drives on host directories: a drive map, a current directory per
// drive, case-insensitive names, "\" separators, and no path that leaves the
// host directory of its drive.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/beneath.h"
#include "host/file_handle.h"

namespace tx::host {

class IoError;

// The variable that maps a drive to its host folder: "TX_DRIVE_B".
std::string driveVariable(char drive);
// A drive as written: a letter, with or without its colon ("e", "E:"), in
// capitals; nullopt for anything else.
std::optional<char> driveLetter(std::string_view value);

class Drives {
 public:
  // `containment` is how opens stay inside a drive's folder (beneath.h).
  Drives(std::map<char, std::filesystem::path> roots, char currentDrive,
         Containment containment = availableContainment());

  struct HostPath {
    std::filesystem::path path;  // for messages: the drive's folder and the names
    bool exists = false;         // the last name is there (whatever it is)
    char drive = 0;
    std::vector<std::string> names;  // host names below the drive's folder

    // The start of a set-up line: "B:\DATA\COMPANY1.LDG is /srv/acct/DATA/COMPANY1.LDG".
    std::string shown() const;
    // A failure of what the drive map makes of this path: its host detail
    // is "<shown()>, <why>", its setting the drive's variable.
    IoError failure(int code, const std::string& detail, std::string_view why) const;
  };

  // The host file a DOS name stands for: "[d:][\]dir\...\name". A name without
  // a drive is on the current drive; a relative name starts in the drive's
  // current directory. An existing entry is found whatever the case of its
  // host name; a missing last component keeps the name as written.
  // Throws IoError: 52 bad name or a drive that is not mapped, 71 a drive
  // whose directory is missing, 76 a directory on the way that is missing,
  // 75 a folder on the way that leads outside the drive. The failures of
  // the drive map carry a host detail and the drive's variable.
  HostPath resolve(std::string_view dosName) const;

  // Opens what `where` names with open(2) flags (O_NOFOLLOW and O_CLOEXEC
  // added), never leaving the drive's folder: a link that would lead out is
  // 75, so is a FIFO or device that cannot be opened at once (ENXIO). Other
  // failures carry the disk error code of their errno.
  FileHandle open(const HostPath& where, int flags, mode_t mode = 0666) const;
  // Removes the entry `where` names (a link itself, never what it points to).
  void remove(const HostPath& where) const;

  // The files opened for reading in this run (device and inode), so that
  // none is ever opened for output, whatever name or link leads to it.
  void noteInput(dev_t device, ino_t inode) const { inputs_.push_back({device, inode}); }
  bool isInput(dev_t device, ino_t inode) const;

  // The change of directory with DOS results: 0 done, 3 path not found,
  // 15 invalid drive, 21 not ready.
  int changeDirectory(std::string_view dosPath);

  // The current directory of a drive as DOS shows it ("\" or "\DATA\SUB").
  std::string currentDirectory(char drive) const;

 private:
  struct Parsed {
    char drive;
    std::vector<std::string> components;  // from the drive's root, "." and ".." applied
  };
  struct Walk {
    std::vector<std::string> names;
    bool lastExists = true;
    bool pathFound = true;
  };
  Parsed parse(std::string_view dosName) const;
  const std::filesystem::path& rootOf(char drive) const;
  FileHandle openRoot(char drive) const;
  // The folder that holds `where` (the folder itself for the drive's root).
  FileHandle openParent(const HostPath& where) const;
  HostPath hostPath(char drive, std::vector<std::string> names, bool exists) const;
  Walk walk(char drive, const std::vector<std::string>& components, bool wholePathMustExist) const;
  int directoryFailure(std::string_view dosPath, const IoError& failure) const;
  [[noreturn]] void folderFailure(int err, const HostPath& folder) const;

  struct FileIdentity {
    dev_t device;
    ino_t inode;
  };
  std::map<char, std::filesystem::path> roots_;
  Containment containment_;
  mutable std::vector<FileIdentity> inputs_;
  std::map<char, std::vector<std::string>> currentDirs_;
  char currentDrive_;
};

}  // namespace tx::host
