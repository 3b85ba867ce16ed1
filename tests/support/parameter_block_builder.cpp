#include "tests/support/parameter_block_builder.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "frame/parameter_block.h"

namespace tx::test {

namespace {

struct BlockField {
  std::string_view name;
  std::size_t position, length;  // position 1-based
  std::string_view standard;
};

constexpr BlockField kFields[] = {
    {"dataDrive", 2, 2, "B:"},    {"pageStart", 7, 3, ""},        {"setupFlag", 10, 1, "N"},
    {"setupString", 11, 3, ""},   {"normal", 14, 2, "07"},        {"background", 16, 2, "01"},
    {"highlight", 18, 2, "15"},   {"error", 20, 2, "12"},         {"title", 24, 2, "14"},
    {"cursorStart", 26, 2, "06"}, {"cursorStop", 28, 2, "07"},    {"fixedDisk", 30, 1, "Y"},
    {"subdirectory", 51, 8, ""},  {"setupString12", 163, 10, ""}, {"printer", 183, 5, "LPT1:"},
    {"pitch", 188, 2, "10"},
};

}  // namespace

ParameterBlockBuilder ParameterBlockBuilder::blank() {
  ParameterBlockBuilder builder;
  builder.block_.assign(ParameterBlock::kLength, ' ');
  return builder;
}

ParameterBlockBuilder ParameterBlockBuilder::standard() {
  ParameterBlockBuilder builder = blank();
  for (const BlockField& field : kFields) builder.set(field.name, field.standard);
  return builder;
}

ParameterBlockBuilder& ParameterBlockBuilder::set(std::string_view name, std::string_view value) {
  const auto* field =
      std::find_if(std::begin(kFields), std::end(kFields), [&](const BlockField& f) { return f.name == name; });
  if (field == std::end(kFields)) throw std::invalid_argument("no parameter block field '" + std::string(name) + "'");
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
