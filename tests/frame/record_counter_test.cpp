#include "frame/record_counter.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/number_forms.h"
#include "tests/support/console_support.h"

namespace tx {
namespace {

using test::cellText;
using test::scriptedConsole;

TEST(RecordCounter, TextIsTheMaskedNumber) {
  const struct {
    long record;
    const char* text;
  } cases[] = {{0, "     0"}, {1, "     1"}, {999, "   999"}, {1000, " 1,000"}, {1234, " 1,234"}, {99999, "99,999"}};
  for (const auto& c : cases) {
    const CounterText text = counterText(c.record);
    EXPECT_EQ(std::string(text.begin(), text.end()), c.text);
  }
  for (long record = 0; record <= 99999; ++record) {
    const CounterText text = counterText(record);
    ASSERT_EQ(std::string(text.begin(), text.end()), formatUsing("##,###", static_cast<long double>(record))) << record;
  }
}

// The counter must leave every cell and the cursor as printing the masked
// text at its place does, also when other writes, a cleared screen or a
// change of colours come between two records.
TEST(RecordCounter, LeavesTheScreenAsPrintingTheMaskedTextDoes) {
  host::Console counted = scriptedConsole(), printed = scriptedConsole();
  RecordCounter counter(counted, 14, 39);
  const auto both = [&](auto&& step) {
    step(counted);
    step(printed);
  };
  const auto show = [&](long record) {
    counter.show(record);
    printed.printAt(14, 39, formatUsing("##,###", static_cast<long double>(record)));
    for (int row = 1; row <= host::kScreenRows; ++row)
      for (int column = 1; column <= host::kScreenColumns; ++column)
        ASSERT_EQ(counted.screen().at(row, column), printed.screen().at(row, column))
            << "record " << record << " at " << row << "," << column;
    ASSERT_EQ(counted.screen().cursor().row, printed.screen().cursor().row);
    ASSERT_EQ(counted.screen().cursor().column, printed.screen().cursor().column);
  };
  both([](host::Console& c) { c.setColours(7, 1); });
  for (long record = 1; record <= 1205; ++record) show(record);
  EXPECT_EQ(cellText(counted.screen(), 14, 39, 6), " 1,205");
  both([](host::Console& c) { c.clear(); });
  show(1206);
  both([](host::Console& c) { c.printAt(14, 43, "xx"); });
  show(1207);
  both([](host::Console& c) { c.setColours(14, 1); });
  show(1208);
  show(5000);  // positioned forward by a range
  show(5001);
  show(100000);  // too wide for the mask
  show(100001);
  show(7);
  show(8);
  // Six cells written over "%100,001": its last two characters stay, as printing leaves them.
  EXPECT_EQ(cellText(counted.screen(), 14, 39, 8), "     801");
}

}  // namespace
}  // namespace tx
