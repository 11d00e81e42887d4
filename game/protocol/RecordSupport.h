#pragma once
// What the generated record headers need: the record base, the value types of members,
// the enumeration texts and the date companions. No JSON or MessagePack header here: each
// record's layout lives in its generated implementation file, and the readers and writers
// that walk layouts in RecordMessagePack.cpp and RecordJson.cpp.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/data/model/DataModelBase.h"
#include "game/protocol/EnumText.h"
#include "platform/time/DateTime.h"

namespace kiv {
struct MessagePackBounds;
}

namespace nerolu {

namespace wire {
struct RecordType;
}

/// The record does not read itself from JSON (its DeserializeJson refuses).
class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// The base of every generated record: its JSON and MessagePack forms, from its layout.
class ProtocolRecord : public kiv::DataModelBase {
 public:
  /// The record's JSON text: every wire member in order, nulls written.
  [[nodiscard]] std::string SerializeJson(bool isMiniSize) const override;
  /// Overwrites the members the JSON text names (unknown names ignored); a record whose
  /// layout does not read JSON throws NotImplementedError instead.
  void DeserializeJson(const std::string& json) override;
  /// The members as a JSON object (nulls written).
  [[nodiscard]] nlohmann::json ToJson() const override;
  /// Overwrites the members that `json` names (unknown names ignored); a text that is not an
  /// object or has a member of the wrong type throws nlohmann::json::exception.
  void FromJson(const nlohmann::json& json) override;
  /// The record as a MessagePack map of all wire members in declaration order.
  [[nodiscard]] std::vector<std::uint8_t> ToMessagePack() const;

  /// The record's layout: its wire members, kinds and offsets.
  [[nodiscard]] virtual const wire::RecordType& Layout() const noexcept = 0;

 protected:
  ProtocolRecord() = default;
  ProtocolRecord(const ProtocolRecord&) = default;
  ProtocolRecord& operator=(const ProtocolRecord&) = default;
  ~ProtocolRecord() override = default;
};

/// True when a date text is null or empty.
[[nodiscard]] inline bool IsDateTextNull(const std::optional<std::string>& text) noexcept {
  return !text || text->empty();
}
/// The date of a date text: the zero date for null; otherwise the text read as an ISO 8601
/// date, converted to UTC when it carries a zone. An empty or malformed text throws
/// plat::FormatException.
[[nodiscard]] plat::DateTime DateCompanion(const std::optional<std::string>& text);

}  // namespace nerolu

namespace nerolu {

/// Value equality of members: records compare by content, lists element by element.
template <class T>
[[nodiscard]] bool SameValue(const T& a, const T& b) {
  return a == b;
}
template <class R>
[[nodiscard]] bool SameValue(const std::shared_ptr<R>& a, const std::shared_ptr<R>& b) {
  return a == b || (a && b && *a == *b);
}
template <class T>
[[nodiscard]] bool SameValue(const std::optional<std::vector<T>>& a, const std::optional<std::vector<T>>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  if (a->size() != b->size()) return false;
  for (std::size_t i = 0; i < a->size(); ++i)
    if (!SameValue((*a)[i], (*b)[i])) return false;
  return true;
}

}  // namespace nerolu
