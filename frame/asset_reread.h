#pragma once
// One asset read by its record number from both open master files, through
// the ReadMaster step, so a failure is recovered as any read of the pass is.
#include "frame/module.h"
#include "frame/records.h"

namespace tx {

// Record `recordNumber` (1 is the first) of Channels::master1 and master2.
void readAssetRecords(Module& module, long recordNumber, records::AssetRecords& asset);
records::AssetRecords readAssetRecords(Module& module, long recordNumber);
// Only record `recordNumber` of Channels::master1, for a report that prints
// nothing of master 2: one host read instead of two. The master 2 record
// of the result is zero bytes.
records::AssetRecords readMaster1Record(Module& module, long recordNumber);

}  // namespace tx
