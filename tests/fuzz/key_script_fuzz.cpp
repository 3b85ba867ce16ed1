// The key script reader: any text gives keys or a set-up error, never more
// keys than tokens.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/host_error.h"
#include "host/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    if (tx::host::parseKeyScript(text).size() > size) std::abort();
  } catch (const tx::host::HostSetupError&) {}
  return 0;
}
