#pragma once
// A module on a scripted host for tests: drives on scratch folders, keys
// from a script string, no terminal.
#include <map>
#include <memory>
#include <string>

#include "frame/module.h"
#include "host/host.h"
#include "tests/support/parameter_block_builder.h"
#include "tests/support/temp_dir.h"

namespace tx::test {

struct ScriptedModule {
  // Drives A, B and C on folders of `dir`; C is current; the printer is the
  // file "printer.out" of `dir`. `failpoints` is a TX_FAIL list. The
  // program's name, which starts its lines on standard error, is TXTEST.
  // An empty `parameterBlock` is the standard one.
  ScriptedModule(const TempDir& dir, const std::string& keys, const std::string& parameterBlock = "",
                 const std::string& failpoints = "");

  std::unique_ptr<host::Host> host;
  std::unique_ptr<Module> module;
};

}  // namespace tx::test
