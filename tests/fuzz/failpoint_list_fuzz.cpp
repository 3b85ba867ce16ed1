// The failpoint list: any text gives entries within their ranges or a
// set-up error; the failing runs of each entry are those it names.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/failpoint_list.h"
#include "host/host_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const tx::host::FailpointEntry& entry : tx::host::parseFailpoints(text)) {
      if (entry.code < 0 || entry.code > tx::host::kMaxFailpointCode || entry.count < 1 || entry.firstRun < 1 ||
          entry.count > tx::host::kMaxFailpointRuns || entry.firstRun > tx::host::kMaxFailpointRuns)
        std::abort();
      if (entry.signal != 0) continue;  // would stop the fuzzer
      tx::host::Failpoint failpoint(entry);
      for (int run = 1; run <= 4; ++run) {
        const bool fails = failpoint.nextRun().has_value();
        if (fails != (run >= entry.firstRun && run - entry.firstRun < entry.count)) std::abort();
      }
    }
  } catch (const tx::host::HostSetupError&) {}
  return 0;
}
