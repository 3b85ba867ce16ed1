#pragma once
// The pass over the asset master files: record by record in order, only
// the records inside the asset-number ranges when there are any, each
// selected asset handed to the module's per-asset step. Shows the
// extraction screen with its record counter; F10 works between records.
#include <functional>

#include "frame/asset_selection.h"
#include "frame/module.h"
#include "frame/sequence_file.h"

namespace tx {

// The module's per-asset step: called once per selected asset, in ascending
// record order, with the records of both master files where they were read
// (valid during the call) and the record number they were read from.
using PerAssetStep = std::function<void(records::AssetView asset, long recordNumber)>;

// Runs the pass over the open master files (the channels Master1 and Master2).
void runAssetPass(Module& module, const SequenceFile& sequence, AssetNumberSource assetNumberSource,
                  const PerAssetStep& perAsset);

// "S O R T I N G" over the extraction title (after a pass, for a module that sorts).
void showSortingScreen(Module& module);

}  // namespace tx
