/*
 * Opens a list of names relative to a folder descriptor in one of two ways, chosen by the
 * Containment the caller passes. kernelOpen joins the names and hands the whole path to openat2 in
 * one call. walkOpen opens one component at a time, each relative to the handle of the one before.
 * Both report failure as -1 with errno set, so callers must read errno before making another call.
 */
#include "host/beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace tx::host {

namespace {

int kernelOpen(int root, const std::vector<std::string>& names, int flags, mode_t mode) {
  std::string path;
  for (const std::string& name : names) {
    if (!path.empty()) path += '/';
    path += name;
  }
  const char* target = path.empty() ? "." : path.c_str();
  open_how how{};
  how.flags = static_cast<unsigned long long>(flags | O_CLOEXEC);
  // openat2 fails with EINVAL when a mode is given without a file to create, where openat would
  // ignore it.
  how.mode = (flags & O_CREAT) != 0 ? mode : 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  long fd;
  do {
    fd = ::syscall(SYS_openat2, root, target, &how, sizeof how);
  } while (fd < 0 && errno == EINTR);
  return static_cast<int>(fd);
}

bool isLink(int dir, const std::string& name) {
  struct stat info {};
  return ::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

// One step of the walk: a link is never opened, and where a folder is asked
// for, a link in its place is ELOOP too (not ENOTDIR).
int openNoFollow(int at, const std::string& name, int flags, mode_t mode) {
  const int fd = ::openat(at, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0 && errno == ENOTDIR && isLink(at, name)) errno = ELOOP;
  return fd;
}

int walkOpen(int root, const std::vector<std::string>& names, int flags, mode_t mode) {
  if (names.empty()) return ::openat(root, ".", flags | O_CLOEXEC, mode);
  FileHandle folder;
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    FileHandle next(openNoFollow(folder.isOpen() ? folder.fd() : root, names[i], O_PATH | O_DIRECTORY, 0));
    if (!next.isOpen()) return -1;  // the handles closed on the way out keep errno
    // The move gives up the previous folder's handle, so a deep path does not pile up descriptors.
    folder = std::move(next);
  }
  return openNoFollow(folder.isOpen() ? folder.fd() : root, names.back(), flags, mode);
}

}  // namespace

Containment availableContainment() {
  static const Containment available = [] {
    open_how how{};
    how.flags = O_PATH | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH;
    // Whatever makes the probe fail selects the walk: ENOSYS on an older kernel as well as a
    // sandbox that refuses the call.
    const long fd = ::syscall(SYS_openat2, AT_FDCWD, ".", &how, sizeof how);
    if (fd < 0) return Containment::Walk;
    ::close(static_cast<int>(fd));
    return Containment::Kernel;
  }();
  return available;
}

FileHandle openBeneath(int root, const std::vector<std::string>& names, int flags, mode_t mode, Containment how) {
  return FileHandle(how == Containment::Kernel ? kernelOpen(root, names, flags, mode)
                                               : walkOpen(root, names, flags, mode));
}

}  // namespace tx::host
