// The sequence file reader, in both header forms: any bytes give either
// the file's items, error 62 (the file ends early) or error 6 (an integer
// item beyond 16 bits), nothing else.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frame/sequence_file.h"
#include "host/error_codes.h"
#include "host/io_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  for (tx::SequenceForm form : {tx::SequenceForm::Form4562, tx::SequenceForm::Export}) {
    try {
      tx::parseSequenceFile(content, form);
    } catch (const tx::host::IoError& e) {
      constexpr int kOverflow = 6;
      if (e.code() != tx::host::code::InputPastEnd && e.code() != kOverflow) std::abort();
    }
  }
  return 0;
}
