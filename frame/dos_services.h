#pragma once
// The low-level services the modules use beyond ordinary file and screen
// operations: current drive, DOS version, window scroll, and the change of
// directory, which answers with a result word instead of an error.
#include <cstdint>
#include <string_view>

#include "host/console.h"
#include "host/drives.h"
#include "host/host.h"

namespace tx::dos {

// 0 = A:, 1 = B:, ...
int currentDrive(const host::Host& host);
// The major version; 0 on DOS 1.x.
int version(const host::Host& host);

// Scrolls a window whose corners are packed as (row+1)*256 + column with
// zero-based row and column, as the callers build them. Direction 0 up,
// 1 down; 0 lines blanks the whole window; the attribute byte is used as given.
void scrollWindow(host::Console& console, int upperLeft, int lowerRight, int direction, int lines, int attribute);

// Result word: 0 done, else the DOS error code (3 path not found, ...).
int changeDirectory(host::Drives& drives, std::string_view path);

}  // namespace tx::dos
