#include "frame/asset_reread.h"

#include "frame/channels.h"

namespace tx {

void readAssetRecords(Module& module, long recordNumber, records::AssetRecords& asset) {
  module.run(Step::ReadMaster, [&] {
    Channels& channels = module.channels();
    channels.file(DataFile::Master1).read(static_cast<std::uint64_t>(recordNumber), asset.master1);
    channels.file(DataFile::Master2).read(static_cast<std::uint64_t>(recordNumber), asset.master2);
  });
}

}  // namespace tx
