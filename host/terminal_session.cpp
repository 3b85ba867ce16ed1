#include "host/terminal_session.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "host/host_error.h"
#include "host/screen.h"

namespace tx::host {

namespace {

// DECSCUSR-style shape numbers: 0 the terminal's default, 2 steady block,
// 4 steady underline.
constexpr int kDefaultShape = 0;
constexpr int kBlockShape = 2;
constexpr int kUnderlineShape = 4;

const char* capability(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

struct WindowSize {
  int rows;
  int columns;
};

// The window size the terminal driver knows, if it knows one.
std::optional<WindowSize> windowSize() {
  winsize window{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0 || window.ws_row == 0 || window.ws_col == 0) return std::nullopt;
  return WindowSize{window.ws_row, window.ws_col};
}

std::string sizeProblem(int rows, int columns) {
  if (rows >= kScreenRows && columns >= kScreenColumns) return {};
  return "the terminal is " + std::to_string(columns) + " x " + std::to_string(rows) +
         " (columns x rows); it must be at least " + std::to_string(kScreenColumns) + " x " +
         std::to_string(kScreenRows);
}

}  // namespace

TerminalSession::TerminalSession(bool noColour) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw HostSetupError("standard input and output must be a terminal (TX_KEYS runs from a key script instead)");
  }
  // Checked before ncurses starts, as that switches screens at once; the
  // size ncurses settles on (LINES and COLUMNS may override) is checked too.
  if (const std::optional<WindowSize> size = windowSize()) {
    if (std::string problem = sizeProblem(size->rows, size->columns); !problem.empty()) throw HostSetupError(problem);
  }

  // Only the character type: numbers must keep formatting the C way.
  previousLocale_ = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  const char* termVariable = std::getenv("TERM");
  const std::string type = termVariable == nullptr ? "" : termVariable;
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) fail(type.empty() ? "TERM is not set" : "unknown terminal type \"" + type + "\"");
  if (capability("cup") == nullptr) fail("terminal type \"" + type + "\" cannot position the cursor");
  if (std::string problem = sizeProblem(LINES, COLS); !problem.empty()) fail(problem);

  // Keys are read and decoded by TerminalInput, not ncurses: keypad mode
  // stays off, so the terminal keeps its cursor-key mode; and ncurses must
  // not look at the keyboard either, so that every update runs to its end
  // even while keys are typed ahead.
  cbreak();
  noecho();
  nonl();
  typeahead(-1);
  keepSignalKeys();
  if (!noColour) setUpColours();
  cursorShapeControl_ = capability("Ss");
  alternateScreen_ = capability("smcup") != nullptr;
}

TerminalSession::~TerminalSession() { close(); }

void TerminalSession::close() {
  if (screen_ != nullptr) {
    // Given back already (the module finished): nothing more goes to the
    // terminal, which may show the program's last words by now.
    if (!isendwin()) {
      if (cursorShaped_) sendCursorShape(kDefaultShape);
      endwin();
    }
    delscreen(screen_);
    screen_ = nullptr;
  }
  if (!previousLocale_.empty()) {
    std::setlocale(LC_CTYPE, previousLocale_.c_str());
    previousLocale_.clear();
  }
}

void TerminalSession::suspend(bool keepScreen) {
  if (screen_ == nullptr || isendwin()) return;
  if (cursorShaped_) sendCursorShape(kDefaultShape);
  if (!alternateScreen_ && !keepScreen) {
    // The frame would stay on the shell's screen: blank it in the
    // terminal's own colours, the cursor at the top.
    wattrset(stdscr, A_NORMAL);
    wbkgdset(stdscr, ' ');
    werase(stdscr);
    wrefresh(stdscr);
  }
  endwin();
}

void TerminalSession::followResize() {
  if (const std::optional<WindowSize> size = windowSize()) resizeterm(size->rows, size->columns);
}

// Ctrl-C, Ctrl-\\ and Ctrl-Z stay what they are in the shell: the terminal
// driver turns them into SIGINT, SIGQUIT and SIGTSTP, so there is a way out
// of every screen however the program is busy (a break on the line is
// SIGINT too). Only flow control (Ctrl-S, Ctrl-Q) and the driver's
// literal-next and discard keys are turned off, so those bytes arrive.
void TerminalSession::keepSignalKeys() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_lflag |= ISIG;
  modes.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  modes.c_iflag |= BRKINT;
  modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK);
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  def_prog_mode();  // ncurses restores these modes after a suspension
}

void TerminalSession::fail(const std::string& message) {
  close();
  throw HostSetupError(message);
}

void TerminalSession::setUpColours() {
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 16 * 8) {
    colourDepth_ = ColourDepth::Sixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) {
    colourDepth_ = ColourDepth::Eight;
  } else {
    return;
  }
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);  // pair 0, see colourPair()
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < foregroundColours(colourDepth_); ++foreground) {
      const int pair = colourPair(foreground, background, colourDepth_);
      if (pair != 0)
        init_pair(static_cast<short>(pair), static_cast<short>(foreground), static_cast<short>(background));
    }
  }
  // The pair after the screen's own: the terminal's default colours (-1).
  const int spare = foregroundColours(colourDepth_) * 8;
  if (COLOR_PAIRS > spare && init_pair(static_cast<short>(spare), -1, -1) == OK)
    surroundPair_ = static_cast<short>(spare);
}

std::vector<KeySequence> TerminalSession::keySequences() const {
  std::vector<KeySequence> sequences;
  for (const KeyCapability& key : keyCapabilities()) {
    const char* bytes = capability(key.name);
    // Only escape sequences: a single byte is decoded as typed anyway.
    if (bytes != nullptr && bytes[0] == '\x1b' && bytes[1] != '\0') sequences.push_back({bytes, key.key});
  }
  const auto common = commonKeySequences();
  sequences.insert(sequences.end(), common.begin(), common.end());
  return sequences;
}

void TerminalSession::shapeCursor(CursorShape shape) {
  sendCursorShape(shape == CursorShape::Block ? kBlockShape : kUnderlineShape);
  cursorShaped_ = true;
}

void TerminalSession::sendCursorShape(int shape) {
  // Shape 0 hands the cursor back in the user's own shape, which the
  // terminal description's reset ("Se") does not always do.
  putp(tiparm(cursorShapeControl_, shape));
  // putp writes through stdio, not ncurses' own buffer.
  std::fflush(stdout);
}

}  // namespace tx::host
