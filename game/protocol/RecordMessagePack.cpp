// The one MessagePack reader and writer of the protocol records: both walk the record's
// layout (RecordLayout.h). The reader decodes in one pass from the bytes straight into the
// records. Replies list a record's members in declaration order, so each key is first
// compared, as encoded, with the member after the last one read; any other key is looked up
// in the layout's sorted index.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "framework/data/messagepack/MessagePackBounds.h"
#include "framework/data/messagepack/MessagePackDataHelper.h"
#include "game/protocol/RecordLayout.h"
#include "game/protocol/WireFormat.h"
#include "platform/engine/Application.h"

namespace nerolu::wire {

// Blocks of growing size, filled front to back; counted references: the reader's hold and
// one per allocation. Only the reader allocates (on its thread); records may go anywhere.
// While the reader holds the arena, the count stands at kHold less the allocations given
// back, so the reader counts its allocations without atomic operations and adds them when it
// lets go.
class RecordArena {
 public:
  static RecordArena* Create(std::size_t firstBlock) { return new RecordArena(firstBlock); }

  // The offset is rounded up to `align`, which must be a power of two: with used_ at 20 and align
  // 8, (20 + 7) & ~7 gives 24. Offsets count from the block's start, so the result is aligned only
  // for an `align` up to that of std::max_align_t.
  void* Allocate(std::size_t bytes, std::size_t align) {
    std::size_t at = (used_ + align - 1) & ~(align - 1);
    if (block_ == nullptr || at + bytes > size_) {
      // The tail of the old block stays unused. NewBlock may throw, so the allocation is counted
      // only after it.
      NewBlock(bytes);
      at = used_;
    }
    used_ = at + bytes;
    ++allocated_;
    return reinterpret_cast<char*>(block_) + at;
  }

  /// Gives back one allocation.
  void Release() noexcept { Drop(1); }
  /// Ends the reader's hold: what remains counted is the allocations still in use.
  void ReleaseHold() noexcept { Drop(kHold - allocated_); }

 private:
  struct alignas(std::max_align_t) Block {
    Block* previous;
  };
  static constexpr std::size_t kLargestBlock = std::size_t{256} * 1024;
  // Far above any real number of allocations, so records given back during decoding cannot bring
  // the count to zero while the reader still holds the arena.
  static constexpr std::size_t kHold = std::size_t{1} << 62;

  void Drop(std::size_t n) noexcept {
    // fetch_sub returns the count before the subtraction, so equality with n means it has just
    // reached zero. With 5 allocations of which 2 were given back, ReleaseHold takes kHold - 5
    // from kHold - 2 and leaves 3; had all 5 been given back, it would find kHold - 5 and delete
    // the arena.
    if (refs_.fetch_sub(n, std::memory_order_acq_rel) == n) delete this;
  }

  explicit RecordArena(std::size_t firstBlock) : nextSize_(firstBlock) {}
  // Frees the raw blocks without running a record's destructor, so whoever calls Release must have
  // destroyed the object in that allocation first.
  ~RecordArena() {
    while (block_ != nullptr) {
      Block* previous = block_->previous;
      ::operator delete(block_);
      block_ = previous;
    }
  }

  void NewBlock(std::size_t bytes) {
    // A request larger than the planned size gets a block that just fits it, while growth still
    // goes by nextSize_: with 1024 planned, 5000 bytes and a 16-byte header make a block of 5016,
    // and the next one is planned at 2048.
    const std::size_t size = std::max(nextSize_, sizeof(Block) + bytes);
    auto* block = static_cast<Block*>(::operator new(size));
    block->previous = block_;
    block_ = block;
    size_ = size;
    used_ = sizeof(Block);
    nextSize_ = std::min(nextSize_ * 2, kLargestBlock);
  }

  std::atomic<std::size_t> refs_{kHold};
  std::size_t allocated_ = 0;  // by the reader
  Block* block_ = nullptr;
  std::size_t size_ = 0;  // of block_
  std::size_t used_ = 0;  // bytes of block_ given out, its header included
  std::size_t nextSize_;
};

void* ArenaAllocate(RecordArena& arena, std::size_t bytes, std::size_t align) { return arena.Allocate(bytes, align); }

void ArenaRelease(RecordArena& arena) noexcept { arena.Release(); }

namespace {

// An unchecked cast: the member's kind is all that vouches for T, so the type named for a Kind
// must be the same in Value, ScalarList and ResetList and in the record itself.
template <class T>
T& At(void* p) {
  return *static_cast<T*>(p);
}
template <class T>
const T& At(const void* p) {
  return *static_cast<const T*>(p);
}

// Fills records from one MessagePack input. RecordSlot makes a record and Fields reads its map;
// Value handles one item and goes back to RecordSlot or List for nested ones, so the recursion
// follows the input's nesting.
class Decoder {
 public:
  Decoder(std::span<const std::uint8_t> bytes, const kiv::MessagePackBounds& bounds)
      : r_(bytes, bounds), inputBytes_(bytes.size()) {}
  // Runs on a throw as well, so the arena then lives on just as long as the records already made
  // in it.
  ~Decoder() {
    if (arena_ != nullptr) arena_->ReleaseHold();
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  WireReader& Reader() noexcept { return r_; }

  /// A record slot: nil empties it, a map makes a new record.
  void RecordSlot(const RecordType& type, void* slot) {
    if (r_.TryNil()) {
      type.hooks.reset(slot);
      return;
    }
    // The record is made before its map is read, so a throw from Fields can leave a partly filled
    // one behind in the slot.
    Fields(type, type.hooks.makeIn(slot, Arena()));
  }

  void Fields(const RecordType& type, void* record) {
    r_.Enter();
    const std::uint32_t count = r_.MapHeader();
    const Member* const members = type.members.data();
    const std::size_t size = type.members.size();
    // Index of the member expected next. For members a, b, c, d and keys a, c, d, the key c misses
    // b and is looked up, next becomes 3 and d matches directly again.
    std::size_t next = 0;
    char* const base = static_cast<char*>(record);
    for (std::uint32_t i = 0; i < count; ++i) {
      const Member* member = nullptr;
      if (next < size && r_.TryBytes(members[next].key)) {
        member = members + next;
      } else {
        std::string_view key;
        if (!r_.Key(key) || (member = FindMember(type, key)) == nullptr) {
          // Drops the value of a key that no member answers to. A member that the map does not
          // mention is not written at all.
          r_.Skip();
          continue;
        }
      }
      next = static_cast<std::size_t>(member - members) + 1;
      Value(*member, member->kind, base + member->offset);
    }
    r_.Leave();
  }

 private:
  // `kind` is passed apart from `member` because a list calls this with member.element for its
  // items, where member.kind would be List.
  void Value(const Member& member, Kind kind, void* p) {
    switch (kind) {
      case Kind::Text: {
        std::string_view text;
        auto& s = At<std::optional<std::string>>(p);
        if (!r_.TextOrNil(text))
          s.reset();
        else if (s)
          s->assign(text);
        else
          s.emplace(text);
        return;
      }
      case Kind::Int32:
        At<std::int32_t>(p) = r_.Int32();
        return;
      case Kind::OptionalInt32:
        if (r_.TryNil())
          At<std::optional<std::int32_t>>(p).reset();
        else
          At<std::optional<std::int32_t>>(p) = r_.Int32();
        return;
      case Kind::UInt64:
        At<std::uint64_t>(p) = r_.UInt64();
        return;
      case Kind::OptionalUInt64:
        if (r_.TryNil())
          At<std::optional<std::uint64_t>>(p).reset();
        else
          At<std::optional<std::uint64_t>>(p) = r_.UInt64();
        return;
      case Kind::Float:
        At<float>(p) = r_.Float();
        return;
      case Kind::OptionalFloat:
        if (r_.TryNil())
          At<std::optional<float>>(p).reset();
        else
          At<std::optional<float>>(p) = r_.Float();
        return;
      case Kind::Bool:
        At<bool>(p) = r_.Bool();
        return;
      case Kind::OptionalBool:
        if (r_.TryNil())
          At<std::optional<bool>>(p).reset();
        else
          At<std::optional<bool>>(p) = r_.Bool();
        return;
      case Kind::Binary:
        if (r_.TryNil()) {
          At<std::optional<std::vector<std::uint8_t>>>(p).reset();
        } else {
          const auto bytes = r_.Binary();
          At<std::optional<std::vector<std::uint8_t>>>(p).emplace(bytes.begin(), bytes.end());
        }
        return;
      case Kind::Record:
        RecordSlot(*member.record, p);
        return;
      case Kind::List:
        List(member, p);
        return;
    }
  }

  template <class E>
  void ScalarList(const Member& member, void* p) {
    auto& list = At<std::optional<std::vector<E>>>(p);
    r_.Enter();
    const std::uint32_t count = r_.ArrayHeader();
    // Replaces an earlier list and makes all `count` elements at once, zero or empty, so their
    // addresses stay fixed while Value writes through them. An array of length 0 gives a present,
    // empty list, unlike nil.
    std::vector<E>& items = list.emplace(count);
    for (E& item : items) Value(member, member.element, &item);
    r_.Leave();
  }

  void List(const Member& member, void* p) {
    if (r_.TryNil()) {
      ResetList(member, p);
      return;
    }
    switch (member.element) {
      case Kind::Record: {
        const RecordType& type = *member.record;
        r_.Enter();
        const std::uint32_t count = r_.ArrayHeader();
        char* slot = static_cast<char*>(type.hooks.makeList(p, count));
        // A nil item leaves its slot as makeList made it, and the slot still advances: record,
        // nil, record fills slots 0 and 2.
        for (std::uint32_t i = 0; i < count; ++i, slot += kSlotSize)
          if (!r_.TryNil()) Fields(type, type.hooks.makeIn(slot, Arena()));
        r_.Leave();
        return;
      }
      case Kind::Text: return ScalarList<std::optional<std::string>>(member, p);
      case Kind::Int32: return ScalarList<std::int32_t>(member, p);
      case Kind::OptionalInt32: return ScalarList<std::optional<std::int32_t>>(member, p);
      case Kind::UInt64: return ScalarList<std::uint64_t>(member, p);
      case Kind::OptionalUInt64: return ScalarList<std::optional<std::uint64_t>>(member, p);
      case Kind::Float: return ScalarList<float>(member, p);
      case Kind::OptionalFloat: return ScalarList<std::optional<float>>(member, p);
      case Kind::OptionalBool: return ScalarList<std::optional<bool>>(member, p);
      case Kind::Binary: return ScalarList<std::optional<std::vector<std::uint8_t>>>(member, p);
      case Kind::Bool:  // std::vector<bool> has no element objects: the generator refuses it
      case Kind::List:
        break;
    }
    r_.Fail("a list kind that layouts do not have");
  }

  // reset has to run on the exact optional type, or it would destroy the elements as the wrong
  // type; hence the separate cases by element kind.
  static void ResetList(const Member& member, void* p) {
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
      case Kind::Bool:
      case Kind::List:
        return;
    }
  }

  /// The arena of this decoding's records, made with the first of them. Its first block is
  /// sized from the input (records take about twice their bytes on the wire).
  RecordArena& Arena() {
    // An input of 300 bytes gives the minimum of 1024, 10,000 bytes give 20,000, and 100,000 bytes
    // the maximum of 65,536. A record slot that is nil never gets here, so it makes no arena.
    if (arena_ == nullptr) arena_ = RecordArena::Create(std::clamp<std::size_t>(2 * inputBytes_, 1024, 64 * 1024));
    return *arena_;
  }

  WireReader r_;
  std::size_t inputBytes_;
  RecordArena* arena_ = nullptr;
};

// The counterpart of Decoder: Fields writes a map and Value one item, and both recurse through
// nested records and lists into the one buffer of w_.
class Encoder {
 public:
  void Fields(const RecordType& type, const void* record) {
    // The header promises one pair for each member, so a path through Value has to write exactly
    // one item, nil when there is nothing; otherwise a reader would take the next key for a value.
    w_.MapHeader(static_cast<std::uint32_t>(type.members.size()));
    const char* const base = static_cast<const char*>(record);
    for (const Member& member : type.members) {
      w_.Raw(member.key);
      Value(member, member.kind, base + member.offset);
    }
  }

  std::vector<std::uint8_t>& Bytes() noexcept { return w_.Bytes(); }

 private:
  template <class T, class F>
  void Optional(const void* p, F&& write) {
    const auto& v = At<std::optional<T>>(p);
    if (v)
      write(*v);
    else
      w_.Nil();
  }

  void Value(const Member& member, Kind kind, const void* p) {
    switch (kind) {
      case Kind::Text: return Optional<std::string>(p, [&](const std::string& v) { w_.String(v); });
      case Kind::Int32: return w_.Int(At<std::int32_t>(p));
      case Kind::OptionalInt32: return Optional<std::int32_t>(p, [&](std::int32_t v) { w_.Int(v); });
      case Kind::UInt64: return w_.UInt(At<std::uint64_t>(p));
      case Kind::OptionalUInt64: return Optional<std::uint64_t>(p, [&](std::uint64_t v) { w_.UInt(v); });
      case Kind::Float: return w_.Float(At<float>(p));
      case Kind::OptionalFloat: return Optional<float>(p, [&](float v) { w_.Float(v); });
      case Kind::Bool: return w_.Bool(At<bool>(p));
      case Kind::OptionalBool: return Optional<bool>(p, [&](bool v) { w_.Bool(v); });
      case Kind::Binary:
        return Optional<std::vector<std::uint8_t>>(p, [&](const std::vector<std::uint8_t>& v) { w_.Binary(v); });
      case Kind::Record:
        if (const void* record = member.record->hooks.get(p))
          Fields(*member.record, record);
        else
          w_.Nil();
        return;
      case Kind::List: return List(member, p);
    }
  }

  template <class E>
  void ScalarList(const Member& member, const void* p) {
    const auto& list = At<std::optional<std::vector<E>>>(p);
    if (!list) {
      w_.Nil();
      return;
    }
    w_.ArrayHeader(static_cast<std::uint32_t>(list->size()));
    for (const E& item : *list) Value(member, member.element, &item);
  }

  void List(const Member& member, const void* p) {
    switch (member.element) {
      case Kind::Record: {
        const RecordType& type = *member.record;
        const void* first = nullptr;
        std::size_t count = 0;
        // A false result stands for a null list, written as nil; a present list with no items is
        // written as an array of length 0.
        if (!type.hooks.listData(p, first, count)) {
          w_.Nil();
          return;
        }
        w_.ArrayHeader(static_cast<std::uint32_t>(count));
        const char* slot = static_cast<const char*>(first);
        // Kind::Record is passed outright, because member.kind is List here and would lead
        // straight back to this method.
        for (std::size_t i = 0; i < count; ++i, slot += kSlotSize) Value(member, Kind::Record, slot);
        return;
      }
      case Kind::Text: return ScalarList<std::optional<std::string>>(member, p);
      case Kind::Int32: return ScalarList<std::int32_t>(member, p);
      case Kind::OptionalInt32: return ScalarList<std::optional<std::int32_t>>(member, p);
      case Kind::UInt64: return ScalarList<std::uint64_t>(member, p);
      case Kind::OptionalUInt64: return ScalarList<std::optional<std::uint64_t>>(member, p);
      case Kind::Float: return ScalarList<float>(member, p);
      case Kind::OptionalFloat: return ScalarList<std::optional<float>>(member, p);
      case Kind::OptionalBool: return ScalarList<std::optional<bool>>(member, p);
      case Kind::Binary: return ScalarList<std::optional<std::vector<std::uint8_t>>>(member, p);
      case Kind::Bool:
      case Kind::List:
        return w_.Nil();
    }
  }

  WireWriter w_;
};

}  // namespace

// Here the record is the root itself, and a nil root empties the slot. Errors pass to the caller
// without a log entry, unlike in ReadDataField.
void ReadMessagePack(const RecordType& type, void* slot, std::span<const std::uint8_t> bytes,
                     const kiv::MessagePackBounds& bounds) {
  Decoder d(bytes, bounds);
  d.RecordSlot(type, slot);
}

void ReadDataField(const RecordType& type, void* slot, std::span<const std::uint8_t> reply,
                   const kiv::MessagePackBounds& bounds) {
  // The Decoder lives inside the try block, so it has let go of its arena before the handler runs.
  // If the root map has no "data" key, the slot keeps what it held.
  try {
    Decoder d(reply, bounds);
    WireReader& r = d.Reader();
    r.Enter();
    const std::uint32_t count = r.MapHeader();
    // 0xa4 is MessagePack's header for a 4-byte string. In a single literal the hex escape would
    // also take in the d and the a that follow, as both are hex digits.
    static constexpr char kData[] = {'\xa4', 'd', 'a', 't', 'a'};
    for (std::uint32_t i = 0; i < count; ++i) {
      // The fixed bytes match the shortest encoding of the key; Key catches the same text under a
      // longer string header.
      std::string_view key;
      if (r.TryBytes(std::string_view(kData, sizeof kData)) || (r.Key(key) && key == "data"))
        d.RecordSlot(type, slot);  // a later "data" wins, as for any repeated key
      else
        r.Skip();
    }
  } catch (const std::exception&) {
    plat::Debug::LogError("[MessagePack Error] Failed to deserialize type: " + std::string(type.name));
    kiv::MessagePackDataHelper::PrintFormattedJsonFromMsgPack(reply, bounds);
    throw;
  }
}

// `record` must not be null and must be the address that the layout's offsets count from.
std::vector<std::uint8_t> WriteMessagePack(const RecordType& type, const void* record) {
  Encoder e;
  e.Fields(type, record);
  // Bytes returns a reference, so without std::move the whole buffer would be copied.
  return std::move(e.Bytes());
}

}  // namespace nerolu::wire
