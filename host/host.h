#pragma once
// Everything a module gets from the host: settings, drives, console, clock,
// failpoints, printer and the start of the menu program.
#include <memory>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/console.h"
#include "host/drives.h"
#include "host/failpoint_list.h"
#include "host/host_settings.h"

namespace tx::host {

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
  // replacing this process. Returns only when that is not possible: the
  // system's error code, or kNotAHostProgram when the file is not a program
  // of this host (the module then simply ends).
  // `farewell`, when not empty, goes to standard error as the menu program
  // is started, once the terminal is given back.
  int startMenu(const std::string& hostPath, std::string_view farewell = {});

 private:
  HostSettings settings_;
  Drives drives_;
  Console console_;
  Clock clock_;
  std::vector<FailpointEntry> failpoints_;
};

}  // namespace tx::host
