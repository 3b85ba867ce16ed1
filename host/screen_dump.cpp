#include "host/screen_dump.h"

#include "host/cp437.h"

namespace tx::host {

std::string screenText(const Screen& screen, CharacterForm form) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string line;
    for (int column = 1; column <= kScreenColumns; ++column) form(line, screen.at(row, column).ch);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line;
    text += '\n';
  }
  return text;
}

std::string screenText(const Screen& screen) { return screenText(screen, appendUtf8); }

}  // namespace tx::host
