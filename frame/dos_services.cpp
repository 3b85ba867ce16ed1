/*
 * Translates the modules' DOS-style requests into calls on the host objects, converting drive
 * letters and packed coordinates and keeping no state.
 */
#include "frame/dos_services.h"

namespace tx::dos {

int currentDrive(const host::Host& host) { return host.settings().currentDrive - 'A'; }

int version(const host::Host& host) { return host.dosMajorVersion(); }

void scrollWindow(host::Console& console, int upperLeft, int lowerRight, int direction, int lines, int attribute) {
  // Zero-based BIOS coordinates: the row is the high byte less one.
  const int top = ((upperLeft >> 8) & 0xFF) - 1;
  const int left = upperLeft & 0xFF;
  const int bottom = ((lowerRight >> 8) & 0xFF) - 1;
  const int right = lowerRight & 0xFF;
  // The console counts from 1: upperLeft 0x0602 unpacks to top 5 and left 2, and goes out as row
  // 6, column 3.
  console.scrollWindow(top + 1, left + 1, bottom + 1, right + 1, lines, static_cast<std::uint8_t>(attribute),
                       direction == 1);
}

int changeDirectory(host::Drives& drives, std::string_view path) { return drives.changeDirectory(path); }

}  // namespace tx::dos
