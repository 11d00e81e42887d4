#pragma once
// ReadAssetApiExecuter: loads the game master data and then the flag table into the data
// model store, from the local or the downloaded (remote) addresses. The APIs run directly,
// not through the data-API executor, so no loading overlay shows. A failure of the first
// ends the load before the second.

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

struct ReadAssetApiExecuter {
  [[nodiscard]] static plat::Task<> LoadLocalAsync(bool isMessagePack, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<> LoadRemoteAsync(bool isMessagePack, plat::CancellationToken token);
};

}  // namespace nerolu
