/*
 * Reads the same record number from both master files inside one ReadMaster step and returns a
 * view over the two records where they lie.
 */
#include "frame/asset_reread.h"

#include "frame/channels.h"

namespace tx {

records::AssetView readAssetRecords(Module& module, long recordNumber) {
  return module.run(Step::ReadMaster, [&] {
    Channels& channels = module.channels();
    const auto record = static_cast<std::uint64_t>(recordNumber);
    const std::uint8_t* master1 = channels.file(DataFile::Master1).read(record).data();
    return records::AssetView(master1, channels.file(DataFile::Master2).read(record).data());
  });
}

}  // namespace tx
