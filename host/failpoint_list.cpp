/*
 * Turns the TX_FAIL text into entries and decides, run by run, whether a step fails.
 * parseFailpoints cuts the list at its commas and reads what follows the "=" from the right end
 * inwards; the first bad entry throws, so no partial list comes back. A Failpoint made from one
 * entry keeps its own run counter, which nextArmedRun checks against the entry's first run and
 * count.
 */
#include "host/failpoint_list.h"

#include <charconv>
#include <csignal>

#include "host/host_error.h"
#include "host/signals.h"

namespace tx::host {

namespace {

[[noreturn]] void reject(std::string_view entry) {
  throw HostSetupError("TX_FAIL: bad entry '" + std::string(entry) +
                       "' (expected step=code, step=code*count or step=code@run; codes 0 to " +
                       std::to_string(kMaxFailpointCode) + ", counts and runs 1 to " +
                       std::to_string(kMaxFailpointRuns) + ")");
}

// The whole text must be the number: an empty text, a leading space or "5x" is rejected, as is a
// value too large for an int.
int number(std::string_view text, std::string_view entry, int minimum, int maximum) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < minimum || value > maximum) reject(entry);
  return value;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::vector<FailpointEntry> parseFailpoints(std::string_view list) {
  std::vector<FailpointEntry> entries;
  while (!list.empty()) {
    std::size_t comma = list.find(',');
    std::string_view entry = trim(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    if (entry.empty()) continue;
    std::size_t equals = entry.find('=');
    if (equals == std::string_view::npos || equals == 0) reject(entry);
    FailpointEntry failpoint;
    failpoint.step = std::string(trim(entry.substr(0, equals)));
    std::string_view rest = entry.substr(equals + 1);
    // The "@" part comes off before the "*" part: "61*2@3" gives first run 3, then count 2, then
    // code 61, while "61@3*2" is rejected because "3*2" is no number.
    if (std::size_t at = rest.find('@'); at != std::string_view::npos) {
      failpoint.firstRun = number(rest.substr(at + 1), entry, 1, kMaxFailpointRuns);
      rest = rest.substr(0, at);
    }
    if (std::size_t star = rest.find('*'); star != std::string_view::npos) {
      failpoint.count = number(rest.substr(star + 1), entry, 1, kMaxFailpointRuns);
      rest = rest.substr(0, star);
    }
    if (rest.starts_with("SIG")) {
      failpoint.signal = stopSignalNamed(rest);
      if (failpoint.signal == 0) reject(entry);
    } else {
      failpoint.code = number(rest, entry, 0, kMaxFailpointCode);
    }
    entries.push_back(std::move(failpoint));
  }
  return entries;
}

std::optional<int> Failpoint::nextArmedRun() {
  ++runs_;
  // With first run 3 and count 2, runs 3 and 4 pass this test; run 5 does not, as 5 - 3 is 2.
  if (runs_ < entry_.firstRun || runs_ - entry_.firstRun >= entry_.count) return std::nullopt;
  if (entry_.signal != 0) {
    std::raise(entry_.signal);
    return std::nullopt;
  }
  return entry_.code;
}

}  // namespace tx::host
