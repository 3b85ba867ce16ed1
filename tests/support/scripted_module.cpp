/*
 * Sets up a host on scratch folders with scripted keys, then a module on that host. The order
 * matters: the module is given *host, so the host must exist first, and as the later member the
 * module is destroyed before it.
 */
#include "tests/support/scripted_module.h"

#include <filesystem>

#include "host/script_backend.h"

namespace tx::test {

ScriptedModule::ScriptedModule(const TempDir& dir, const std::string& keys, const std::string& parameterBlock,
                               const std::string& failpoints) {
  host::HostSettings settings;
  for (char drive : {'A', 'B', 'C'}) {
    settings.driveRoots[drive] = dir / std::string(1, drive);
    // Drive B becomes the folder "B" of `dir`, and so on.
    std::filesystem::create_directories(settings.driveRoots[drive]);
  }
  settings.failpoints = failpoints;
  settings.printer = (dir / "printer.out").string();
  settings.given = {"TX_DRIVE_A", "TX_DRIVE_B", "TX_DRIVE_C", "TX_PRINTER"};  // as the environment would set them
  // The nullopt means that no screen log is written.
  host = std::make_unique<host::Host>(settings,
                                      std::make_unique<host::ScriptBackend>(host::parseKeyScript(keys), std::nullopt));
  module = std::make_unique<Module>(
      *host, ParameterBlock::parse(parameterBlock.empty() ? standardParameterBlock() : parameterBlock), "TXTEST");
}

}  // namespace tx::test
