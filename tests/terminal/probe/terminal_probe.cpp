// Drives the terminal back end the way a module would, for the
// pseudo-terminal tests: draws a small screen, then reads keys and reports
// each one, one line at a time, to the report file. The escape delay is
// ESCDELAY's, as the programs read it.
//
//   terminal_probe REPORT keys|poll [--no-colour] [--quiet]
//
// keys: readInputKey until 'q'. 't' sounds a tone; 'd' waits half a second
//       and discards the keys typed meanwhile.
// poll: changes the screen and calls pollWorkKey until a key arrives.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "host/host_error.h"
#include "host/host_settings.h"
#include "host/screen.h"
#include "host/terminal_backend.h"

namespace {

using tx::host::Cell;
using tx::host::Key;
using tx::host::Screen;

void write(Screen& screen, int row, int column, const std::string& text, std::uint8_t attribute) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    screen.put(row, column + static_cast<int>(i), Cell{static_cast<std::uint8_t>(text[i]), attribute});
  }
}

void drawTestScreen(Screen& screen) {
  write(screen, 1, 1, "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB", 0x17);  // double-line frame top
  write(screen, 2, 3, "Hello", 0x1E);                                     // bright yellow on blue
  write(screen, 3, 3, "Plain", 0x70);                                     // black on light grey
  screen.cursor() = {5, 1, true, 0, 7};                                   // block cursor
}

int runKeys(tx::host::ConsoleBackend& backend, Screen& screen, std::FILE* report) {
  for (;;) {
    const Key key = backend.readInputKey(screen);
    std::fprintf(report, "key %u\n", key.value);
    std::fflush(report);
    if (key == Key::character('q')) return 0;
    if (key == Key::character('t')) backend.tone(800, 1);
    if (key == Key::character('d')) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      backend.discardTypeAhead();
      std::fprintf(report, "discarded\n");
      std::fflush(report);
    }
  }
}

int runPoll(tx::host::ConsoleBackend& backend, Screen& screen, std::FILE* report) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  long polls = 0;
  std::optional<Key> key;
  while (!key && Clock::now() - start < std::chrono::seconds(10)) {
    ++polls;
    write(screen, 4, 1, std::to_string(polls), 0x07);
    key = backend.pollWorkKey(screen);
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  std::fprintf(report, "key %u polls %ld ms %lld\n", key ? key->value : 0u, polls, static_cast<long long>(ms));
  std::fflush(report);
  return key ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: terminal_probe REPORT keys|poll [--no-colour] [--quiet]\n");
    return 64;
  }
  std::FILE* report = std::fopen(argv[1], "w");
  if (report == nullptr) return 65;
  const std::string mode = argv[2];
  tx::host::TerminalOptions options;
  options.escapeDelayMs =
      tx::host::HostSettings::read([](const char* name) { return std::getenv(name); }).escapeDelayMs;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-colour") == 0) options.noColour = true;
    if (std::strcmp(argv[i], "--quiet") == 0) options.quiet = true;
  }

  try {
    auto backend = tx::host::openTerminalBackend(options);
    Screen screen;
    drawTestScreen(screen);
    std::fprintf(report, "ready\n");
    std::fflush(report);
    const int status = mode == "poll" ? runPoll(*backend, screen, report) : runKeys(*backend, screen, report);
    backend->finish(screen);
    std::fprintf(report, "done\n");
    std::fclose(report);
    return status;
  } catch (const tx::host::HostSetupError& error) {
    std::fprintf(report, "error %s\n", error.what());
    std::fclose(report);
    std::fprintf(stderr, "terminal_probe: %s\n", error.what());
    return 2;
  }
}

// ncurses keeps a small block from a failed start (an unknown terminal
// type) that only its own exit routines free; the leak checker of a
// sanitizer build is told not to count it.
extern "C" const char* __lsan_default_suppressions() { return "leak:new_prescr\n"; }
