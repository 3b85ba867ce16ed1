/*
 * Feeds a console from prepared keys and reads back what its screens hold. The recording back end
 * stores a copy of the screen at each input read, so a test can look at every stage after the run
 * with the cell readers. The Recording is held by reference and must outlive the back end.
 */
#include "tests/support/console_support.h"

#include "host/script_backend.h"

namespace tx::test {

host::Console scriptedConsole(std::string_view keys, std::optional<std::filesystem::path> screenLog) {
  return host::Console(std::make_unique<host::ScriptBackend>(host::parseKeyScript(keys), std::move(screenLog)));
}

host::Key RecordingBackend::readInputKey(host::Screen& screen) {
  // Recorded before the queue is checked, so the screen on which the keys ran out is kept too: two
  // keys give three screens.
  recording_.screens.push_back(screen);
  if (keys_.empty()) throw host::ScriptExhausted();
  const host::Key key = keys_.front();
  keys_.pop_front();
  return key;
}

std::optional<host::Key> RecordingBackend::pollWorkKey(host::Screen&) {
  // An empty queue means no key is waiting; unlike in readInputKey, it does not end the run.
  if (workKeys_.empty()) return std::nullopt;
  const host::Key key = workKeys_.front();
  workKeys_.pop_front();
  return key;
}

std::string cellText(const host::Screen& screen, int row, int column, std::size_t length) {
  std::string text;
  for (int c = column; c < column + static_cast<int>(length); ++c) text += static_cast<char>(screen.at(row, c).ch);
  return text;
}

bool cellsHaveAttribute(const host::Screen& screen, int row, int column, std::size_t length, std::uint8_t attribute) {
  for (int c = column; c < column + static_cast<int>(length); ++c)
    if (screen.at(row, c).attribute != attribute) return false;
  return true;
}

void expectCells(const host::Screen& screen, int row, int column, std::string_view text, std::uint8_t attribute) {
  EXPECT_EQ(cellText(screen, row, column, text.size()), text) << "row " << row << ", column " << column;
  for (int c = column; c < column + static_cast<int>(text.size()); ++c)
    EXPECT_EQ(screen.at(row, c).attribute, attribute) << "row " << row << ", column " << c;
}

bool rowIsBlank(const host::Screen& screen, int row) {
  // Columns count from 1. Only characters are compared, so a blank row may have any attribute.
  return cellText(screen, row, 1, host::kScreenColumns) == std::string(host::kScreenColumns, ' ');
}

}  // namespace tx::test
