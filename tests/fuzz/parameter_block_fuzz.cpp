// The menu parameter block: any text of any length is padded to 200
// characters and taken field by field, never read past its end.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frame/parameter_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tx::ParameterBlock block = tx::ParameterBlock::parse(text);
  if (block.text.size() < 200 || block.dataDrive.size() != 2) std::abort();
  return 0;
}
