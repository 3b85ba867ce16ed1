#include <cstdio>
#include <cstdlib>
#include <memory>

#include "activity/activity_program.h"
#include "activity/key_space.h"
#include "host/host_error.h"

int main(int argc, char** argv) {
  const tx::ProgramInfo kProgram{"TXACTIV",
                                 "Prints the annual activity report: the acquisitions and dispositions of a year."};
  std::size_t keySpaceBytes = 0;
  try {
    keySpaceBytes = tx::activity::KeySpaceBytes(std::getenv("TX_STRING_SPACE"));
  } catch (const tx::host::HostSetupError& error) {
    std::fprintf(stderr, "TXACTIV: %s\n", error.what());
    return 2;
  }
  return tx::runProgram(
      kProgram,
      [keySpaceBytes](tx::Module& module) {
        return std::make_unique<tx::activity::ActivityReport>(module, keySpaceBytes);
      },
      argc, argv);
}
