#include <cstdio>
#include <cstdlib>

#include "activity/activity_program.h"
#include "host/host_error.h"

int main(int argc, char** argv) {
  std::size_t keySpaceBytes = 0;
  try {
    keySpaceBytes = tx::activity::KeySpaceBytes(std::getenv("TX_STRING_SPACE"));
  } catch (const tx::host::HostSetupError& error) {
    std::fprintf(stderr, "TXACTIV: %s\n", error.what());
    return 2;
  }
  std::optional<tx::activity::ActivityModule> activity;
  return tx::runProgram(tx::activity::ActivityProgram(activity, keySpaceBytes), argc, argv);
}
