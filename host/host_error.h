#pragma once
// A host set-up problem that keeps a module from starting or running at all
// (no terminal, terminal too small, a bad TX_FAIL list, ...). The program
// prints the message on one line on standard error and ends with status 2.
#include <stdexcept>
#include <string>

namespace tx::host {

class HostSetupError : public std::runtime_error {
 public:
  explicit HostSetupError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tx::host
