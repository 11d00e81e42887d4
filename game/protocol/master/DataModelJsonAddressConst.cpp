#include "game/protocol/master/DataModelJsonAddressConst.h"

#include "framework/data/masterdata/DataModelConst.h"
#include "framework/data/masterdata/ReadAssetDataApi.h"
#include "framework/presentation/asset/AddressableController.h"

namespace nerolu {

std::string DataModelJsonAddressConst::RemoteAddress(const std::string& localAddress) {
  const std::string_view from = kiv::DataModelConst::Local;
  const std::string_view to = kiv::DataModelConst::Remote;
  std::string result;
  std::size_t start = 0;
  for (std::size_t found = localAddress.find(from); found != std::string::npos;
       found = localAddress.find(from, start)) {
    result.append(localAddress, start, found - start).append(to);
    start = found + from.size();
  }
  return result.append(localAddress, start);
}

std::string DataModelJsonAddressConst::AssetAddress(const std::string& address, bool isMessagePack) {
  return isMessagePack ? kiv::ReadAssetData::MessagePackAddress(address) : address;
}

plat::Task<bool> DataModelJsonAddressConst::IsRemoteMasterExist(bool isMessagePackEnable,
                                                                plat::CancellationToken token) {
  plat::Task<bool> exists = kiv::AddressableController::IsAddressExistsAsync(
      AssetAddress(RemoteAddress(GameMasterData), isMessagePackEnable), std::move(token));
  co_return co_await exists;
}

}  // namespace nerolu
