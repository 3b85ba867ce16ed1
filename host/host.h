#pragma once
// Everything a module gets from the host: settings, drives, console, clock,
// failpoints, printer and the start of the menu program.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/console.h"
#include "host/drives.h"
#include "host/failpoint_list.h"
#include "host/host_settings.h"

namespace tx::host {

// Returned by startMenu for a menu file this host cannot run (a DOS program).
inline constexpr int kNotAHostProgram = -1;
// Returned by startMenu when there is not enough memory to start it.
inline constexpr int kNoMemoryToStart = 0;

class Host {
 public:
  // Picks the console back end: the key script of TX_KEYS, else the terminal.
  // Throws HostSetupError when the host cannot be used.
  static std::unique_ptr<Host> open(HostSettings settings);
  Host(HostSettings settings, std::unique_ptr<ConsoleBackend> backend);

  const HostSettings& settings() const { return settings_; }
  Drives& drives() { return drives_; }
  Console& console() { return console_; }
  const Clock& clock() const { return clock_; }
  const std::vector<FailpointEntry>& failpoints() const { return failpoints_; }

  // The major version the DOS version service reports: 0 on DOS 1.x.
  int dosMajorVersion() const { return settings_.dosVersion == 1 ? 0 : settings_.dosVersion; }

  // Starts the menu program found at `hostPath` (or TX_MENU in its place),
  // replacing this process; `justBefore` runs once the terminal is given
  // back, just before the start. Returns only when that is not possible:
  // the system's error code, kNoMemoryToStart, or kNotAHostProgram when the
  // file is not a program of this host (the module then simply ends,
  // `justBefore` not run). A TX_MENU that cannot be started is a set-up
  // error: HostSetupError, naming the command and why.
  int startMenu(
      const std::string& hostPath, const std::function<void()>& justBefore = [] {});

 private:
  HostSettings settings_;
  Drives drives_;
  Console console_;
  Clock clock_;
  std::vector<FailpointEntry> failpoints_;
};

}  // namespace tx::host
