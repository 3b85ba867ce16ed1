/*
 * Maps DOS names onto host folders, one per drive letter. parse splits a name into a drive and
 * components, starting from that drive's remembered directory if the name is relative; walk then
 * finds the host's spelling of each component, and resolve returns the result as a HostPath. open,
 * openParent and remove take that HostPath but start again from the drive's folder through
 * openBeneath, so containment is checked at the time of use. changeDirectory follows the same
 * route, but turns an IoError into a DOS result number.
 */
#include "host/drives.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <system_error>

#include "host/error_codes.h"
#include "host/io_error.h"

namespace tx::host {

namespace fs = std::filesystem;

namespace {

// DOS result words of the change of directory.
constexpr int kDone = 0;
constexpr int kPathNotFound = 3;
constexpr int kInvalidDrive = 15;
constexpr int kNotReady = 21;

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isValidNameCharacter(unsigned char c) {
  if (c < 0x20) return false;
  // The two separators are not listed because parse has already split on them. Bytes from 0x80 up
  // are accepted, so accented names pass.
  static constexpr std::string_view kInvalid = "\"*+,:;<=>?[]|";
  return kInvalid.find(static_cast<char>(c)) == std::string_view::npos;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The host entry of the open folder `dir` whose name matches `name` in any
// case, preferring an exact match.
std::optional<std::string> findEntry(int dir, const std::string& name) {
  struct stat info {};
  // An exact name is found without listing the folder. The link itself is examined, so a dangling
  // link counts as an existing entry and is dealt with when it is opened.
  if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return name;
  // A descriptor of its own is needed because closedir closes the one given to fdopendir, while
  // `dir` still belongs to the caller.
  const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return std::nullopt;
  DIR* entries = ::fdopendir(listing);
  if (entries == nullptr) {
    ::close(listing);
    return std::nullopt;
  }
  std::optional<std::string> found;
  // If several entries differ only in case, the first in the listing's order wins, and that order
  // is up to the file system.
  while (const dirent* entry = ::readdir(entries)) {
    if (sameNameIgnoringCase(entry->d_name, name)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(entries);
  return found;
}

bool isDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// A link in the way of an open (75): one that leads out of the drive's
// folder or, where the kernel cannot check that, any link.
IoError linkInTheWay(const Drives::HostPath& where, Containment containment) {
  return where.failure(code::PathFileAccessError, "not a file of the drive: " + where.path.string(),
                       containment == Containment::Kernel ? "a link that leads outside the drive's folder"
                                                          : "a link (on this kernel the module follows no link)");
}

// A drive whose folder is not there: the diskette is not in the drive.
IoError driveNotReady(char drive, const fs::path& root) {
  const std::string name = std::string(1, drive) + ":";
  std::error_code ec;
  return IoError(code::DiskNotReady, "drive " + name + " is not ready",
                 "drive " + name + " is " + root.string() +
                     (fs::exists(root, ec) ? ", which is not a folder" : ", which does not exist"),
                 driveVariable(drive));
}

}  // namespace

std::string driveVariable(char drive) { return std::string("TX_DRIVE_") + drive; }

std::optional<char> driveLetter(std::string_view value) {
  // Both "c" and "c:" give 'C'; a longer value such as "c:\x" gives nullopt.
  if (value.size() == 2 && value[1] == ':') value.remove_suffix(1);
  if (value.size() != 1 || !std::isalpha(static_cast<unsigned char>(value[0]))) return std::nullopt;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
}

std::string Drives::HostPath::shown() const {
  std::string dosName = std::string(1, drive) + ":";
  for (const std::string& name : names) dosName += "\\" + name;
  // With no names the text would end at "C:", which in DOS means the drive's current directory, so
  // the root gets its backslash.
  if (names.empty()) dosName += "\\";
  return dosName + " is " + path.string();
}

IoError Drives::HostPath::failure(int code, const std::string& detail, std::string_view why) const {
  return IoError(code, detail, shown() + ", " + std::string(why), driveVariable(drive));
}

// A failure to open a folder on the way: a link that leads out (or that the
// walk does not cross) is 75, a folder that is not there 76.
[[noreturn]] void Drives::folderFailure(int err, const HostPath& folder) const {
  if (err == ELOOP || err == EXDEV) throw linkInTheWay(folder, containment_);
  if (err == ENOENT || err == ENOTDIR) throw IoError(code::PathNotFound, folder.path.string());
  throw IoError(diskErrorCode(err), folder.path.string());
}

Drives::Drives(std::map<char, fs::path> roots, char currentDrive, Containment containment)
    : roots_(std::move(roots)), containment_(containment), currentDrive_(currentDrive) {}

// The folder is checked at each call, so a drive whose folder disappears while the program runs is
// reported as not ready at its next use. A letter with no mapping is a bad file name instead.
const fs::path& Drives::rootOf(char drive) const {
  auto it = roots_.find(drive);
  if (it == roots_.end())
    throw IoError(code::BadFileName, std::string("no drive ") + drive + ":",
                  std::string("drive ") + drive + ": is not mapped to a folder", driveVariable(drive));
  if (!isDirectory(it->second)) throw driveNotReady(drive, it->second);
  return it->second;
}

// Works on text alone: neither the disk nor the drive table is consulted, so the drive returned
// may be unmapped. With DATA as the current directory of C, "c:sub\..\x.dat" starts as DATA, gains
// and loses sub, and ends as DATA, x.dat.
Drives::Parsed Drives::parse(std::string_view name) const {
  name = name.substr(0, name.find('\0'));
  Parsed parsed{currentDrive_, {}};
  if (name.size() >= 2 && name[1] == ':') {
    if (!std::isalpha(static_cast<unsigned char>(name[0]))) throw IoError(code::BadFileName, "bad drive");
    parsed.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    name.remove_prefix(2);
  }
  if (!name.empty() && isSeparator(name.front())) {
    name.remove_prefix(1);
  } else if (auto it = currentDirs_.find(parsed.drive); it != currentDirs_.end()) {
    parsed.components = it->second;
  }
  while (!name.empty()) {
    std::size_t end = 0;
    while (end < name.size() && !isSeparator(name[end])) ++end;
    std::string component(name.substr(0, end));
    // The last component has no separator after it, so end + 1 would go past the end of the view,
    // which remove_prefix does not allow.
    name.remove_prefix(std::min(end + 1, name.size()));
    while (!component.empty() && component.back() == ' ') component.pop_back();
    // Doubled and trailing separators give empty components, so "A\\B\" is the same as "A\B". A
    // component of spaces alone disappears as well.
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (!parsed.components.empty()) parsed.components.pop_back();  // never above the drive's root
      continue;
    }
    if (!std::all_of(component.begin(), component.end(),
                     [](char c) { return isValidNameCharacter(static_cast<unsigned char>(c)); }))
      throw IoError(code::BadFileName, "bad file name '" + component + "'");
    parsed.components.push_back(std::move(component));
  }
  return parsed;
}

FileHandle Drives::openRoot(char drive) const {
  const fs::path& root = rootOf(drive);
  FileHandle folder(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  // rootOf has just seen a folder here, but it may be gone by now or refuse the open; both count
  // as a drive that is not ready.
  if (!folder.isOpen()) throw driveNotReady(drive, root);
  return folder;
}

Drives::HostPath Drives::hostPath(char drive, std::vector<std::string> names, bool exists) const {
  // The joined path serves messages and callers; the opens in this class go by `names`, relative
  // to the drive's folder.
  fs::path path = rootOf(drive);
  for (const std::string& name : names) path /= name;
  return {std::move(path), exists, drive, std::move(names)};
}

// Walks `components` below the drive's folder, matching names in any case;
// each folder on the way is opened beneath the drive's folder, so none can
// lead out. All but the last must be folders; the last may be missing unless
// `wholePathMustExist`.
Drives::Walk Drives::walk(char drive, const std::vector<std::string>& components, bool wholePathMustExist) const {
  const FileHandle root = openRoot(drive);
  Walk result;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const bool last = i + 1 == components.size();
    // Opens the folder reached so far, starting with the drive's folder itself while `names` is
    // empty. For DATA, X.DAT the root is searched for DATA, then DATA for X.DAT. The last entry is
    // looked up but not opened, so its kind is not checked here.
    const FileHandle folder = openBeneath(root.fd(), result.names, O_RDONLY | O_DIRECTORY, 0, containment_);
    if (!folder.isOpen()) folderFailure(errno, hostPath(drive, result.names, true));
    std::optional<std::string> entry = findEntry(folder.fd(), components[i]);
    if (!entry) {
      if (last && !wholePathMustExist) {
        result.names.push_back(components[i]);
        result.lastExists = false;
        return result;
      }
      // `names` keeps the folders matched before the gap, and resolve counts on that to name the
      // missing one.
      result.pathFound = false;
      return result;
    }
    result.names.push_back(std::move(*entry));
  }
  return result;
}

Drives::HostPath Drives::resolve(std::string_view dosName) const {
  Parsed parsed = parse(dosName);
  Walk found = walk(parsed.drive, parsed.components, false);
  if (!found.pathFound) {
    // Named by the first folder on the way that is not there.
    std::vector<std::string> names = std::move(found.names);
    // The number of matched names is also the index of the first missing component: if only A of
    // A, B, C was found, the size is 1 and B is added.
    names.push_back(parsed.components[names.size()]);
    throw hostPath(parsed.drive, std::move(names), false)
        .failure(code::PathNotFound, std::string(dosName), "a folder that does not exist");
  }
  return hostPath(parsed.drive, std::move(found.names), found.lastExists);
}

FileHandle Drives::open(const HostPath& where, int flags, mode_t mode) const {
  const FileHandle root = openRoot(where.drive);
  FileHandle file = openBeneath(root.fd(), where.names, flags, mode, containment_);
  if (file.isOpen()) return file;
  if (errno == ELOOP || errno == EXDEV) throw linkInTheWay(where, containment_);
  // Opening a named pipe for writing with O_NONBLOCK gives ENXIO when no process has it open for
  // reading.
  if (errno == ENXIO)
    throw where.failure(code::PathFileAccessError, "not a file of the drive: " + where.path.string(),
                        "a named pipe or device that cannot be opened without waiting");
  throw IoError(diskErrorCode(errno), where.path.string());
}

FileHandle Drives::openParent(const HostPath& where) const {
  std::vector<std::string> folder = where.names;
  // A path without names stands for the drive's folder, which then serves as its own parent here;
  // remove rejects that case beforehand.
  if (!folder.empty()) folder.pop_back();
  const FileHandle root = openRoot(where.drive);
  FileHandle parent = openBeneath(root.fd(), folder, O_PATH | O_DIRECTORY, 0, containment_);
  if (!parent.isOpen()) folderFailure(errno, {where.path.parent_path(), true, where.drive, folder});
  return parent;
}

bool Drives::isInput(dev_t device, ino_t inode) const {
  // Device and inode together identify a file whatever its name, so a hard link or another
  // spelling of an input is recognised too.
  return std::any_of(inputs_.begin(), inputs_.end(),
                     [&](const FileIdentity& input) { return input.device == device && input.inode == inode; });
}

void Drives::remove(const HostPath& where) const {
  // Besides protecting the drive's folder, this keeps names.back() below from being called on an
  // empty list.
  if (where.names.empty()) throw IoError(code::PathFileAccessError, "the drive's folder itself");
  const FileHandle parent = openParent(where);
  // Flag 0 removes files but not folders, and a link is removed itself while its target stays.
  if (::unlinkat(parent.fd(), where.names.back().c_str(), 0) != 0)
    throw IoError(diskErrorCode(errno), where.path.string());
}

// The DOS result of a change of directory that could not find its way.
int Drives::directoryFailure(std::string_view dosPath, const IoError& failure) const {
  if (failure.code() == code::DiskNotReady) return kNotReady;
  std::string_view name = dosPath.substr(0, dosPath.find('\0'));
  char drive = currentDrive_;
  // The drive is read from the text again because parse may have thrown before returning one. With
  // C mapped and Q not, "Q:\X" gives 15, while "C:\A?" gives 3 for its invalid character.
  if (name.size() >= 2 && name[1] == ':') drive = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return roots_.contains(drive) ? kPathNotFound : kInvalidDrive;
}

int Drives::changeDirectory(std::string_view dosPath) {
  try {
    Parsed parsed = parse(dosPath);
    Walk found = walk(parsed.drive, parsed.components, true);
    if (!found.pathFound) return kPathNotFound;
    const FileHandle root = openRoot(parsed.drive);
    // walk has shown that the last name exists, but not that it is a folder; O_DIRECTORY makes
    // this open fail for a plain file. The handle is closed at once, as only the outcome matters.
    if (!openBeneath(root.fd(), found.names, O_PATH | O_DIRECTORY, 0, containment_).isOpen()) return kPathNotFound;
    // Keep the names as the host spells them, so later lookups match exactly.
    currentDirs_[parsed.drive] = std::move(found.names);
    return kDone;
  } catch (const IoError& failure) {
    return directoryFailure(dosPath, failure);
  }
}

std::string Drives::currentDirectory(char drive) const {
  std::string text;
  if (auto it = currentDirs_.find(drive); it != currentDirs_.end())
    for (const auto& part : it->second) text += "\\" + part;
  // A drive with no stored directory and one changed back to its root both give a single
  // backslash; otherwise the text looks like "\DATA\SUB", without the drive letter.
  return text.empty() ? "\\" : text;
}

}  // namespace tx::host
