#pragma once
// The 200-character parameter block for tests, built from named fields at
// their positions, so no test counts columns.
#include <string>
#include <string_view>

namespace tx::test {

class ParameterBlockBuilder {
 public:
  // Every field blank.
  static ParameterBlockBuilder blank();
  // The fields of an ordinary installation: dataDrive B:, setupFlag N,
  // normal 07, background 01, highlight 15, error 12, title 14, cursorStart
  // 06, cursorStop 07, fixedDisk Y, printer LPT1:, pitch 10; the rest blank.
  static ParameterBlockBuilder standard();

  // Names: dataDrive, pageStart, setupFlag, setupString, normal, background,
  // highlight, error, title, cursorStart, cursorStop, fixedDisk,
  // subdirectory, setupString12, printer, pitch. The value is cut or padded
  // with blanks to the field's length. Throws std::invalid_argument for any
  // other name.
  ParameterBlockBuilder& set(std::string_view field, std::string_view value);
  // The block as a whole (a test of odd lengths).
  ParameterBlockBuilder& raw(std::string text);

  const std::string& text() const { return block_; }

 private:
  std::string block_;
};

// ParameterBlockBuilder::standard().text().
std::string standardParameterBlock();

}  // namespace tx::test
