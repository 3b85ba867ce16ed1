// The integer layout of the counter and the dates, as printf's "%5ld" and
// "%06ld" write the same values.
#include "activity/padded_number.h"

#include <gtest/gtest.h>

namespace tx::activity {
namespace {

TEST(PaddedNumber, RightAlignsTheDigitsAndWidensForMore) {
  struct Case {
    long value;
    int width;
    char pad;
    const char* text;
  };
  const Case cases[] = {
      {0, 5, ' ', "    0"},  {7, 5, ' ', "    7"},     {99999, 5, ' ', "99999"},   {100000, 5, ' ', "100000"},
      {0, 6, '0', "000000"}, {1231, 6, '0', "001231"}, {851231, 6, '0', "851231"}, {1234567, 6, '0', "1234567"},
  };
  for (const Case& c : cases) EXPECT_EQ(PaddedNumber(c.value, c.width, c.pad).text(), c.text) << c.value;
}

}  // namespace
}  // namespace tx::activity
