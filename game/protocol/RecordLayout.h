#pragma once
// The layout of a protocol record: its wire members once, as data. Each member is its wire
// name, its MessagePack key as encoded, its kind (which fixes its C++ type, see Kind) and
// its offset in the record; a record member or a list of records also names the nested
// record's layout. The generator writes one RecordType per record (`nerolu::layout::<Name>`,
// declared in detail/RecordLayouts.h), and the one MessagePack reader and writer, the one
// JSON reader and writer and the equality below walk these tables: no record has a reader
// or writer of its own.
//
//   std::shared_ptr<Tackle> tackle;
//   wire::ReadMessagePack(layout::Tackle, &tackle, bytes, bounds);   // one pass, bounded
//   const std::vector<std::uint8_t> bytes = wire::WriteMessagePack(layout::Tackle, tackle.get());
//
// A record slot (`void* slot` below) is the address of a std::shared_ptr<R> of the layout's
// record R; a record (`void* record`) is the address of an R. Nothing here includes a JSON or
// MessagePack header.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kiv {
struct MessagePackBounds;
}

namespace nerolu::wire {

/// What a member is, on the wire and in C++.
enum class Kind : std::uint8_t {
  Text,            ///< std::optional<std::string>: text, id, decimal, date, enumeration name
  Int32,           ///< std::int32_t
  OptionalInt32,   ///< std::optional<std::int32_t>
  UInt64,          ///< std::uint64_t
  OptionalUInt64,  ///< std::optional<std::uint64_t>
  Float,           ///< float (any MessagePack number reads)
  OptionalFloat,   ///< std::optional<float>
  Bool,            ///< bool
  OptionalBool,    ///< std::optional<bool>
  Binary,          ///< std::optional<std::vector<std::uint8_t>>: MessagePack bin, Base64 in JSON
  Record,          ///< std::shared_ptr<R>
  List,            ///< std::optional<std::vector<E>>, E the C++ type of `element` (never a list)
};

struct RecordType;
class RecordArena;

struct Member {
  std::string_view name;     ///< the wire and JSON name
  std::string_view key;      ///< the name as a MessagePack string (format byte(s), then the bytes)
  std::uint32_t offset;      ///< of the member within the record
  Kind kind;
  Kind element;              ///< a list's element kind (Text for other members)
  const RecordType* record;  ///< the nested layout of a record or a list of records
};

// --- the memory of decoded records ----------------------------------------------------------
//
// The MessagePack reader puts the records of one decoding into one arena: each record (with
// its shared_ptr's control block) is a bump allocation in the arena's blocks instead of a
// heap allocation of its own. A record still lives as long as its own shared_ptrs (its
// destructor runs, and its texts and lists go, when the last of them goes); the blocks go
// when every record of the decoding has gone.

/// Memory for one record of `bytes` (at most alignof(std::max_align_t) aligned); the arena
/// stays until each such allocation is given back.
[[nodiscard]] void* ArenaAllocate(RecordArena& arena, std::size_t bytes, std::size_t align);
/// Gives back one allocation (or the reader's own hold on the arena).
void ArenaRelease(RecordArena& arena) noexcept;

/// The allocator of records that live in an arena (std::allocate_shared).
template <class T>
struct ArenaAllocator {
  using value_type = T;
  RecordArena* arena;

  explicit ArenaAllocator(RecordArena& a) noexcept : arena(&a) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena(other.arena) {}  // NOLINT: rebinding
  [[nodiscard]] T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "arena blocks are aligned for std::max_align_t only");
    return static_cast<T*>(ArenaAllocate(*arena, n * sizeof(T), alignof(T)));
  }
  void deallocate(T*, std::size_t) noexcept { ArenaRelease(*arena); }
  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const noexcept {
    return arena == other.arena;
  }
};

/// What only code that knows the record's C++ type can do: made once per record.
struct RecordHooks {
  /// Puts a new R into the slot (a std::shared_ptr<R>) and returns it.
  void* (*make)(void* slot);
  /// The R a slot holds; null for none.
  const void* (*get)(const void* slot);
  /// Empties a slot.
  void (*reset)(void* slot);
  /// Puts `count` null slots into a std::optional<std::vector<std::shared_ptr<R>>> and
  /// returns the first.
  void* (*makeList)(void* list, std::size_t count);
  /// False for no list; otherwise the list's first slot and their number.
  bool (*listData)(const void* list, const void*& first, std::size_t& count);
  /// Empties such a list (no list).
  void (*resetList)(void* list);
  /// make, with the record in `arena`.
  void* (*makeIn)(void* slot, RecordArena& arena);
};

struct RecordType {
  std::string_view name;
  std::span<const Member> members;          ///< in declaration (wire) order
  std::span<const std::uint16_t> byKey;     ///< member indices by name length, then name bytes
  bool readsJson;                           ///< whether DeserializeJson reads JSON
  RecordHooks hooks;
};

/// The distance between two slots of a list of records (a std::shared_ptr of any type).
inline constexpr std::size_t kSlotSize = sizeof(std::shared_ptr<void>);

/// The member of `type` named `name`; null for none.
[[nodiscard]] const Member* FindMember(const RecordType& type, std::string_view name) noexcept;

// --- MessagePack (RecordMessagePack.cpp) -----------------------------------------------------

/// Reads one value into the slot: nil empties it, a map makes a new record of its members
/// (unknown keys skipped, a repeated key read again). Throws kiv::MessagePackDecodeException
/// for malformed input, a value of the wrong type, input beyond bounds.maxBytes or nesting
/// deeper than bounds.maxDepth.
void ReadMessagePack(const RecordType& type, void* slot, std::span<const std::uint8_t> bytes,
                     const kiv::MessagePackBounds& bounds);
/// Reads the value under "data" of a reply's root map into the slot (a later "data" wins;
/// other root keys are skipped; no "data" leaves the slot empty), in one pass. A failure logs
/// the type's name and the reply, then throws.
void ReadDataField(const RecordType& type, void* slot, std::span<const std::uint8_t> reply,
                   const kiv::MessagePackBounds& bounds);
/// The record as a MessagePack map of every member in declaration order.
[[nodiscard]] std::vector<std::uint8_t> WriteMessagePack(const RecordType& type, const void* record);

// --- JSON (RecordJson.cpp) -------------------------------------------------------------------

/// Overwrites the members that `json` names (unknown names ignored); `json` must be an
/// object. A value of the wrong JSON type throws nlohmann::json::type_error; null gives a
/// member's default.
void ReadJson(const RecordType& type, void* record, const nlohmann::json& json);
/// Parses `text` and reads it into a new record in the slot (an object is required).
void ReadJsonText(const RecordType& type, void* slot, const std::string& text);
/// The record as a JSON object of every member in declaration order (nulls written).
void WriteJson(const RecordType& type, const void* record, nlohmann::ordered_json& out);
/// WriteJson's object as text, on one line.
[[nodiscard]] std::string WriteJsonText(const RecordType& type, const void* record);
/// Sets variables[name] to the record's JSON object, or null when `record` is null.
void SetJsonMember(nlohmann::ordered_json& variables, std::string_view name, const RecordType& type,
                   const void* record);
/// Sets variables[name] to an array of the records in `count` slots from `slots` (nulls for
/// empty slots).
void SetJsonMemberList(nlohmann::ordered_json& variables, std::string_view name, const RecordType& type,
                       const void* slots, std::size_t count);

// --- equality (RecordSupport.cpp) ------------------------------------------------------------

/// Member-wise equality: records compare by content, lists element by element.
[[nodiscard]] bool Equal(const RecordType& type, const void* a, const void* b);

// --- the hooks of a record type ---------------------------------------------------------------

template <class R>
struct HooksOf {
  using Slot = std::shared_ptr<R>;
  using List = std::optional<std::vector<Slot>>;
  static_assert(sizeof(Slot) == kSlotSize);

  static void* Make(void* slot) {
    auto& s = *static_cast<Slot*>(slot);
    s = std::make_shared<R>();
    return s.get();
  }
  static const void* Get(const void* slot) { return static_cast<const Slot*>(slot)->get(); }
  static void Reset(void* slot) { static_cast<Slot*>(slot)->reset(); }
  static void* MakeList(void* list, std::size_t count) { return static_cast<List*>(list)->emplace(count).data(); }
  static bool ListData(const void* list, const void*& first, std::size_t& count) {
    const auto& l = *static_cast<const List*>(list);
    if (!l) return false;
    first = l->data();
    count = l->size();
    return true;
  }
  static void ResetList(void* list) { static_cast<List*>(list)->reset(); }
  static void* MakeIn(void* slot, RecordArena& arena) {
    auto& s = *static_cast<Slot*>(slot);
    s = std::allocate_shared<R>(ArenaAllocator<R>(arena));
    return s.get();
  }

  static constexpr RecordHooks value{&Make, &Get, &Reset, &MakeList, &ListData, &ResetList, &MakeIn};
};

}  // namespace nerolu::wire
