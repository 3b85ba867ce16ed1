/*
 * Builds the parameter block as one string that starts out as blanks of full length, over which
 * set() writes single fields. set() and raw() return the builder itself, so calls can be chained
 * and end in text().
 */
#include "tests/support/parameter_block_builder.h"

#include <utility>

#include "frame/parameter_block.h"

namespace tx::test {

namespace {

// The values of an ordinary installation, by field name; the rest stays blank.
constexpr std::pair<std::string_view, std::string_view> kStandard[] = {
    {"dataDrive", "B:"},  {"setupFlag", "N"}, {"normal", "07"},     {"background", "01"},
    {"highlight", "15"},  {"error", "12"},    {"title", "14"},      {"cursorStart", "06"},
    {"cursorStop", "07"}, {"fixedDisk", "Y"}, {"printer", "LPT1:"}, {"pitch", "10"},
};

}  // namespace

ParameterBlockBuilder ParameterBlockBuilder::blank() {
  ParameterBlockBuilder builder;
  builder.block_.assign(ParameterBlock::kLength, ' ');
  return builder;
}

ParameterBlockBuilder ParameterBlockBuilder::standard() {
  ParameterBlockBuilder builder = blank();
  // Goes through set(), so a name in kStandard that is no field throws instead of being passed
  // over.
  for (const auto& [name, value] : kStandard) builder.set(name, value);
  return builder;
}

ParameterBlockBuilder& ParameterBlockBuilder::set(std::string_view name, std::string_view value) {
  setParameterField(block_, name, value);
  return *this;
}

// Drops all fields set before and checks no length, so it belongs first in a chain.
ParameterBlockBuilder& ParameterBlockBuilder::raw(std::string text) {
  block_ = std::move(text);
  return *this;
}

std::string standardParameterBlock() { return ParameterBlockBuilder::standard().text(); }

}  // namespace tx::test
