/*
 * Two switches turn the errno of a failed host call into a system error code, one for files of a
 * drive and one for the printer sink, so one errno can give two codes: ENOSPC is 61 for a file but
 * 27 for the printer.
 */
#include "host/error_codes.h"

#include <cerrno>

namespace tx::host {

int diskErrorCode(int err) {
  switch (err) {
    case ENOENT: return code::FileNotFound;
    case ENOTDIR: return code::PathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return code::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
    case ETXTBSY: return code::PermissionDenied;
    case EIO: return code::DiskMediaError;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return code::DiskNotReady;
    case EMFILE:
    case ENFILE: return code::TooManyFiles;
    case ENOMEM: return code::OutOfMemory;
    case ENAMETOOLONG:
    case EINVAL: return code::BadFileName;
    // Whatever is not listed ends here, even 0, so call this only after a failure.
    default: return code::PathFileAccessError;  // EISDIR, ELOOP, EEXIST, ...
  }
}

int printerErrorCode(int err) {
  switch (err) {
    case EAGAIN:
    case ETIMEDOUT: return code::DeviceTimeout;
    case EPIPE:
    case ECONNRESET: return code::DeviceFault;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return code::OutOfPaper;
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case EROFS:
    case ENXIO:
    case ENODEV:
    case EISDIR: return code::DeviceUnavailable;
    default: return code::DeviceIoError;  // EIO and the rest
  }
}

}  // namespace tx::host
