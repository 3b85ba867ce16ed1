/*
 * Follows a printer stream byte by byte and reports each visible character with its line and
 * column to a Pages object, along with each page end. put first offers a byte to inCommand, and
 * only bytes that belong to no command move the position or reach the page. State carries over
 * between read calls, so a stream may be cut anywhere, even inside a command; end closes the last
 * page.
 */
#include "host/page_reader.h"

namespace tx::host {

namespace {

constexpr unsigned char kEsc = 27;

constexpr bool between(unsigned char byte, char low, char high) { return byte >= low && byte <= high; }
constexpr bool isValue(unsigned char byte) {
  return between(byte, '0', '9') || byte == '+' || byte == '-' || byte == '.';
}
constexpr bool isParameter(unsigned char byte) { return between(byte, '`', '~'); }  // also a group character
constexpr bool isTerminator(unsigned char byte) { return between(byte, '@', '^'); }

}  // namespace

void PageReader::read(std::string_view bytes) {
  for (char byte : bytes) put(static_cast<unsigned char>(byte));
}

void PageReader::end() {
  if (pageUsed_) newPage();
  command_ = Command::None;
}

// For Esc & l 1 O, '&' opens the parameters, 'l' and '1' keep them open, and 'O' is swallowed and
// closes them.
bool PageReader::inCommand(unsigned char byte) {
  switch (command_) {
    case Command::None: return false;
    case Command::Started:
      if (between(byte, '!', '/') || isParameter(byte)) {
        command_ = Command::Parameters;
        return true;
      }
      command_ = Command::None;
      return between(byte, '0', '_');  // a two-character command
    case Command::Parameters:
      if (isValue(byte) || isParameter(byte)) return true;
      command_ = Command::None;
      return isTerminator(byte);
  }
  return false;
}

void PageReader::put(unsigned char byte) {
  // A byte that breaks off a command returns false here and is handled below, so a second Esc
  // starts a new command.
  if (inCommand(byte)) return;
  switch (byte) {
    case kEsc: command_ = Command::Started; return;
    case '\r': column_ = 0; return;
    case '\n':
      // A line feed keeps the column, but the 66th on a page starts a new page at column 0.
      if (++line_ >= kLinesPerPage) newPage();
      return;
    case '\f': newPage(); return;
    default: break;
  }
  if (byte < ' ' || byte == 127) return;
  if (byte != ' ' && column_ < kColumns) {
    pages_.character(line_, column_, byte);
    pageUsed_ = true;
  }
  // Blanks and characters past column 132 still advance the column.
  ++column_;
}

void PageReader::newPage() {
  pages_.endPage();
  line_ = 0;
  column_ = 0;
  pageUsed_ = false;
}

}  // namespace tx::host
