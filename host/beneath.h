#pragma once
// Opening a host path below a folder so that no part of it leads outside
// the folder: no "..", no symbolic link, whether dangling, leading out or
// swapped in while the path is looked at. Where the kernel has openat2,
// RESOLVE_BENEATH checks the whole path in the one call that opens it, and
// links that stay below the folder are followed. Elsewhere the path is
// walked one folder at a time with O_NOFOLLOW, and no link is followed.
#include <sys/types.h>

#include <string>
#include <vector>

#include "host/file_handle.h"

namespace tx::host {

enum class Containment { Kernel, Walk };

// What this kernel offers (found out once).
Containment availableContainment();

// Opens `names` (host names, none of them "", "." or ".."; none at all is
// the folder itself) below the folder `root`. Returns a closed handle with
// errno set on failure: ELOOP or EXDEV for a path that would leave the
// folder or cross a link the walk does not follow.
FileHandle openBeneath(int root, const std::vector<std::string>& names, int flags, mode_t mode, Containment how);

}  // namespace tx::host
