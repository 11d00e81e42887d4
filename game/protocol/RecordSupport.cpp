/*
 * Gives generated records their JSON and MessagePack forms and compares them by content, with the
 * layout as the one source of what members there are. The ProtocolRecord methods pass the layout
 * and the record's address on to the readers and writers in nerolu::wire. Equal walks the same
 * layout and comes back to itself through SameValue and SameRecord for nested records. FindMember
 * looks members up by name, and two parsers turn enumeration and date texts into values.
 */
#include "game/protocol/RecordSupport.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/protocol/RecordLayout.h"
#include "platform/numeric/Exceptions.h"

namespace nerolu {

namespace detail {
// The whole trimmed text has to be one decimal number in the int32 range: " +7 " gives 7, while
// "7a", an empty text and "2147483648" give nullopt.
std::optional<std::int32_t> ParseEnumNumber(std::string_view text) noexcept {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // from_chars accepts a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace detail

plat::DateTime DateCompanion(const std::optional<std::string>& text) {
  if (!text) return plat::DateTime();
  // IsDateTextNull counts an empty text as null, but here it throws, so the two do not treat it
  // alike.
  if (text->empty()) throw plat::FormatException("An empty text is not a date.");
  try {
    return plat::DateTime::Parse(*text, plat::DateTimeStyles::AdjustToUniversal);
  } catch (const std::invalid_argument& e) {
    throw plat::FormatException(e.what());
  }
}

// --- the record base ----------------------------------------------------------------------------

// A record's layout gives offsets from the record's own address, the most derived object.
std::string ProtocolRecord::SerializeJson(bool /*isMiniSize*/) const {
  // dynamic_cast to void* yields the address of the most derived object at run time; a plain
  // conversion of `this` would give that of the ProtocolRecord part, from which the offsets could
  // miss.
  return wire::WriteJsonText(Layout(), dynamic_cast<const void*>(this));
}

void ProtocolRecord::DeserializeJson(const std::string& json) {
  // Checked before the text is looked at, so a refused record stays unchanged. FromJson makes no
  // such check itself.
  if (!Layout().readsJson) throw NotImplementedError(std::string(Layout().name) + " does not read itself from JSON");
  DataModelBase::DeserializeJson(json);
}

// Goes through the text form, so both forms have the same members; the parsed object orders its
// keys by name, though, not by declaration.
nlohmann::json ProtocolRecord::ToJson() const { return nlohmann::json::parse(SerializeJson(false)); }

void ProtocolRecord::FromJson(const nlohmann::json& json) { wire::ReadJson(Layout(), dynamic_cast<void*>(this), json); }

std::vector<std::uint8_t> ProtocolRecord::ToMessagePack() const {
  return wire::WriteMessagePack(Layout(), dynamic_cast<const void*>(this));
}

}  // namespace nerolu

namespace nerolu::wire {

// Binary search in byKey, whose order must match `less` exactly or existing names go unfound: hp,
// id, name, since length counts first. The result points into type.members, which Decoder::Fields
// relies on when it subtracts the array's start.
const Member* FindMember(const RecordType& type, std::string_view name) noexcept {
  // byKey orders the members by name length, then by the names' bytes.
  const auto less = [&](std::uint16_t index, std::string_view key) {
    const std::string_view n = type.members[index].name;
    if (n.size() != key.size()) return n.size() < key.size();
    return std::memcmp(n.data(), key.data(), n.size()) < 0;
  };
  const auto it = std::lower_bound(type.byKey.begin(), type.byKey.end(), name, less);
  // lower_bound gives the first name not less than the one sought, which may be a different name
  // or the end.
  if (it == type.byKey.end() || type.members[*it].name != name) return nullptr;
  return &type.members[*it];
}

namespace {

template <class T>
const T& At(const void* p) {
  return *static_cast<const T*>(p);
}

bool SameRecord(const RecordType& type, const void* a, const void* b) {
  // The same address, or null on both sides, is equal without a look at the members; null against
  // a record is not.
  return a == b || (a != nullptr && b != nullptr && Equal(type, a, b));
}

bool SameValue(const Member& member, Kind kind, const void* a, const void* b);

template <class E>
bool SameList(const Member& member, const void* a, const void* b) {
  const auto& x = At<std::optional<std::vector<E>>>(a);
  const auto& y = At<std::optional<std::vector<E>>>(b);
  // A null list and an empty one are different.
  if (x.has_value() != y.has_value()) return false;
  if (!x) return true;
  if (x->size() != y->size()) return false;
  for (std::size_t i = 0; i < x->size(); ++i)
    if (!SameValue(member, member.element, &(*x)[i], &(*y)[i])) return false;
  return true;
}

bool SameValue(const Member& member, Kind kind, const void* a, const void* b) {
  switch (kind) {
    case Kind::Text: return At<std::optional<std::string>>(a) == At<std::optional<std::string>>(b);
    case Kind::Int32: return At<std::int32_t>(a) == At<std::int32_t>(b);
    case Kind::OptionalInt32: return At<std::optional<std::int32_t>>(a) == At<std::optional<std::int32_t>>(b);
    case Kind::UInt64: return At<std::uint64_t>(a) == At<std::uint64_t>(b);
    case Kind::OptionalUInt64: return At<std::optional<std::uint64_t>>(a) == At<std::optional<std::uint64_t>>(b);
    // Plain float comparison: NaN differs from itself, so a record holding one is unequal to its
    // copy, yet SameRecord finds it equal to itself by address.
    case Kind::Float: return At<float>(a) == At<float>(b);
    case Kind::OptionalFloat: return At<std::optional<float>>(a) == At<std::optional<float>>(b);
    case Kind::Bool: return At<bool>(a) == At<bool>(b);
    case Kind::OptionalBool: return At<std::optional<bool>>(a) == At<std::optional<bool>>(b);
    case Kind::Binary:
      return At<std::optional<std::vector<std::uint8_t>>>(a) == At<std::optional<std::vector<std::uint8_t>>>(b);
    case Kind::Record: {
      const RecordType& type = *member.record;
      return SameRecord(type, type.hooks.get(a), type.hooks.get(b));
    }
    case Kind::List:
      switch (member.element) {
        case Kind::Record: {
          const RecordType& type = *member.record;
          const void* x = nullptr;
          const void* y = nullptr;
          std::size_t n = 0;
          std::size_t m = 0;
          const bool hasX = type.hooks.listData(a, x, n);
          const bool hasY = type.hooks.listData(b, y, m);
          if (hasX != hasY) return false;
          if (!hasX) return true;
          if (n != m) return false;
          for (std::size_t i = 0; i < n; ++i)
            if (!SameRecord(type, type.hooks.get(static_cast<const char*>(x) + i * kSlotSize),
                            type.hooks.get(static_cast<const char*>(y) + i * kSlotSize)))
              return false;
          return true;
        }
        case Kind::Text: return SameList<std::optional<std::string>>(member, a, b);
        case Kind::Int32: return SameList<std::int32_t>(member, a, b);
        case Kind::OptionalInt32: return SameList<std::optional<std::int32_t>>(member, a, b);
        case Kind::UInt64: return SameList<std::uint64_t>(member, a, b);
        case Kind::OptionalUInt64: return SameList<std::optional<std::uint64_t>>(member, a, b);
        case Kind::Float: return SameList<float>(member, a, b);
        case Kind::OptionalFloat: return SameList<std::optional<float>>(member, a, b);
        case Kind::OptionalBool: return SameList<std::optional<bool>>(member, a, b);
        case Kind::Binary: return SameList<std::optional<std::vector<std::uint8_t>>>(member, a, b);
        case Kind::Bool:
        case Kind::List:
          return false;
      }
      return false;
  }
  return false;
}

}  // namespace

// Neither pointer may be null, and both must address records of `type`, since the offsets are
// added unchecked; SameRecord sees to the nulls of nested records.
bool Equal(const RecordType& type, const void* a, const void* b) {
  const char* const x = static_cast<const char*>(a);
  const char* const y = static_cast<const char*>(b);
  for (const Member& member : type.members)
    if (!SameValue(member, member.kind, x + member.offset, y + member.offset)) return false;
  return true;
}

}  // namespace nerolu::wire
