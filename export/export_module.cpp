#include "export/export_module.h"

#include "frame/startup.h"

namespace tx::ascii {

void runExport(Module& module) { startUpExport(module); }

}  // namespace tx::ascii
