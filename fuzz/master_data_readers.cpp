// The master-data readers over arbitrary bytes: the first byte picks the form (0: the JSON
// text, 1: the deciphered MessagePack bytes of a ".bytes" asset, else the enciphered bytes
// themselves), the rest is the input, read into the game master record and the flag and
// tips tables as the read-asset API reads them, indexes included. Failures must be the
// readers' own exceptions (format, decode, a repeated key).

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include <msgpack.hpp>
#include <nlohmann/json.hpp>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/messagepack/MessagePackBounds.h"
#include "game/protocol/master/MasterDataReadAssetApis.h"
#include "platform/crypto/CryptographicException.h"

namespace {

template <class T>
void FromJson(const std::string& text) {
  T model;
  try {
    model.DeserializeJson(text);
    model.InitializeDataModel();
  } catch (const nlohmann::json::exception&) {
  } catch (const std::invalid_argument&) {  // a repeated flag name or tip id
  }
}

template <class T>
void FromMessagePack(const msgpack::object& object) {
  T model;
  try {
    object.convert(model);
    model.InitializeDataModel();
  } catch (const msgpack::type_error&) {
  } catch (const std::invalid_argument&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool configured = [] {
    kiv::EncryptionUtil::SetEncryptKey("FuzzKeyOf32LettersAndDigits01234");
    kiv::KivDataApi::SetDataApiPassword("FuzzIv16Letters0");
    return true;
  }();
  (void)configured;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data + 1, size - 1);
  if (data[0] == 0) {
    const std::string text(reinterpret_cast<const char*>(input.data()), input.size());
    FromJson<nerolu::GameMasterData>(text);
    FromJson<nerolu::FlagMasterDataTable>(text);
    FromJson<nerolu::TipsMasterDataTable>(text);
    return 0;
  }
  msgpack::object_handle handle;
  try {
    handle = data[0] == 1 ? kiv::MessagePackBounds{}.Unpack(input) : kiv::ReadAssetData::DecryptMessagePack(input);
  } catch (const kiv::MessagePackDecodeException&) {
    return 0;
  } catch (const plat::CryptographicException&) {
    return 0;
  }
  FromMessagePack<nerolu::GameMasterData>(handle.get());
  FromMessagePack<nerolu::FlagMasterDataTable>(handle.get());
  FromMessagePack<nerolu::TipsMasterDataTable>(handle.get());
  return 0;
}
