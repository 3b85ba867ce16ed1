#include "frame/asset_reread.h"

namespace tx {

void readAssetRecords(Module& module, long recordNumber, records::AssetRecords& asset) {
  module.run(Step::ReadMaster, [&] {
    module.channels.master1->read(static_cast<std::uint64_t>(recordNumber), asset.master1);
    module.channels.master2->read(static_cast<std::uint64_t>(recordNumber), asset.master2);
  });
}

}  // namespace tx
