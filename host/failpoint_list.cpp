#include "host/failpoint_list.h"

#include <charconv>

#include "host/host_error.h"

namespace tx::host {

namespace {

int number(std::string_view text, std::string_view entry, int minimum) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < minimum)
    throw HostSetupError("TX_FAIL: bad entry '" + std::string(entry) +
                         "' (expected step=code, step=code*count or step=code@run)");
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
    if (equals == std::string_view::npos || equals == 0) number("", entry, 0);  // reports the entry
    FailpointEntry failpoint;
    failpoint.step = std::string(trim(entry.substr(0, equals)));
    std::string_view rest = entry.substr(equals + 1);
    if (std::size_t at = rest.find('@'); at != std::string_view::npos) {
      failpoint.firstRun = number(rest.substr(at + 1), entry, 1);
      rest = rest.substr(0, at);
    }
    if (std::size_t star = rest.find('*'); star != std::string_view::npos) {
      failpoint.count = number(rest.substr(star + 1), entry, 1);
      rest = rest.substr(0, star);
    }
    failpoint.code = number(rest, entry, 0);
    entries.push_back(std::move(failpoint));
  }
  return entries;
}

}  // namespace tx::host
