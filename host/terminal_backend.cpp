#include "host/terminal_backend.h"

#include <curses.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "host/screen_dump.h"
#include "host/signals.h"
#include "host/terminal_glyphs.h"
#include "host/terminal_input.h"
#include "host/terminal_painter.h"
#include "host/terminal_resize.h"
#include "host/terminal_session.h"

namespace tx::host {

namespace {

using Clock = std::chrono::steady_clock;

// The work checks come once per record, far more often than a terminal can
// show or a person can type: look at the keyboard and the screen at most
// this often.
constexpr auto kWorkCheckInterval = std::chrono::milliseconds(20);

constexpr double kTicksPerSecond = 18.2;

// A character in ASCII for a terminal without UTF-8: line drawing as - | +.
void appendNarrow(std::string& out, std::uint8_t code) {
  const NarrowGlyph glyph = narrowGlyph(code);
  out += !glyph.lineDrawing ? glyph.character : glyph.character == 'q' ? '-' : glyph.character == 'x' ? '|' : '+';
}

class TerminalBackend final : public ConsoleBackend {
 public:
  explicit TerminalBackend(const TerminalOptions& options)
      : quiet_(options.quiet),
        session_(options.noColour),
        painter_(session_),
        input_(STDIN_FILENO, session_.keySequences(), resizes_, options.escapeDelayMs) {}

  Key readInputKey(Screen& screen) override {
    resumeIfSuspended();
    for (;;) {
      painter_.show(screen);
      waitWhileTooSmall(screen);
      if (std::optional<Key> key = input_.take()) return *key;
      if (input_.read(true)) followResize();
    }
  }

  std::optional<Key> pollWorkKey(Screen& screen) override {
    resumeIfSuspended();
    if (std::optional<Key> key = input_.take()) return key;
    const Clock::time_point now = Clock::now();
    if (now < nextWorkCheck_) return std::nullopt;
    nextWorkCheck_ = now + kWorkCheckInterval;
    if (input_.read(false)) followResize();
    painter_.show(screen);
    waitWhileTooSmall(screen);
    return input_.take();
  }

  void discardTypeAhead() override { input_.discard(); }

  void tone(int /*frequency*/, double ticks) override {
    if (quiet_) return;
    beep();
    // The PC waits while its speaker sounds; so do we, which also keeps
    // tones in a row apart.
    if (ticks > 0)
      waitUnlessStopped(
          std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(ticks / kTicksPerSecond)));
  }

  // The terminal goes back to the shell (or to the menu program about to
  // replace this one); should the module go on, the next update takes it again.
  void finish(Screen& /*screen*/) override {
    session_.suspend();
    suspended_ = true;
  }

  // The alternate screen is gone with the terminal given back: the last
  // screen is written out again as text on the shell's own screen. Without
  // an alternate screen it is simply left standing.
  void finishInView(Screen& screen) override {
    session_.suspend(true);
    suspended_ = true;
    if (!session_.alternateScreen()) return;
    const std::string text = session_.utf8() ? screenText(screen) : screenText(screen, appendNarrow);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }

 private:
  void resumeIfSuspended() {
    if (!suspended_) return;
    suspended_ = false;
    painter_.invalidate();  // the next refresh redraws everything and restores the modes
  }

  // The work and the keys wait while the window is too small to show the
  // screen: keys typed meanwhile are kept for when it is seen again.
  void waitWhileTooSmall(Screen& screen) {
    while (painter_.tooSmall()) {
      input_.waitForResize();
      followResize();
      painter_.show(screen);
    }
  }

  void followResize() {
    session_.followResize();
    painter_.invalidate();
  }

  bool quiet_;
  ResizeWatch resizes_;  // before the session: ncurses then leaves SIGWINCH to us
  TerminalSession session_;
  TerminalPainter painter_;
  TerminalInput input_;
  Clock::time_point nextWorkCheck_{};
  bool suspended_ = false;
};

}  // namespace

std::unique_ptr<ConsoleBackend> openTerminalBackend(const TerminalOptions& options) {
  return std::make_unique<TerminalBackend>(options);
}

}  // namespace tx::host
