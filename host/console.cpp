/*
 * Keeps a text screen in memory and passes it to the back end when a key is read or polled or the
 * console is finished; the output methods change just the cells and the cursor. Keys from the back
 * end pass through keepKey, which updates the Insert toggle and runs an armed handler. checkpoint
 * queues the keys that remain, and readKey and pollKey empty that queue before asking the back
 * end.
 */
#include "host/console.h"

#include <algorithm>

#include "host/signals.h"

namespace tx::host {

namespace {
constexpr int kBeepFrequency = 800;
constexpr double kBeepTicks = 4.55;  // a quarter of a second
}  // namespace

Console::Console(std::unique_ptr<ConsoleBackend> backend) : backend_(std::move(backend)) {}

void Console::setColours(int foreground, int background) { attribute_ = colourAttribute(foreground, background); }

void Console::locate(int row, int column) {
  screen_.cursor().row = std::clamp(row, 1, kScreenRows);
  screen_.cursor().column = std::clamp(column, 1, kScreenColumns);
}

void Console::setCursorVisible(bool visible) { screen_.cursor().visible = visible; }

void Console::setCursorShape(int startLine, int stopLine) {
  screen_.cursor().startLine = startLine;
  screen_.cursor().stopLine = stopLine;
}

void Console::print(std::string_view text) {
  CursorState& cursor = screen_.cursor();
  for (char c : text) {
    if (cursor.row > kScreenRows) break;
    screen_.put(cursor.row, cursor.column, Cell{static_cast<std::uint8_t>(c), attribute_});
    if (++cursor.column > kScreenColumns) {
      cursor.column = 1;
      ++cursor.row;
    }
  }
  // Filling row 25, column 80 moves the cursor to row 26, column 1; this brings it back to row 25,
  // so the cursor is on the screen again for the next print.
  cursor.row = std::min(cursor.row, kScreenRows);
}

void Console::printAt(int row, int column, std::string_view text) {
  locate(row, column);
  print(text);
}

void Console::clear() {
  screen_.fill(Cell{' ', attribute_});
  locate(1, 1);
}

void Console::scrollWindow(int top, int left, int bottom, int right, int lines, std::uint8_t attribute, bool down) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kScreenRows);
  right = std::min(right, kScreenColumns);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  if (lines <= 0 || lines >= height) lines = height;
  const Cell blank{' ', attribute};
  for (int i = 0; i < height; ++i) {
    // Scrolling up fills each row from the one `lines` below it; down, from above.
    const int row = down ? bottom - i : top + i;
    // The row order makes the copy work in place, since each source is read before it is
    // overwritten. Scrolling rows 5 to 10 up by 2 fills row 5 from row 7 first; rows 9 and 10
    // would come from 11 and 12, outside the window, and turn blank.
    const int source = down ? row - lines : row + lines;
    for (int column = left; column <= right; ++column) {
      const bool inside = source >= top && source <= bottom;
      screen_.put(row, column, inside ? screen_.at(source, column) : blank);
    }
  }
}

void Console::putCells(int row, int column, std::string_view text, std::uint8_t attribute) {
  int offset = (row - 1) * kScreenColumns + (column - 1);
  for (char c : text) {
    // Offsets off the screen are skipped rather than ending the loop, so text that starts above
    // the top still shows its later part. From row 2, column 79, three characters get offsets 158,
    // 159 and 160; the last lands on row 3, column 1.
    if (offset >= 0 && offset < kScreenRows * kScreenColumns)
      screen_.put(offset / kScreenColumns + 1, offset % kScreenColumns + 1,
                  Cell{static_cast<std::uint8_t>(c), attribute});
    ++offset;
  }
}

bool Console::keepKey(Key key) {
  if (key == keys::Ins) toggles_.insert = !toggles_.insert;
  auto trap = traps_.find(key.value);
  if (trap == traps_.end() || runningTrap_ == key.value) return true;
  // Copy the handler: it may re-arm or disarm keys while it runs.
  std::function<void()> handler = trap->second;
  // A handler may read keys and so start another key's handler. The outer key is put back when the
  // inner one ends, even if it leaves by an exception.
  const std::uint16_t outer = runningTrap_;
  runningTrap_ = key.value;
  struct Restore {
    std::uint16_t& slot;
    std::uint16_t value;
    ~Restore() { slot = value; }
  } restore{runningTrap_, outer};
  handler();
  return false;
}

Key Console::readKey() {
  if (beforeKeyWait_) beforeKeyWait_();
  for (;;) {
    leaveIfStopped();
    Key key;
    if (!typeAhead_.empty()) {
      // Queued keys already went through keepKey when they arrived; a second pass would flip the
      // Insert toggle back.
      key = typeAhead_.front();
      typeAhead_.pop_front();
    } else {
      key = backend_->readInputKey(screen_);
      if (!keepKey(key)) continue;
    }
    return key;
  }
}

void Console::checkpoint() {
  leaveIfStopped();
  if (auto key = backend_->pollWorkKey(screen_); key && keepKey(*key)) typeAhead_.push_back(*key);
}

std::optional<Key> Console::pollKey() {
  if (!typeAhead_.empty()) {
    const Key key = typeAhead_.front();
    typeAhead_.pop_front();
    return key;
  }
  if (auto key = backend_->pollWorkKey(screen_); key && keepKey(*key)) return key;
  return std::nullopt;
}

void Console::discardTypeAhead() {
  typeAhead_.clear();
  backend_->discardTypeAhead();
}

void Console::arm(Key key, std::function<void()> handler) { traps_[key.value] = std::move(handler); }
void Console::disarm(Key key) { traps_.erase(key.value); }
void Console::disarmAll() { traps_.clear(); }

void Console::tone(int frequency, double ticks) { backend_->tone(frequency, ticks); }
void Console::beep() { tone(kBeepFrequency, kBeepTicks); }

void Console::finish(bool keepLastScreen) {
  // A repeated finish is passed on only if the screen's generation has changed since the last one.
  if (!finished_ || finishedAt_ != screen_.generation()) {  // else nothing new to show
    if (keepLastScreen) backend_->finishInView(screen_);
    else backend_->finish(screen_);
    finished_ = true;
    finishedAt_ = screen_.generation();
  }
}

}  // namespace tx::host
