#pragma once
// The read-asset data APIs of the master data: each reads its record from the local or the
// downloaded (remote) address, as JSON or as the enciphered MessagePack ".bytes" twin
// (a map of the same member names, the rows as maps), into the data model store.
// ReadAssetApiExecuter loads the game master data and then the flag table.
//
// This header brings msgpack-cxx (the readers of the MessagePack form); include it only
// where the APIs are run.

#include <string_view>

#include <msgpack.hpp>

#include "framework/data/masterdata/ReadAssetDataApi.h"
#include "game/protocol/master/FlagMasterDataTable.h"
#include "game/protocol/master/GameMasterData.h"
#include "game/protocol/master/TipsMasterDataTable.h"

namespace nerolu {

class GameMasterDataReadAssetApi : public kiv::ReadAssetDataApi<GameMasterData> {
 public:
  GameMasterDataReadAssetApi(bool isRemote, bool isMessagePack);
};
class FlagMasterDataTableReadAssetApi : public kiv::ReadAssetDataApi<FlagMasterDataTable> {
 public:
  FlagMasterDataTableReadAssetApi(bool isRemote, bool isMessagePack);
};
class TipsMasterDataTableReadAssetApi : public kiv::ReadAssetDataApi<TipsMasterDataTable> {
 public:
  TipsMasterDataTableReadAssetApi(bool isRemote, bool isMessagePack);
};

/// Reading the MessagePack form: a map whose string keys are the member names; other
/// members are skipped, nil leaves a member as it is, and a value of another type throws
/// msgpack::type_error.
struct MasterDataMessagePack {
  static void Read(const msgpack::object& o, GameMasterData& v);
  static void Read(const msgpack::object& o, FlagMasterDataTable& v);
  static void Read(const msgpack::object& o, TipsMasterDataTable& v);
};

}  // namespace nerolu

namespace kiv {
template <>
struct IsMessagePackModel<nerolu::GameMasterData> : std::true_type {};
template <>
struct IsMessagePackModel<nerolu::FlagMasterDataTable> : std::true_type {};
template <>
struct IsMessagePackModel<nerolu::TipsMasterDataTable> : std::true_type {};
}  // namespace kiv

namespace msgpack {
MSGPACK_API_VERSION_NAMESPACE(MSGPACK_DEFAULT_API_NS) {
  namespace adaptor {
  template <class T>
    requires std::is_same_v<T, nerolu::GameMasterData> || std::is_same_v<T, nerolu::FlagMasterDataTable> ||
             std::is_same_v<T, nerolu::TipsMasterDataTable>
  struct convert<T> {
    const msgpack::object& operator()(const msgpack::object& o, T& v) const {
      nerolu::MasterDataMessagePack::Read(o, v);
      return o;
    }
  };
  }  // namespace adaptor
}
}  // namespace msgpack
