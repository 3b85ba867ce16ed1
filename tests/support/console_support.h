#pragma once
// Console test support: a console on a key script, a back end that records
// every screen an input read sees, and readers of screen cells.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/console.h"

namespace tx::test {

// A console on the script back end with the keys of `keys` (key-script
// text), appending its screens to `screenLog` when given.
host::Console scriptedConsole(std::string_view keys = "",
                              std::optional<std::filesystem::path> screenLog = std::nullopt);

struct Recording {
  std::vector<host::Screen> screens;  // as each input key was taken
  std::vector<std::pair<int, double>> tones;
};

// Keys for input reads and for work checks come from two queues; every
// input read records the screen first. Input keys running out ends the run
// as a key script does.
class RecordingBackend : public host::ConsoleBackend {
 public:
  RecordingBackend(std::deque<host::Key> keys, std::deque<host::Key> workKeys, Recording& recording)
      : keys_(std::move(keys)), workKeys_(std::move(workKeys)), recording_(recording) {}

  host::Key readInputKey(host::Screen& screen) override;
  std::optional<host::Key> pollWorkKey(host::Screen&) override;
  void discardTypeAhead() override {}
  void tone(int frequency, double ticks) override { recording_.tones.emplace_back(frequency, ticks); }
  void finish(host::Screen&) override {}

 private:
  std::deque<host::Key> keys_;
  std::deque<host::Key> workKeys_;
  Recording& recording_;
};

// The characters of `length` cells from (row, column) on.
std::string cellText(const host::Screen& screen, int row, int column, std::size_t length);
// Every cell of the range has `attribute`.
bool cellsHaveAttribute(const host::Screen& screen, int row, int column, std::size_t length, std::uint8_t attribute);
// The text stands at (row, column), every cell of it in `attribute`.
void expectCells(const host::Screen& screen, int row, int column, std::string_view text, std::uint8_t attribute);
bool rowIsBlank(const host::Screen& screen, int row);

}  // namespace tx::test
