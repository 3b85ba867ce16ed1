#pragma once
// What every program's main does: the command line, the host, the module
// and its life (work, then the return to the menu), and the exit status.
#include <functional>
#include <string_view>

#include "frame/module.h"

namespace tx {

struct ProgramDefinition {
  std::string_view name;     // "TX4562", "TXACTIV", "TXASCII"
  std::string_view purpose;  // one line for --help
  ModuleKind kind;
  std::function<void(Module&)> work;         // start-up and the report
  std::function<int(Module&)> returnToMenu;  // the end of the run
};

// Exit status: 0 handed over to the menu program (or ended normally),
// 1 fatal error, 2 usage or host set-up error, 3 the key script ran out.
int runProgram(const ProgramDefinition& program, int argc, char** argv);

// The life of a module once the host is set up (work, return to the menu).
int runModule(Module& module, const ProgramDefinition& program);

}  // namespace tx
