#include "framework/data/messagepack/MessagePackDataHelper.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "framework/data/log/SecretRedactor.h"
#include "platform/engine/Application.h"

namespace kiv {

std::span<const std::uint8_t> MessagePackDataHelper::FindDataField(std::span<const std::uint8_t> bytes,
                                                                   const MessagePackBounds& bounds) {
  if (bytes.size() > bounds.maxBytes) throw MessagePackDecodeException("MessagePack: input larger than the limit");
  std::size_t offset = 0;
  const std::uint32_t count = MessagePackBounds::ReadMapHeader(bytes, offset);
  std::string key;
  for (std::uint32_t i = 0; i < count; ++i) {
    const bool isText = MessagePackBounds::TryReadString(bytes, offset, key);
    if (!isText) offset = bounds.SkipValue(bytes, offset);
    const std::size_t valueStart = offset;
    offset = bounds.SkipValue(bytes, offset);
    if (isText && key == "data") return bytes.subspan(valueStart, offset - valueStart);
  }
  return {};
}

nlohmann::ordered_json MessagePackDataHelper::ToJson(const msgpack::object& value) {
  switch (value.type) {
    case msgpack::type::NIL: return nullptr;
    case msgpack::type::BOOLEAN: return value.via.boolean;
    case msgpack::type::POSITIVE_INTEGER: return value.via.u64;
    case msgpack::type::NEGATIVE_INTEGER: return value.via.i64;
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64: return value.via.f64;
    case msgpack::type::STR: return std::string(value.via.str.ptr, value.via.str.size);
    case msgpack::type::BIN: return std::to_string(value.via.bin.size) + " bytes";
    case msgpack::type::EXT: return std::to_string(value.via.ext.size) + " bytes";
    case msgpack::type::ARRAY: {
      nlohmann::ordered_json out = nlohmann::ordered_json::array();
      for (std::uint32_t i = 0; i < value.via.array.size; ++i) out.push_back(ToJson(value.via.array.ptr[i]));
      return out;
    }
    case msgpack::type::MAP: {
      nlohmann::ordered_json out = nlohmann::ordered_json::object();
      for (std::uint32_t i = 0; i < value.via.map.size; ++i) {
        const msgpack::object_kv& kv = value.via.map.ptr[i];
        out[MessagePackValueText(kv.key)] = ToJson(kv.val);
      }
      return out;
    }
  }
  return nullptr;
}

void MessagePackDataHelper::PrintFormattedJsonFromMsgPack(std::span<const std::uint8_t> bytes,
                                                          const MessagePackBounds& bounds) {
  std::string text;
  try {
    const msgpack::object_handle handle = bounds.Unpack(bytes);
    text = SecretRedactor::ForLog(ToJson(handle.get()))
               .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  } catch (const std::exception& e) {
    plat::Debug::LogError(std::string("[MessagePack to JSON error] ") + e.what());
    return;
  }
  plat::Debug::Log("[Formatted JSON]\n" + text);
}

void MessagePackDataHelper::LogDecodeFailure(const std::string& typeName, std::span<const std::uint8_t> field) {
  plat::Debug::LogError("[MessagePack Error] Failed to deserialize type: " + typeName);
  PrintFormattedJsonFromMsgPack(field);
}

std::string MessagePackDataHelper::TypeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace kiv
