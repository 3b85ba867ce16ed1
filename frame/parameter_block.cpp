/*
 * Reads and writes the fixed-position fields of the menu's settings text, both driven by the one
 * table kFields. A change of a field's position or length there therefore reaches parsing and
 * writing together. Parsing pads the text first, then cuts out each field and stores it as text or
 * as a number according to the member type in its row.
 */
#include "frame/parameter_block.h"

#include <algorithm>
#include <stdexcept>

#include "frame/function_library.h"

namespace tx {

namespace {

using P = ParameterBlock;

// clang-format off
const ParameterField kFields[] = {
    {"dataDrive",     2,   2,  &P::dataDrive},
    {"pageStart",     7,   3,  &P::pageStart},
    {"setupFlag",     10,  1,  &P::setupFlag},
    {"setupString",   11,  3,  &P::setupString},
    {"normal",        14,  2,  &P::normalForeground},
    {"background",    16,  2,  &P::background},
    {"highlight",     18,  2,  &P::highlight},
    {"error",         20,  2,  &P::errorColour},
    {"title",         24,  2,  &P::titleColour},
    {"cursorStart",   26,  2,  &P::cursorStart},
    {"cursorStop",    28,  2,  &P::cursorStop},
    {"fixedDisk",     30,  1,  &P::fixedDiskFlag},
    {"subdirectory",  51,  8,  &P::subdirectory},
    {"setupString12", 163, 10, &P::setupString12},
    {"printer",       183, 5,  &P::printerDevice},
    {"pitch",         188, 2,  &P::pitchCode},
};
// clang-format on

}  // namespace

std::span<const ParameterField> parameterFields() { return kFields; }

void setParameterField(std::string& block, std::string_view name, std::string_view value) {
  const auto field =
      std::find_if(std::begin(kFields), std::end(kFields), [&](const ParameterField& f) { return f.name == name; });
  // Thrown before the block is touched, so an unknown name leaves it unchanged.
  if (field == std::end(kFields)) throw std::invalid_argument("no parameter block field '" + std::string(name) + "'");
  std::string text(value.substr(0, field->length));
  text.resize(field->length, ' ');
  // Positions are 1-based: subdirectory at 51 with length 8 needs 58 characters and is replaced
  // from offset 50. Text of exactly the field's length keeps later fields in place.
  if (block.size() < field->position - 1 + field->length) block.resize(field->position - 1 + field->length, ' ');
  block.replace(field->position - 1, field->length, text);
}

ParameterBlock ParameterBlock::parse(std::string_view block) {
  ParameterBlock p;
  p.text = std::string(block);
  if (p.text.size() < kLength) p.text.resize(kLength, ' ');
  for (const ParameterField& field : kFields) {
    // The last field ends at position 189, so after padding to 200 each cut has its full length.
    // Text members keep their trailing blanks, which hasSubdirectory depends on.
    std::string value = p.text.substr(field.position - 1, field.length);
    if (const auto* text = std::get_if<std::string P::*>(&field.member)) p.*(*text) = std::move(value);
    else p.*std::get<int P::*>(field.member) = nearestInteger(textValue(value));
  }
  return p;
}

}  // namespace tx
