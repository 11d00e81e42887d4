#include "framework/data/messagepack/MessagePackJson.h"

#include <nlohmann/json.hpp>

#include "framework/data/messagepack/MessagePackBounds.h"
#include "framework/data/messagepack/MessagePackDataHelper.h"

namespace kiv {

nlohmann::json MessagePackDataFieldAsJson(std::span<const std::uint8_t> reply, const MessagePackBounds& bounds) {
  const std::span<const std::uint8_t> field = MessagePackDataHelper::FindDataField(reply, bounds);
  if (field.empty()) return nullptr;
  const msgpack::object_handle handle = bounds.Unpack(field);
  if (handle.get().type == msgpack::type::NIL) return nullptr;
  return nlohmann::json(MessagePackDataHelper::ToJson(handle.get()));
}

}  // namespace kiv
