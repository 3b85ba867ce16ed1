#include "tests/support/parameter_block_builder.h"

#include <algorithm>
#include <stdexcept>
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
  for (const auto& [name, value] : kStandard) builder.set(name, value);
  return builder;
}

ParameterBlockBuilder& ParameterBlockBuilder::set(std::string_view name, std::string_view value) {
  const auto fields = parameterFields();
  const auto field =
      std::find_if(fields.begin(), fields.end(), [&](const ParameterField& f) { return f.name == name; });
  if (field == fields.end()) throw std::invalid_argument("no parameter block field '" + std::string(name) + "'");
  std::string text(value.substr(0, field->length));
  text.resize(field->length, ' ');
  if (block_.size() < field->position - 1 + field->length) block_.resize(field->position - 1 + field->length, ' ');
  block_.replace(field->position - 1, field->length, text);
  return *this;
}

ParameterBlockBuilder& ParameterBlockBuilder::raw(std::string text) {
  block_ = std::move(text);
  return *this;
}

std::string standardParameterBlock() { return ParameterBlockBuilder::standard().text(); }

}  // namespace tx::test
