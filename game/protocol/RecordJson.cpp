// The one JSON reader and writer of the protocol records: both walk the record's layout
// (RecordLayout.h). Reading follows the JSON form of the wire kinds: null gives the member's
// default (none, zero, false), a value of another JSON type throws
// nlohmann::json::type_error; a binary member is a Base64 text (standard alphabet, padded).

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "game/protocol/RecordLayout.h"
#include "platform/crypto/Base64.h"
#include "platform/numeric/Exceptions.h"

namespace nerolu::wire {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Turns the untyped address of a member into a reference to its C++ type. Nothing checks the cast
// at run time: T must be exactly the type that Kind lists for the member, or the access is
// undefined behaviour.
template <class T>
T& At(void* p) {
  return *static_cast<T*>(p);
}
template <class T>
const T& At(const void* p) {
  return *static_cast<const T*>(p);
}

// --- reading -----------------------------------------------------------------------------------

template <class T>
T Number(const Json& j) {
  if (j.is_null()) return T{};
  if constexpr (std::is_same_v<T, bool>) {
    // The library's bool conversion accepts only a JSON boolean, so 1 or "true" throws a
    // type_error.
    return j.get<bool>();
  } else {
    // The JSON type is settled before the range check, so a boolean or a text such as "5" is
    // refused here, not converted.
    if (!j.is_number()) throw Json::type_error::create(302, "a number was expected", &j);
    // A number beyond the member's type is refused: converting it would be undefined.
    T value{};
    kiv::GetCheckedNumber(j, "a record member", value);
    return value;
  }
}

// Null is handled before Number is called, because Number would turn it into T{} and the member
// would then hold 0 instead of no value.
template <class T>
void OptionalNumber(const Json& j, void* p) {
  auto& v = At<std::optional<T>>(p);
  if (j.is_null())
    v.reset();
  else
    v = Number<T>(j);
}

// Declared early because reading is recursive: Fields calls Value for each member it finds, Value
// goes to RecordSlot or List for nested data, and both lead back to Fields.
void Fields(const RecordType& type, void* record, const Json& j);

// A nested object gets a new record, not a merge into the one the slot held, so members its JSON
// leaves out have the new record's defaults. The slot is filled before the object check in Fields,
// so a value of the wrong type throws with an empty record already in place.
void RecordSlot(const RecordType& type, void* slot, const Json& j) {
  if (j.is_null()) {
    type.hooks.reset(slot);
    return;
  }
  Fields(type, type.hooks.make(slot), j);
}

void Value(const Member& member, Kind kind, void* p, const Json& j);

template <class E>
void ScalarList(const Member& member, void* p, const Json& j) {
  // The list gets its full size first, dropping any earlier content, so the element addresses
  // handed to Value stay valid. Null elements follow the element kind: [1,null,3] reads as 1, 0, 3
  // for Int32 and as 1, none, 3 for OptionalInt32.
  std::vector<E>& items = At<std::optional<std::vector<E>>>(p).emplace(j.size());
  for (std::size_t i = 0; i < items.size(); ++i) Value(member, member.element, &items[i], j[i]);
}

void List(const Member& member, void* p, const Json& j) {
  if (j.is_null()) {
    // Emptying the member needs its exact optional type, so each element kind has its own case. A
    // record list goes through its hook, since the type R is not known here.
    switch (member.element) {
      case Kind::Record: member.record->hooks.resetList(p); return;
      case Kind::Text: At<std::optional<std::vector<std::optional<std::string>>>>(p).reset(); return;
      case Kind::Int32: At<std::optional<std::vector<std::int32_t>>>(p).reset(); return;
      case Kind::OptionalInt32: At<std::optional<std::vector<std::optional<std::int32_t>>>>(p).reset(); return;
      case Kind::UInt64: At<std::optional<std::vector<std::uint64_t>>>(p).reset(); return;
      case Kind::OptionalUInt64: At<std::optional<std::vector<std::optional<std::uint64_t>>>>(p).reset(); return;
      case Kind::Float: At<std::optional<std::vector<float>>>(p).reset(); return;
      case Kind::OptionalFloat: At<std::optional<std::vector<std::optional<float>>>>(p).reset(); return;
      case Kind::OptionalBool: At<std::optional<std::vector<std::optional<bool>>>>(p).reset(); return;
      case Kind::Binary: At<std::optional<std::vector<std::optional<std::vector<std::uint8_t>>>>>(p).reset(); return;
      // Null leaves a member of these two element kinds untouched, while an array for one reaches
      // the throw at the end. A std::vector<bool> could not go through ScalarList anyway: it packs
      // its elements, so they have no bool address to pass on.
      case Kind::Bool:
      case Kind::List:
        return;
    }
    return;
  }
  if (!j.is_array()) throw Json::type_error::create(302, "an array was expected", &j);
  switch (member.element) {
    case Kind::Record: {
      const RecordType& type = *member.record;
      // The slots are shared_ptrs of a type unknown here, so the loop steps through them by bytes;
      // HooksOf asserts that each is kSlotSize wide. An empty array still makes a list, with no
      // slots, which stays distinct from the missing list that null gives.
      char* slot = static_cast<char*>(type.hooks.makeList(p, j.size()));
      for (const Json& item : j) {
        RecordSlot(type, slot, item);
        slot += kSlotSize;
      }
      return;
    }
    case Kind::Text: return ScalarList<std::optional<std::string>>(member, p, j);
    case Kind::Int32: return ScalarList<std::int32_t>(member, p, j);
    case Kind::OptionalInt32: return ScalarList<std::optional<std::int32_t>>(member, p, j);
    case Kind::UInt64: return ScalarList<std::uint64_t>(member, p, j);
    case Kind::OptionalUInt64: return ScalarList<std::optional<std::uint64_t>>(member, p, j);
    case Kind::Float: return ScalarList<float>(member, p, j);
    case Kind::OptionalFloat: return ScalarList<std::optional<float>>(member, p, j);
    case Kind::OptionalBool: return ScalarList<std::optional<bool>>(member, p, j);
    case Kind::Binary: return ScalarList<std::optional<std::vector<std::uint8_t>>>(member, p, j);
    case Kind::Bool:
    case Kind::List:
      break;
  }
  throw Json::type_error::create(302, "a list kind that layouts do not have", &j);
}

void Value(const Member& member, Kind kind, void* p, const Json& j) {
  switch (kind) {
    case Kind::Text: {
      auto& v = At<std::optional<std::string>>(p);
      if (j.is_null())
        v.reset();
      else
        v = j.get<std::string>();
      return;
    }
    case Kind::Int32: At<std::int32_t>(p) = Number<std::int32_t>(j); return;
    case Kind::OptionalInt32: return OptionalNumber<std::int32_t>(j, p);
    case Kind::UInt64: At<std::uint64_t>(p) = Number<std::uint64_t>(j); return;
    case Kind::OptionalUInt64: return OptionalNumber<std::uint64_t>(j, p);
    case Kind::Float: At<float>(p) = Number<float>(j); return;
    case Kind::OptionalFloat: return OptionalNumber<float>(j, p);
    case Kind::Bool: At<bool>(p) = Number<bool>(j); return;
    case Kind::OptionalBool: return OptionalNumber<bool>(j, p);
    case Kind::Binary: {
      auto& v = At<std::optional<std::vector<std::uint8_t>>>(p);
      if (j.is_null()) {
        v.reset();
        return;
      }
      if (!j.is_string()) throw Json::type_error::create(302, "a Base64 text was expected", &j);
      try {
        v = plat::Base64Decode(j.get_ref<const std::string&>());
      } catch (const plat::FormatException&) {
        // The decoder's own exception is translated, so bad Base64 reaches callers as the same
        // type_error as a value of the wrong JSON type.
        throw Json::type_error::create(302, "a Base64 text was expected", &j);
      }
      return;
    }
    case Kind::Record: return RecordSlot(*member.record, p, j);
    case Kind::List: return List(member, p, j);
  }
}

void Fields(const RecordType& type, void* record, const Json& j) {
  if (!j.is_object()) throw Json::type_error::create(302, "an object was expected", &j);
  char* const base = static_cast<char*>(record);
  // The loop walks the layout and looks each name up in the JSON, so a member the JSON lacks keeps
  // its current value, unlike one given as null. Members are written as they are read: if a later
  // one throws, the earlier ones keep their new values.
  for (const Member& member : type.members)
    if (const auto it = j.find(member.name); it != j.end()) Value(member, member.kind, base + member.offset, *it);
}

// --- writing -----------------------------------------------------------------------------------

void Write(const RecordType& type, const void* record, OrderedJson& out);

template <class T>
void WriteOptional(const void* p, OrderedJson& out) {
  const auto& v = At<std::optional<T>>(p);
  if (v)
    out = *v;
  else
    out = nullptr;
}

void WriteValue(const Member& member, Kind kind, const void* p, OrderedJson& out);

// A missing list becomes null and an empty one becomes [], so the two are still distinct when read
// back.
template <class E>
void WriteList(const Member& member, const void* p, OrderedJson& out) {
  const auto& list = At<std::optional<std::vector<E>>>(p);
  if (!list) {
    out = nullptr;
    return;
  }
  out = OrderedJson::array();
  for (const E& item : *list) {
    OrderedJson element;
    WriteValue(member, member.element, &item, element);
    out.push_back(std::move(element));
  }
}

void WriteRecordList(const RecordType& type, const void* first, std::size_t count, OrderedJson& out) {
  out = OrderedJson::array();
  const char* slot = static_cast<const char*>(first);
  for (std::size_t i = 0; i < count; ++i, slot += kSlotSize) {
    OrderedJson element;
    // An empty slot is written as null, not skipped, so the other records keep their index in the
    // array.
    if (const void* record = type.hooks.get(slot))
      Write(type, record, element);
    else
      element = nullptr;
    out.push_back(std::move(element));
  }
}

// The counterpart of Value: a new Kind needs a case in both, with the same C++ type, and in List
// and the list switch below if it can be an element.
void WriteValue(const Member& member, Kind kind, const void* p, OrderedJson& out) {
  switch (kind) {
    case Kind::Text: return WriteOptional<std::string>(p, out);
    case Kind::Int32: out = At<std::int32_t>(p); return;
    case Kind::OptionalInt32: return WriteOptional<std::int32_t>(p, out);
    case Kind::UInt64: out = At<std::uint64_t>(p); return;
    case Kind::OptionalUInt64: return WriteOptional<std::uint64_t>(p, out);
    // The JSON value stores a double, which holds every finite float exactly but shows more
    // digits: 0.1f is dumped as 0.10000000149011612. NaN and infinity are dumped as null.
    case Kind::Float: out = At<float>(p); return;
    case Kind::OptionalFloat: return WriteOptional<float>(p, out);
    case Kind::Bool: out = At<bool>(p); return;
    case Kind::OptionalBool: return WriteOptional<bool>(p, out);
    case Kind::Binary: {
      const auto& v = At<std::optional<std::vector<std::uint8_t>>>(p);
      if (v)
        out = plat::Base64Encode(*v);
      else
        out = nullptr;
      return;
    }
    case Kind::Record:
      if (const void* record = member.record->hooks.get(p))
        Write(*member.record, record, out);
      else
        out = nullptr;
      return;
    case Kind::List:
      switch (member.element) {
        case Kind::Record: {
          const void* first = nullptr;
          std::size_t count = 0;
          // listData returns false only for a missing list. An empty one gives true with a count
          // of 0 and is written as [].
          if (member.record->hooks.listData(p, first, count))
            WriteRecordList(*member.record, first, count, out);
          else
            out = nullptr;
          return;
        }
        case Kind::Text: return WriteList<std::optional<std::string>>(member, p, out);
        case Kind::Int32: return WriteList<std::int32_t>(member, p, out);
        case Kind::OptionalInt32: return WriteList<std::optional<std::int32_t>>(member, p, out);
        case Kind::UInt64: return WriteList<std::uint64_t>(member, p, out);
        case Kind::OptionalUInt64: return WriteList<std::optional<std::uint64_t>>(member, p, out);
        case Kind::Float: return WriteList<float>(member, p, out);
        case Kind::OptionalFloat: return WriteList<std::optional<float>>(member, p, out);
        case Kind::OptionalBool: return WriteList<std::optional<bool>>(member, p, out);
        case Kind::Binary: return WriteList<std::optional<std::vector<std::uint8_t>>>(member, p, out);
        // The writer gives null for these element kinds, where the reader throws on an array.
        case Kind::Bool:
        case Kind::List:
          out = nullptr;
          return;
      }
      return;
  }
}

void Write(const RecordType& type, const void* record, OrderedJson& out) {
  out = OrderedJson::object();
  const char* const base = static_cast<const char*>(record);
  // Indexing creates the key, and ordered_json keeps insertion order, which gives the layout's
  // order. The reference it returns may be invalidated by the next insertion, so each value is
  // finished before the next key is added.
  for (const Member& member : type.members)
    WriteValue(member, member.kind, base + member.offset, out[std::string(member.name)]);
}

}  // namespace

void ReadJson(const RecordType& type, void* record, const nlohmann::json& json) { Fields(type, record, json); }

void ReadJsonText(const RecordType& type, void* slot, const std::string& text) {
  // Parsing comes before the slot is touched, so malformed text throws and leaves the old record
  // there. Text that parses to something other than an object, "null" included, throws after the
  // slot has received a new record.
  const Json j = Json::parse(text);
  Fields(type, type.hooks.make(slot), j);
}

void WriteJson(const RecordType& type, const void* record, nlohmann::ordered_json& out) { Write(type, record, out); }

std::string WriteJsonText(const RecordType& type, const void* record) {
  OrderedJson j;
  Write(type, record, j);
  // A dump without an indent argument puts everything on one line. It throws a type_error if a
  // text member is not valid UTF-8.
  return j.dump();
}

void SetJsonMember(nlohmann::ordered_json& variables, std::string_view name, const RecordType& type,
                   const void* record) {
  // The element is built apart and moved in last, so an exception while writing leaves `variables`
  // as it was. An existing entry of that name is replaced; a null `variables` becomes an object.
  OrderedJson element;
  if (record != nullptr)
    Write(type, record, element);
  else
    element = nullptr;
  variables[std::string(name)] = std::move(element);
}

void SetJsonMemberList(nlohmann::ordered_json& variables, std::string_view name, const RecordType& type,
                       const void* slots, std::size_t count) {
  OrderedJson list;
  // A count of 0 gives [], not null, and `slots` is then not read. A caller that needs null for a
  // missing list has to set it itself.
  WriteRecordList(type, slots, count, list);
  variables[std::string(name)] = std::move(list);
}

}  // namespace nerolu::wire
