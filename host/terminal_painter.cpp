/*
 * Draws a Screen into ncurses' stdscr and brings the terminal up to date with it. show() redraws
 * the changed rows through drawRow(), or all of them after invalidate(), and then showCursor()
 * sends rows and cursor out in one doupdate(). layOut() sets tooSmall_, top_ and left_, which the
 * drawing relies on until the next full repaint. The styles are worked out once per attribute byte
 * in the constructor, so a cell needs only a table lookup.
 */
#include "host/terminal_painter.h"

#include <curses.h>

#include <algorithm>
#include <string>

#include "host/cp437.h"
#include "host/terminal_glyphs.h"

namespace tx::host {

namespace {

// One bit per screen row, row 1 in bit 0. The shift needs kScreenRows to stay below 32.
constexpr std::uint32_t kAllRows = (1u << kScreenRows) - 1;

attr_t textAttributes(const CellStyle& style) {
  return (style.bold ? A_BOLD : A_NORMAL) | (style.blink ? A_BLINK : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL);
}

}  // namespace

TerminalPainter::TerminalPainter(TerminalSession& session) : session_(session) {
  // The counter is an int because a std::uint8_t would wrap at 255 and never end the loop.
  for (int attribute = 0; attribute < 256; ++attribute) {
    styles_[attribute] = cellStyle(static_cast<std::uint8_t>(attribute), session.colourDepth());
  }
}

bool TerminalPainter::layOut() {
  tooSmall_ = LINES < kScreenRows || COLS < kScreenColumns;
  // Centres the screen: with 25 x 80 cells in a window of 31 rows and 100 columns, top_ is 3 and
  // left_ is 10.
  top_ = tooSmall_ ? 0 : (LINES - kScreenRows) / 2;
  left_ = tooSmall_ ? 0 : (COLS - kScreenColumns) / 2;
  wattrset(stdscr, A_NORMAL);
  // Must come before werase(), which fills the window with the background set here; that gives the
  // margins their colour.
  wbkgdset(stdscr, static_cast<chtype>(COLOR_PAIR(session_.surroundPair())) | ' ');
  werase(stdscr);
  return !tooSmall_;
}

void TerminalPainter::showNotice() {
  const std::string notice = "Please enlarge the window to " + std::to_string(kScreenColumns) + " x " +
                             std::to_string(kScreenRows) + " (it is " + std::to_string(COLS) + " x " +
                             std::to_string(LINES) + ")";
  const int width = std::min(static_cast<int>(notice.size()), COLS);
  mvwaddnstr(stdscr, LINES / 2, (COLS - width) / 2, notice.c_str(), width);
  curs_set(0);
  // Makes the coming doupdate() clear the terminal and draw it afresh instead of sending only
  // differences from what ncurses believes is there.
  clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  // The cursor was hidden behind showCursor()'s back, so the next call must set it again whatever
  // its state.
  cursor_.reset();
}

void TerminalPainter::show(Screen& screen) {
  std::uint32_t rows = screen.takeDirtyRows();
  if (repaintAll_) {
    rows = kAllRows;
    if (!layOut()) {  // drawn in full once the window is large enough again
      showNotice();
      repaintAll_ = false;
      return;
    }
  }
  // Changed rows are skipped while the window is too small. Only invalidate() leads back to
  // layOut(), and the repaint that follows covers all rows.
  if (tooSmall_) return;
  const CursorState& state = screen.cursor();
  const ShownCursor cursor{state.row, state.column, state.visible, cursorShape(state.startLine, state.stopLine)};
  // An empty cursor_ equals no cursor, so a reset always gets past this.
  if (rows == 0 && cursor_ == cursor) return;

  for (int row = 1; row <= kScreenRows; ++row) {
    if (rows & (1u << (row - 1))) drawRow(screen, row);
  }
  if (repaintAll_) clearok(curscr, TRUE);
  showCursor(cursor);
  repaintAll_ = false;
}

void TerminalPainter::drawRow(const Screen& screen, int row) {
  const ColourDepth depth = session_.colourDepth();
  std::array<cchar_t, kScreenColumns> line;
  for (int column = 1; column <= kScreenColumns; ++column) {
    const Cell cell = screen.at(row, column);
    const CellStyle& style = styles_[cell.attribute];
    attr_t attributes = textAttributes(style);
    const short pair =
        depth == ColourDepth::None ? 0 : static_cast<short>(colourPair(style.foreground, style.background, depth));
    // Zeroed throughout, as setcchar() expects the text to end in a null character.
    wchar_t text[CCHARW_MAX] = {};
    if (session_.utf8()) {
      text[0] = static_cast<wchar_t>(cp437ToUnicode(cell.ch));
    } else if (const NarrowGlyph glyph = narrowGlyph(cell.ch); glyph.lineDrawing) {
      // ncurses' line-drawing table knows whether this terminal has the
      // symbol in its alternate set, and has an ASCII stand-in if not.
      attr_t symbolAttributes = A_NORMAL;
      // Filled in because getcchar() wants somewhere to put it, then ignored: the symbol keeps the
      // cell's own colours and takes over only the attributes.
      short symbolPair = 0;
      getcchar(NCURSES_WACS(glyph.character), text, &symbolAttributes, &symbolPair, nullptr);
      attributes |= symbolAttributes;
    } else {
      // Through unsigned char, so that a character above 0x7F does not turn into a negative value.
      text[0] = static_cast<unsigned char>(glyph.character);
    }
    setcchar(&line[column - 1], text, attributes, pair, nullptr);
  }
  mvwadd_wchnstr(stdscr, top_ + row - 1, left_, line.data(), kScreenColumns);
}

void TerminalPainter::showCursor(const ShownCursor& cursor) {
  // Drawing rows moved the window's cursor, so it is placed again before the refresh, which leaves
  // the terminal's cursor there.
  wmove(stdscr, top_ + cursor.row - 1, left_ + cursor.column - 1);
  const bool shapeChanged = !cursor_ || cursor_->shape != cursor.shape;
  // Where the terminal has no shape control, curs_set() has to express the shape too, so a change
  // of shape alone is reason enough to call it.
  if (!cursor_ || cursor_->visible != cursor.visible || (shapeChanged && !session_.shapesCursor())) {
    // Without a shape control the block cursor is the "very visible" one.
    const bool block = cursor.shape == CursorShape::Block && !session_.shapesCursor();
    curs_set(!cursor.visible ? 0 : block ? 2 : 1);
  }
  wnoutrefresh(stdscr);
  doupdate();
  if (shapeChanged && session_.shapesCursor()) session_.shapeCursor(cursor.shape);
  cursor_ = cursor;
}

}  // namespace tx::host
