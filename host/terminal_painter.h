#pragma once
// Brings the terminal up to date with the Screen: the rows that changed and
// the cursor, in one refresh. In a larger window the screen stands in the
// middle on the terminal's own background; in a window smaller than the
// screen a notice asks for a larger one instead.
#include <array>
#include <optional>

#include "host/screen.h"
#include "host/terminal_colours.h"
#include "host/terminal_cursor.h"
#include "host/terminal_session.h"

namespace tx::host {

class TerminalPainter {
 public:
  explicit TerminalPainter(TerminalSession& session);

  // The terminal lost what it showed (its size changed, or another program
  // had it): repaint it all, the cursor and its shape included.
  void invalidate() {
    repaintAll_ = true;
    cursor_.reset();
  }

  void show(Screen& screen);

  // The window is smaller than the screen: the notice is shown, not the screen.
  bool tooSmall() const { return tooSmall_; }

 private:
  struct ShownCursor {
    int row;
    int column;
    bool visible;
    CursorShape shape;
    friend bool operator==(const ShownCursor&, const ShownCursor&) = default;
  };

  // Places the screen in the window (after a change of size), clearing
  // what lies around it; false when the window is too small.
  bool layOut();
  void showNotice();
  void drawRow(const Screen& screen, int row);
  void showCursor(const ShownCursor& cursor);

  TerminalSession& session_;
  std::array<CellStyle, 256> styles_;  // by attribute byte
  bool repaintAll_ = true;
  bool tooSmall_ = false;
  int top_ = 0;   // the window row of screen row 1, 0-based
  int left_ = 0;  // the window column of screen column 1
  std::optional<ShownCursor> cursor_;
};

}  // namespace tx::host
