/*
 * Runs the two master data loads one after the other in a single coroutine, which both public
 * entry points share and call with a different isRemote value.
 */
#include "game/protocol/master/ReadAssetApiExecuter.h"

#include <nlohmann/json.hpp>

#include "game/protocol/master/MasterDataReadAssetApis.h"

namespace nerolu {

namespace {

// The token is taken by value so that the coroutine frame keeps its own copy across suspensions;
// the API objects live in the same frame until their tasks have finished.
plat::Task<> Load(bool isRemote, bool isMessagePack, plat::CancellationToken token) {
  GameMasterDataReadAssetApi game(isRemote, isMessagePack);
  plat::Task<> first = game.ExecuteAsync(token);
  co_await first;
  FlagMasterDataTableReadAssetApi flags(isRemote, isMessagePack);
  plat::Task<> second = flags.ExecuteAsync(token);
  co_await second;
}

}  // namespace

plat::Task<> ReadAssetApiExecuter::LoadLocalAsync(bool isMessagePack, plat::CancellationToken token) {
  return Load(false, isMessagePack, std::move(token));
}

plat::Task<> ReadAssetApiExecuter::LoadRemoteAsync(bool isMessagePack, plat::CancellationToken token) {
  return Load(true, isMessagePack, std::move(token));
}

}  // namespace nerolu
