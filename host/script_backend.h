#pragma once
// The scripted console back end: keys come from a key script, the screen is
// virtual and is appended to a screen log. No terminal is touched.
#include <deque>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "host/console_backend.h"
#include "host/key_script.h"
#include "host/screen_dump.h"

namespace tx::host {

// The module waits for input and the script has no key left.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the key script has no key left") {}
};

class ScriptBackend : public ConsoleBackend {
 public:
  // Throws HostSetupError when the screen log cannot be opened (ScreenLog).
  ScriptBackend(std::vector<ScriptKey> script, std::optional<std::filesystem::path> screenLog);

  Key readInputKey(Screen& screen) override;
  std::optional<Key> pollWorkKey(Screen& screen) override;
  void discardTypeAhead() override {}
  void tone(int frequency, double ticks) override;
  void finish(Screen& screen) override;
  std::string lostOutput() const override;

 private:
  Key deliver(Screen& screen);
  void logScreen(const Screen& screen);

  std::deque<ScriptKey> script_;
  int workChecks_ = 0;  // since the last key was taken
  std::optional<ScreenLog> log_;
  int screensLogged_ = 0;
  int screensKept_ = 0;  // written in whole before a write failed
};

}  // namespace tx::host
