#pragma once
// The host of the menu's own screens: the terminal, or in scripted mode
// (TX_KEYS) the key script, taken up again where the menu had left it when
// a module hands back to it.
#include <filesystem>
#include <memory>
#include <optional>

#include "host/host.h"

namespace tx::menu {

// Where a scripted session goes on: the menu's key script and how many of
// its keys were taken before the module started.
struct KeysTaken {
  std::filesystem::path script;
  long count = 0;
};

class MenuHost {
 public:
  // Throws HostSetupError when the host cannot be used (no terminal, a key
  // script that cannot be read).
  MenuHost(host::HostSettings settings, const std::optional<KeysTaken>& resume);
  ~MenuHost();

  host::Host& host() { return *host_; }
  // Scripted mode: the key script and the keys taken from it so far.
  std::optional<KeysTaken> keysTaken() const;

 private:
  std::unique_ptr<host::Host> host_;
  std::optional<std::filesystem::path> script_;
  long before_ = 0;
  std::shared_ptr<long> taken_;
};

}  // namespace tx::menu
