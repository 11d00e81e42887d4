#include "framework/data/masterdata/ReadAssetDataApi.h"

#include <utility>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/messagepack/MessagePackBounds.h"

namespace kiv {

std::string ReadAssetData::MessagePackAddress(std::string_view address) {
  constexpr std::string_view from = ".json";
  constexpr std::string_view to = ".bytes";
  std::string result;
  result.reserve(address.size() + 8);
  std::size_t start = 0;
  for (std::size_t found = address.find(from); found != std::string_view::npos;
       found = address.find(from, start)) {
    result.append(address.substr(start, found - start)).append(to);
    start = found + from.size();
  }
  result.append(address.substr(start));
  return result;
}

msgpack::object_handle ReadAssetData::DecryptMessagePack(std::span<const std::uint8_t> cipher) {
  std::vector<std::uint8_t> plain = EncryptionUtil::DecryptAes(cipher, KivDataApi::DataApiPassword());
  return MessagePackBounds{}.Unpack(std::move(plain));
}

}  // namespace kiv
