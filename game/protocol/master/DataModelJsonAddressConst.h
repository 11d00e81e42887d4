#pragma once
// DataModelJsonAddressConst: the asset addresses of the master data (the JSON form; the
// MessagePack form ends in ".bytes"), and whether the downloaded copy can be read.

#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

struct DataModelJsonAddressConst {
  static inline const std::string GameMasterData =
      "Assets/Project/Runtime/Asset/Local/MasterData/GameMasterData.json";
  static inline const std::string FlagMasterDataTable =
      "Assets/Project/Runtime/Asset/Local/MasterData/FlagMasterDataTable.json";
  static inline const std::string TipsMasterDataTable =
      "Assets/Project/Runtime/Asset/Local/MasterData/TipsMasterDataTable.json";

  /// The downloaded copy's address: every "Local" of `localAddress` replaced by "Remote".
  [[nodiscard]] static std::string RemoteAddress(const std::string& localAddress);
  /// `address`, or its MessagePack form when `isMessagePack`.
  [[nodiscard]] static std::string AssetAddress(const std::string& address, bool isMessagePack);

  /// Whether the remote game master data is in the catalogue with nothing left to
  /// download: asks for its ".bytes" address when `isMessagePackEnable`, else ".json".
  [[nodiscard]] static plat::Task<bool> IsRemoteMasterExist(bool isMessagePackEnable,
                                                            plat::CancellationToken token = {});
};

}  // namespace nerolu
