#include "host/script_backend.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/screen_dump.h"

namespace tx::host {

ScriptBackend::ScriptBackend(std::vector<ScriptKey> script, std::optional<std::filesystem::path> screenLog)
    : script_(script.begin(), script.end()) {
  if (screenLog) log_.emplace(*screenLog);
}

Key ScriptBackend::deliver(Screen& screen) {
  logScreen(screen);
  Key key = script_.front().key;
  script_.pop_front();
  workChecks_ = 0;
  return key;
}

Key ScriptBackend::readInputKey(Screen& screen) {
  // A prompt reached before a timed key's check takes that key here.
  if (script_.empty()) throw ScriptExhausted();
  return deliver(screen);
}

std::optional<Key> ScriptBackend::pollWorkKey(Screen& screen) {
  // No key, as a constant: an empty optional made here is stored a byte at
  // a time and read back whole, which stalls every check (one per record
  // and printed line).
  static constexpr std::optional<Key> kNoKey;
  if (script_.empty() || script_.front().atWorkCheck == 0) return kNoKey;
  if (++workChecks_ < script_.front().atWorkCheck) return kNoKey;
  return deliver(screen);
}

void ScriptBackend::tone(int frequency, double ticks) {
  if (!log_) return;
  char text[48];
  if (ticks == std::floor(ticks)) std::snprintf(text, sizeof text, "--- tone %d %.0f\n", frequency, ticks);
  else std::snprintf(text, sizeof text, "--- tone %d %g\n", frequency, ticks);
  log_->append(text);
}

void ScriptBackend::finish(Screen& screen) { logScreen(screen); }

void ScriptBackend::logScreen(const Screen& screen) {
  if (!log_) return;
  if (log_->append("--- screen " + std::to_string(++screensLogged_) + "\n" + screenText(screen))) ++screensKept_;
}

std::string ScriptBackend::lostOutput() const {
  if (!log_ || log_->failure() == 0) return {};
  return "the screen log " + log_->path().string() + " is incomplete: writing it failed after " +
         std::to_string(screensKept_) + (screensKept_ == 1 ? " screen (" : " screens (") +
         std::strerror(log_->failure()) + ")";
}

}  // namespace tx::host
