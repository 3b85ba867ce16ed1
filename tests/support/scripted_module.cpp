#include "tests/support/scripted_module.h"

#include <filesystem>

#include "host/script_backend.h"

namespace tx::test {

std::string standardParameterBlock() {
  std::string block(200, ' ');
  block.replace(1, 2, "B:");
  block.replace(13, 16, "0701151200140607");
  block[29] = 'Y';
  block.replace(182, 7, "LPT1:10");
  return block;
}

ScriptedModule::ScriptedModule(const TempDir& dir, ModuleKind kind, const std::string& keys,
                               const std::string& parameterBlock, const std::string& failpoints) {
  host::HostSettings settings;
  for (char drive : {'A', 'B', 'C'}) {
    settings.driveRoots[drive] = dir / std::string(1, drive);
    std::filesystem::create_directories(settings.driveRoots[drive]);
  }
  settings.failpoints = failpoints;
  host = std::make_unique<host::Host>(settings,
                                      std::make_unique<host::ScriptBackend>(host::parseKeyScript(keys), std::nullopt));
  module = std::make_unique<Module>(*host, kind,
                                    ParameterBlock::parse(parameterBlock.empty() ? standardParameterBlock() : parameterBlock));
}

}  // namespace tx::test
