#pragma once
// Reading the reference vector tables (tests/data/vectors/*.tsv) and the
// hex byte strings they hold.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tx::test {

// One data row; cells are looked up by their column name.
class VectorRow {
 public:
  VectorRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<std::string> cells, int line);

  // Throws std::out_of_range for a column the table does not have.
  const std::string& operator[](std::string_view column) const;
  // Line number in the file, for failure messages.
  int line() const { return line_; }

 private:
  std::shared_ptr<const std::vector<std::string>> columns_;
  std::vector<std::string> cells_;
  int line_;
};

// A tab-separated table: "#" lines are comments, the first other line names
// the columns. Throws std::runtime_error when the file cannot be read, has
// a row of the wrong width or has no data rows.
std::vector<VectorRow> readVectorTable(std::string_view fileName);

// "00004887" -> {0x00, 0x00, 0x48, 0x87}. Throws std::invalid_argument on
// anything but pairs of hex digits.
std::vector<std::uint8_t> bytesFromHex(std::string_view hex);
std::string hexFromBytes(std::span<const std::uint8_t> bytes);  // upper case

// A stored value given as in the tables: its type letter (S 4-byte MBF,
// D 8-byte MBF, I 16-bit integer) and its bytes in hex, decoded.
long double storedValue(char type, std::string_view hex);

}  // namespace tx::test
