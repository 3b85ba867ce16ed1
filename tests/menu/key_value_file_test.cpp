// The menu's key = value files: values as written or quoted with escapes,
// and edits that keep every other line as it was.
#include "menu/key_value_file.h"

#include <gtest/gtest.h>

namespace tx::menu {
namespace {

TEST(KeyValueFile, ReadsValuesAsWrittenOrQuoted) {
  const KeyValueFile file = KeyValueFile::parse(
      "# comment\r\n"
      "  plain =  a value with  inner blanks  \r\n"
      "quoted = \"  kept \\x0C\\\\ \\\" \"\n"
      "empty =\n"
      "path = /a/#b=c\n");
  ASSERT_EQ(file.entries().size(), 4u);
  EXPECT_EQ(*file.find("plain"), "a value with  inner blanks");
  EXPECT_EQ(*file.find("quoted"), "  kept \x0C\\ \" ");
  EXPECT_EQ(*file.find("empty"), "");
  EXPECT_EQ(*file.find("path"), "/a/#b=c");  // only a line that starts with # is a comment
  EXPECT_EQ(file.entries()[1].line, 3);
  EXPECT_EQ(file.find("none"), nullptr);
}

TEST(KeyValueFile, EditsKeepCommentsAndOtherLines) {
  KeyValueFile file = KeyValueFile::parse("# top\na = 1\n\n# b's comment\nb = 2\n");
  file.set("b", "two words");
  file.set("c", " padded ");
  file.remove("a");
  EXPECT_EQ(file.text(), "# top\n\n# b's comment\nb = two words\nc = \" padded \"\n");
  EXPECT_EQ(*KeyValueFile::parse(file.text()).find("c"), " padded ");
}

TEST(KeyValueFile, FormatsEveryByteSoThatItReadsBack) {
  std::string bytes;
  for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
  KeyValueFile file;
  file.set("all", bytes, true);
  const std::string text = file.text();
  EXPECT_EQ(text.find_first_of("\x01\x7F\x80\xFF"), std::string::npos);  // all escaped
  EXPECT_EQ(*KeyValueFile::parse(text).find("all"), bytes);
  EXPECT_EQ(formatValue("plain text"), "plain text");
  EXPECT_EQ(formatValue("caf\xC3\xA9"), "caf\xC3\xA9");  // UTF-8 in a settings file stays as it is
  EXPECT_EQ(escapeValue("\x1B(s12H"), "\\x1B(s12H");
  EXPECT_EQ(unescapeValue("\\x1B(s12H"), "\x1B(s12H");
  EXPECT_EQ(unescapeValue("\\y"), std::nullopt);
}

TEST(KeyValueFile, SaysWhichLineIsNotUnderstood) {
  const std::pair<const char*, int> cases[] = {
      {"a = 1\nno equals sign\n", 2}, {"= 1\n", 1}, {"a = \"open\n", 1}, {"a = 1\nb = \"x\" y\n", 2}};
  for (const auto& [text, line] : cases) {
    try {
      KeyValueFile::parse(text);
      ADD_FAILURE() << text;
    } catch (const KeyValueError& error) {
      EXPECT_EQ(error.line(), line) << text;
    }
  }
}

}  // namespace
}  // namespace tx::menu
