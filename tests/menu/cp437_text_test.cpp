#include "menu/cp437_text.h"

#include <gtest/gtest.h>

namespace tx::menu {
namespace {

TEST(Cp437Text, CommandLineTextBecomesCodePage437Bytes) {
  EXPECT_EQ(cp437FromUtf8("Café ╔═╗ ☺"), "Caf\x82 \xC9\xCD\xBB \x01");
  EXPECT_EQ(cp437FromUtf8(""), "");
}

TEST(Cp437Text, TextTheReportsCannotHoldIsRefused) {
  // Malformed UTF-8 too: overlong forms of "A" (two and four bytes) and of é.
  for (const char* text :
       {"5 €", "tab\there", "caf\xC3", "\xA9t\xC3\xA9", "\xFF", "\xC1\x81", "\xF0\x80\x81\x81", "\xE0\x83\xA9"})
    EXPECT_EQ(cp437FromUtf8(text), std::nullopt) << text;
}

}  // namespace
}  // namespace tx::menu
