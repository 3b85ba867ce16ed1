/*
 * Reads tab-separated tables into rows that find their cells by column name, and converts the hex
 * strings in those cells to bytes, back again, or to numbers. readVectorTable makes the rows; a
 * test then typically passes a cell to bytesFromHex or storedValue. All the functions throw on
 * malformed input, so a damaged table cannot pass unnoticed.
 */
#include "tests/support/vectors.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "frame/mbf.h"

namespace tx::test {

namespace {

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    cells.push_back(line.substr(start, tab - start));
  }
  // The last cell has no tab after it. Empty cells are kept: two tabs in a row give one between
  // them, and an empty line gives a single empty cell.
  cells.push_back(line.substr(start));
  return cells;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  throw std::invalid_argument("not a hex digit: " + std::string(1, c));
}

}  // namespace

VectorRow::VectorRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<std::string> cells, int line)
    : columns_(std::move(columns)), cells_(std::move(cells)), line_(line) {}

const std::string& VectorRow::operator[](std::string_view column) const {
  const auto it = std::find(columns_->begin(), columns_->end(), column);
  if (it == columns_->end()) throw std::out_of_range("no column " + std::string(column));
  // Has no range check of its own; readVectorTable makes sure that each row is as wide as the list
  // of columns.
  return cells_[static_cast<std::size_t>(it - columns_->begin())];
}

std::vector<VectorRow> readVectorTable(std::string_view fileName) {
  const std::string path = std::string(TX_TEST_DATA_DIR) + "/vectors/" + std::string(fileName);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::shared_ptr<const std::vector<std::string>> columns;
  std::vector<VectorRow> rows;
  std::string line;
  // Counts comment lines too, so the number matches the one an editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.starts_with('#')) continue;
    std::vector<std::string> cells = splitTabs(line);
    if (!columns) {
      // All rows share this one list, which lives as long as any of them.
      columns = std::make_shared<const std::vector<std::string>>(std::move(cells));
      continue;
    }
    if (cells.size() != columns->size())
      throw std::runtime_error(path + ": wrong number of cells on line " + std::to_string(number));
    rows.emplace_back(columns, std::move(cells), number);
  }
  // Also catches a table with nothing but column names, over which a test's loop would run zero
  // times and pass.
  if (rows.empty()) throw std::runtime_error(path + ": no data rows");
  return rows;
}

std::vector<std::uint8_t> bytesFromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) throw std::invalid_argument("odd number of hex digits: " + std::string(hex));
  std::vector<std::uint8_t> bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    // "48" gives 4 * 16 + 8 = 72, which is 0x48.
    bytes.push_back(static_cast<std::uint8_t>(hexDigit(hex[i]) * 16 + hexDigit(hex[i + 1])));
  }
  return bytes;
}

std::string hexFromBytes(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    // High digit first: 0x87 gives '8', then '7'.
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

long double storedValue(char type, std::string_view hex) {
  const std::vector<std::uint8_t> bytes = bytesFromHex(hex);
  // The decoders get a bare pointer and cannot see the length, so it is checked here before they
  // read.
  const auto checked = [&](std::size_t size) {
    if (bytes.size() != size)
      throw std::invalid_argument("wrong length for " + std::string(1, type) + ": " + std::string(hex));
    return bytes.data();
  };
  switch (type) {
    case 'S': return mbf::decodeSingle(checked(4));
    case 'D': return mbf::decodeDouble(checked(8));
    case 'I': return mbf::decodeInteger(checked(2));
  }
  throw std::invalid_argument("unknown type " + std::string(1, type));
}

}  // namespace tx::test
