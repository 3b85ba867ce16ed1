#include "frame/parameter_block.h"

#include "frame/function_library.h"

namespace tx {

ParameterBlock ParameterBlock::parse(std::string_view block) {
  ParameterBlock p;
  p.text = std::string(block);
  if (p.text.size() < kLength) p.text.resize(kLength, ' ');
  auto field = [&](std::size_t position, std::size_t length) { return p.text.substr(position - 1, length); };
  auto number = [&](std::size_t position) { return nearestInteger(textValue(field(position, 2))); };
  p.dataDrive = field(2, 2);
  p.pageStart = field(7, 3);
  p.setupFlag = field(10, 1);
  p.setupString = field(11, 3);
  p.normalForeground = number(14);
  p.background = number(16);
  p.highlight = number(18);
  p.errorColour = number(20);
  p.titleColour = number(24);
  p.cursorStart = number(26);
  p.cursorStop = number(28);
  p.fixedDiskFlag = field(30, 1);
  p.subdirectory = field(51, 8);
  p.setupString12 = field(163, 10);
  p.printerDevice = field(183, 5);
  p.pitchCode = field(188, 2);
  return p;
}

}  // namespace tx
