#pragma once
// One asset read by its record number from both open master files, through
// the ReadMaster step, so a failure is recovered as any read of the pass is.
#include "frame/module.h"
#include "frame/records.h"

namespace tx {

// Record `recordNumber` (1 is the first) of both master files, where the
// files hold them: valid until the next read of the master files.
records::AssetView readAssetRecords(Module& module, long recordNumber);

}  // namespace tx
