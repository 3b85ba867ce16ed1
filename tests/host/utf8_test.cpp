/*
 * Runs decodeUtf8 over a table of byte strings and checks the status, the length and, for a
 * complete character, the code point. Many rows sit on the borders of the encoding, such as both
 * sides of the surrogate gap and the last code point, U+10FFFF.
 */
#include "host/utf8.h"

#include <gtest/gtest.h>

namespace tx::host {
namespace {

TEST(Utf8, ReadsWellFormedCharactersOnlyAndSaysHowManyBytesToSkip) {
  using Status = Utf8Char::Status;
  const struct {
    const char* bytes;
    Status status;
    // For malformed input this is how far to skip: E2 95 followed by "z" skips 2, which leaves the
    // "z" to be read next. For incomplete input it is the number of bytes present, 0 for none.
    std::size_t length;
    char32_t codePoint;  // Complete only
  } cases[] = {
      {"A", Status::Complete, 1, U'A'},
      {"\xC3\xA9z", Status::Complete, 2, 0xE9},  // the front character only
      {"\xC2\x80", Status::Complete, 2, 0x80},
      {"\xDF\xBF", Status::Complete, 2, 0x7FF},
      {"\xE0\xA0\x80", Status::Complete, 3, 0x800},
      {"\xED\x9F\xBF", Status::Complete, 3, 0xD7FF},
      {"\xEE\x80\x80", Status::Complete, 3, 0xE000},
      {"\xF4\x8F\xBF\xBF", Status::Complete, 4, 0x10FFFF},
      {"\xC1\x81", Status::Malformed, 1, 0},          // the lead of an overlong "A"
      {"\xE0\x83\xA9", Status::Malformed, 3, 0},      // overlong é
      {"\xF0\x80\x81\x81", Status::Malformed, 4, 0},  // overlong "A"
      {"\xED\xA0\x80", Status::Malformed, 3, 0},      // a surrogate
      {"\xF4\x90\x80\x80", Status::Malformed, 4, 0},  // beyond U+10FFFF
      {"\xF5\x80\x80\x80", Status::Malformed, 1, 0},
      {"\x80", Status::Malformed, 1, 0},
      {"\xC3)", Status::Malformed, 1, 0},
      {"\xE2\x95z", Status::Malformed, 2, 0},
      {"\xE2\x95", Status::Incomplete, 2, 0},
      {"", Status::Incomplete, 0, 0},
  };
  for (const auto& c : cases) {
    // Printed in escaped form, since many rows are not valid text.
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    const Utf8Char character = decodeUtf8(c.bytes);
    EXPECT_EQ(character.status, c.status);
    EXPECT_EQ(character.length, c.length);
    if (c.status == Status::Complete) {
      EXPECT_EQ(character.codePoint, c.codePoint);
    }
  }
}

}  // namespace
}  // namespace tx::host
