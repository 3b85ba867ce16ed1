#include "host/script_backend.h"

#include <cmath>
#include <string>

#include "host/host_error.h"
#include "host/screen_dump.h"

namespace tx::host {

ScriptBackend::ScriptBackend(std::vector<ScriptKey> script, std::optional<std::filesystem::path> screenLog)
    : script_(script.begin(), script.end()) {
  if (screenLog) {
    log_ = std::fopen(screenLog->c_str(), "ae");
    if (log_ == nullptr) throw HostSetupError("cannot open the screen log " + screenLog->string());
  }
}

ScriptBackend::~ScriptBackend() {
  if (log_ != nullptr) std::fclose(log_);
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
  if (script_.empty() || script_.front().atWorkCheck == 0) return std::nullopt;
  if (++workChecks_ < script_.front().atWorkCheck) return std::nullopt;
  return deliver(screen);
}

void ScriptBackend::tone(int frequency, double ticks) {
  if (log_ == nullptr) return;
  char text[32];
  if (ticks == std::floor(ticks)) std::snprintf(text, sizeof text, "%.0f", ticks);
  else std::snprintf(text, sizeof text, "%g", ticks);
  std::fprintf(log_, "--- tone %d %s\n", frequency, text);
  std::fflush(log_);
}

void ScriptBackend::finish(Screen& screen) { logScreen(screen); }

void ScriptBackend::logScreen(const Screen& screen) {
  if (log_ == nullptr) return;
  std::fprintf(log_, "--- screen %d\n%s", ++screensLogged_, screenText(screen).c_str());
  std::fflush(log_);
}

}  // namespace tx::host
