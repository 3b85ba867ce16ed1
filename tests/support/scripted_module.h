#pragma once
// A module on a scripted host for tests: drives on scratch folders, keys
// from a script string, no terminal.
#include <map>
#include <memory>
#include <string>

#include "frame/module.h"
#include "host/host.h"
#include "tests/support/temp_dir.h"

namespace tx::test {

struct ScriptedModule {
  // Drives A, B and C on folders of `dir`; C is current. `failpoints` is a TX_FAIL list.
  ScriptedModule(const TempDir& dir, ModuleKind kind, const std::string& keys, const std::string& parameterBlock = "",
                 const std::string& failpoints = "");

  std::unique_ptr<host::Host> host;
  std::unique_ptr<Module> module;
};

// A 200-character parameter block: data drive B:, fixed disk, colours 07/01,
// highlight 15, error 12, title 14.
std::string standardParameterBlock();

}  // namespace tx::test
