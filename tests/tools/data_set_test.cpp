// The data-set description's repeat form: a line for many alike assets.
#include "tools/data_set.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tx::data {
namespace {

namespace fields = records::master1;

// Uses at(), so an asset that the description failed to create throws std::out_of_range instead of
// being added as an empty record.
const records::AssetRecords& assetOf(const DataSet& set, long number) { return set.assets.at(number); }
records::AssetView viewOf(const DataSet& set, long number) { return assetOf(set, number); }

// The repeat line makes three assets and the next line amends the middle one, so a later asset
// line has to add to a repeated asset without resetting it. With n = 2, 3{n:2}86 gives 30286.
TEST(DataSetRepeat, DescribesTheSameAssetsAsTheLinesWrittenOut) {
  const DataSet repeated = DataSet::parse(
      "company lowest=00100 highest=00104\n"
      "repeat 3 asset 00101 classification=D description=\"Disp {n}\" acquisitionDate=3{n:2}86 book1.cost=2\n"
      "asset 00102 statusCode=I\n");
  const DataSet written = DataSet::parse(
      "company lowest=00100 highest=00104\n"
      "asset 00101 classification=D description=\"Disp 1\" acquisitionDate=30186 book1.cost=2\n"
      "asset 00102 classification=D description=\"Disp 2\" acquisitionDate=30286 book1.cost=2 statusCode=I\n"
      "asset 00103 classification=D description=\"Disp 3\" acquisitionDate=30386 book1.cost=2\n");
  ASSERT_EQ(repeated.assets.size(), 3u);
  for (long number : {101, 102, 103}) {
    SCOPED_TRACE(number);
    // Whole records are compared, so padding and fields that no line mentions have to agree as
    // well.
    EXPECT_EQ(assetOf(repeated, number).master1, assetOf(written, number).master1);
    EXPECT_EQ(assetOf(repeated, number).master2, assetOf(written, number).master2);
  }
  // Fixed values catch a mistake that both descriptions would share, since both go through the
  // same parser.
  EXPECT_EQ(viewOf(repeated, 101).text(fields::assetNumber), "00101");
  EXPECT_EQ(viewOf(repeated, 103).number(fields::acquisitionDate), 30386);
}

TEST(DataSetRepeat, NumbersTheRepetitionsFromOneWithOffsetsAndWidths) {
  struct Row {
    const char* value;
    const char* first;  // the description of the first of three
    const char* third;
  };
  // The offset applies before the padding: {n+9:2} is 10 for n = 1 and 12 for n = 3. {n-1} starts
  // at 0.
  const Row rows[] = {
      {"Acq {n}", "Acq 1", "Acq 3"},         {"Acq {n+28}", "Acq 29", "Acq 31"},      {"Acq {n-1}", "Acq 0", "Acq 2"},
      {"{n:3}-{n+9:2}", "001-10", "003-12"}, {"no number", "no number", "no number"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    const DataSet set = DataSet::parse(
        std::string("company lowest=00001 highest=00003\nrepeat 3 asset 00001 description=\"") + row.value + "\"\n");
    ASSERT_EQ(set.assets.size(), 3u);
    const std::string_view first = viewOf(set, 1).text(fields::description);
    const std::string_view third = viewOf(set, 3).text(fields::description);
    // The field is blank-padded, so trailing blanks are trimmed first. For an all-blank field npos
    // + 1 wraps to 0 and the result is empty.
    EXPECT_EQ(first.substr(0, first.find_last_not_of(' ') + 1), row.first);
    EXPECT_EQ(third.substr(0, third.find_last_not_of(' ') + 1), row.third);
  }
}

// Each line is a whole description by itself. The last one has four words, but its third is not
// "asset", so it matches no form and ends as an unknown line.
TEST(DataSetRepeat, RefusesWhatItCannotRead) {
  for (const char* line : {
           "repeat 0 asset 00001 description=A",          // no repetition
           "repeat 100000 asset 00001 description=A",     // beyond a company's assets
           "repeat 2 asset 00001 description=\"{m}\"",    // a brace that is not {n...}
           "repeat 2 asset 00001 description=\"{n\"",     // not closed
           "repeat 2 asset 00001 description=\"{n*2}\"",  // neither + nor -
           "repeat 2 asset 00001 description=\"{n:0}\"",  // no width
           "repeat 2 asset 00001 description=\"{n+x}\"",  // no number
           "repeat 2 00001 description=A",                // no "asset"
       }) {
    SCOPED_TRACE(line);
    EXPECT_THROW(DataSet::parse(line), std::invalid_argument);
  }
}

}  // namespace
}  // namespace tx::data
