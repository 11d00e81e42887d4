#pragma once
// MessagePackDataHelper: typed decoding of the "data" field of a MessagePack reply, and a
// JSON dump of MessagePack bytes for the log. A result type T is a default-constructible
// record with a msgpack-cxx adaptor keyed by the GraphQL field names
// (MSGPACK_DEFINE_MAP, or an adaptor of its own).
//
//   std::shared_ptr<UserRecord> user = MessagePackDataHelper::DeserializeFromDataField<UserRecord>(bytes);

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>

#include <msgpack.hpp>
#include <nlohmann/json.hpp>

#include "framework/data/messagepack/MessagePackBounds.h"

namespace kiv {

class MessagePackDataHelper {
 public:
  /// Decodes the value under the key "data" of the reply's root map as a T. Null when the
  /// map has no "data" key or its value is nil. A reply that is not a map, or that is
  /// malformed, throws MessagePackDecodeException; a "data" value that does not fit T logs
  /// "[MessagePack Error] Failed to deserialize type: <T>" and the value's structure,
  /// then throws the decoding failure (msgpack::type_error).
  template <class T>
  [[nodiscard]] static std::shared_ptr<T> DeserializeFromDataField(std::span<const std::uint8_t> bytes,
                                                                   const MessagePackBounds& bounds = {}) {
    const std::span<const std::uint8_t> field = FindDataField(bytes, bounds);
    if (field.empty()) return nullptr;
    msgpack::object_handle handle = bounds.Unpack(field);
    if (handle.get().type == msgpack::type::NIL) return nullptr;
    auto result = std::make_shared<T>();
    try {
      handle.get().convert(*result);
    } catch (const msgpack::type_error&) {
      LogDecodeFailure(TypeName(typeid(T).name()), field);
      throw;
    }
    return result;
  }

  /// DeserializeFromDataField that reports failures through its result: none (the reason
  /// in `error`) for a malformed reply or a "data" value that does not fit T; a null
  /// record when there is no data. Nothing but a fault of the program escapes it.
  template <class T>
  [[nodiscard]] static std::optional<std::shared_ptr<T>> TryDeserializeFromDataField(
      std::span<const std::uint8_t> bytes, std::string& error, const MessagePackBounds& bounds = {}) {
    try {
      return DeserializeFromDataField<T>(bytes, bounds);
    } catch (const MessagePackDecodeException& e) {
      error = e.what();
    } catch (const msgpack::type_error& e) {
      error = e.what();
    }
    return std::nullopt;
  }

  /// The raw bytes of the "data" value of the reply's root map; empty when there is none.
  /// Throws MessagePackDecodeException when the root is not a map or is malformed.
  [[nodiscard]] static std::span<const std::uint8_t> FindDataField(std::span<const std::uint8_t> bytes,
                                                                   const MessagePackBounds& bounds = {});

  /// Writes "[Formatted JSON]\n" and the bytes as indented JSON (their structure, or with
  /// SecretRedactor::LogValues their values with secrets redacted) to the
  /// engine log; on a failure, the error line "[MessagePack to JSON error] <failure>".
  static void PrintFormattedJsonFromMsgPack(std::span<const std::uint8_t> bytes, const MessagePackBounds& bounds = {});

  /// The JSON form of a decoded value: maps become objects (keys as text), binaries and
  /// extensions their byte count as text.
  [[nodiscard]] static nlohmann::ordered_json ToJson(const msgpack::object& value);

 private:
  static void LogDecodeFailure(const std::string& typeName, std::span<const std::uint8_t> field);
  static std::string TypeName(const char* mangled);
};

}  // namespace kiv
