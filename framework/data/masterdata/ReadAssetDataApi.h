#pragma once
// ReadAssetDataApi<T>: reads one master-data document that ships as an asset and stores it
// as the data model T (KivDataModel::Set<T>, which also runs its InitializeDataModel).
//
// Two forms: the JSON text asset at Address (ending in ".json"), and, with IsMessagePack,
// the encrypted asset at the same address with every ".json" replaced by ".bytes": AES-256-
// CBC (PKCS#7) cipher bytes under the framework key and the vector KivDataApi::
// DataApiPassword(), whose plain bytes are one MessagePack value of T. The loaded asset is
// released once it has been decoded.
//
// The asynchronous run first asks whether the asset is on the device; when it is not (or
// needs a download first) the run ends without storing anything and leaves ResultType as
// it was. A load, decryption or decoding failure ends the run with that failure and stores
// nothing.
//
//   struct FishTable : JsonDataModel<FishTable> { ...; MSGPACK_DEFINE_MAP(rows); };
//   auto api = std::make_shared<ReadAssetDataApi<FishTable>>(address, /*isMessagePack=*/true);
//   co_await api->ExecuteAsync(token);
//   auto table = api->GetResult();

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <msgpack.hpp>
#include <nlohmann/json.hpp>

#include "framework/data/api/DataApiBase.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/TextAsset.h"

namespace kiv {

/// Whether T can be read from MessagePack: true for types with msgpack-cxx's member
/// functions (MSGPACK_DEFINE, MSGPACK_DEFINE_MAP); specialise it for types read through an
/// adaptor of their own.
template <class T>
struct IsMessagePackModel : std::bool_constant<requires(T& model, const msgpack::object& object) {
  model.msgpack_unpack(object);
}> {};

/// What every ReadAssetDataApi<T> shares, independent of T.
struct ReadAssetData {
  /// `address` with every ".json" replaced by ".bytes".
  [[nodiscard]] static std::string MessagePackAddress(std::string_view address);
  /// Decrypts `cipher` under the framework key and KivDataApi::DataApiPassword() and decodes
  /// the plain bytes as exactly one MessagePack value (bounded, see MessagePackBounds).
  /// Throws plat::CryptographicException or MessagePackDecodeException.
  [[nodiscard]] static msgpack::object_handle DecryptMessagePack(std::span<const std::uint8_t> cipher);
};

template <StorableDataModel T>
class ReadAssetDataApi : public DataApiBase {
 public:
  ReadAssetDataApi() = default;
  /// An API for the document at `address` (the JSON form's address), in the given form.
  explicit ReadAssetDataApi(std::string address, bool isMessagePack = false)
      : Address(std::move(address)), IsMessagePack(isMessagePack) {}

  /// The asset address of the JSON form, ending in ".json".
  std::string Address;
  /// Read the encrypted MessagePack form instead of the JSON form.
  bool IsMessagePack = false;

  /// The address that a run loads: Address, or its ".bytes" form with IsMessagePack.
  [[nodiscard]] std::string LoadAddress() const {
    return IsMessagePack ? ReadAssetData::MessagePackAddress(Address) : Address;
  }

  /// Tests for the asset, loads it, decodes it and stores it (see the type's comment).
  plat::Task<> ExecuteAsync(plat::CancellationToken token) override {
    const std::string address = LoadAddress();
    plat::Task<bool> exists = AddressableController::IsAddressExistsAsync(address, token);
    if (!co_await exists) co_return;
    plat::Task<AddressableController::AssetHandle<plat::TextAsset>> load =
        AddressableController::LoadAssetAsync<plat::TextAsset>(address, std::move(token));
    const auto handle = co_await load;
    Store(DecodeAndRelease(handle));
  }

  /// The same without the existence test: loads at once; a missing asset fails the load.
  void Execute() override {
    const auto handle = AddressableController::LoadAsset<plat::TextAsset>(LoadAddress());
    Store(DecodeAndRelease(handle));
  }

  /// Runs ExecuteAsync (an asset read has nothing to retry).
  plat::Task<> ExecuteDoNotRetryAsync(plat::CancellationToken token) override {
    plat::Task<> run = ExecuteAsync(std::move(token));
    co_await run;
  }

  /// The stored model of T (a fresh default one when none is stored).
  [[nodiscard]] virtual std::shared_ptr<T> GetResult() { return KivDataModel::Get<T>(); }

  /// Sets Address.
  void ChangeAddress(std::string address) { Address = std::move(address); }

  /// Decodes one document of this API's form into a new T.
  [[nodiscard]] std::shared_ptr<T> Decode(const plat::TextAsset& asset) const {
    auto model = std::make_shared<T>();
    if (IsMessagePack) {
      if constexpr (IsMessagePackModel<T>::value) {
        const msgpack::object_handle decoded = ReadAssetData::DecryptMessagePack(asset.bytes());
        decoded.get().convert(*model);
      } else {
        throw std::logic_error("ReadAssetDataApi: " + model->DataModelName() + " has no MessagePack form");
      }
    } else {
      model->DeserializeJson(std::string(asset.text()));
    }
    return model;
  }

 private:
  std::shared_ptr<T> DecodeAndRelease(const AddressableController::AssetHandle<plat::TextAsset>& handle) {
    struct Release {
      const AddressableController::UntypedHandle untyped;
      ~Release() { AddressableController::UnLoadAsset(untyped); }
    } release{handle.Untyped()};
    return Decode(*handle.Result());
  }

  void Store(std::shared_ptr<T> model) {
    KivDataModel::Set<T>(std::move(model));
    SetResultType(DataApiResultType::Success);
  }
};

}  // namespace kiv
