// Two GraphQL reply shapes ({"data": {...}, "errors": []}): a flat 1 MB list of small
// records ("Flat1MB": tackles of a few numbers and two short texts) and a 634 KB list of
// many records with texts ("Texts634KB": catalogue entries with names, descriptions,
// habitats and tags). Each is decoded in one run: msgpack-cxx's plain unpack of the bytes
// (the baseline), the plain unpack with msgpack-cxx's conversion into records, the typed
// decoding of "data" through msgpack-cxx (bounds check, slice, unpack, convert), the whole
// reply path through msgpack-cxx (the check of the body and its errors, then that typed
// decoding), and the protocol's own form: records described by layouts, decoded in one pass
// straight from the bytes (game/protocol/RecordLayout.h), alone and as the whole reply path
// (the body handed over shared, as the transport hands it over). Each reports the
// peak heap bytes in use during one decode above what was in use before it
// ("peak_heap_bytes", counted by the program's interposed malloc in one decode before the
// timed runs, so that the counting costs the timings nothing), the process's peak resident
// size so far and the reply size. The layout decodings also time the plain unpack of the
// same bytes in the same loop, alternating, and report their time over it
// ("x_plain_unpack").

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/resource.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "framework/data/graphql/GraphQLMessagePackResult.h"
#include "framework/data/messagepack/MessagePackBounds.h"
#include "framework/data/messagepack/MessagePackDataHelper.h"
#include "game/protocol/RecordLayout.h"

namespace {

// --- heap counting -----------------------------------------------------------------------------
// malloc and its kin are interposed (glibc), so msgpack-cxx's zones, which call malloc
// directly, are counted together with operator new. Counting is on only while a peak is
// measured.
std::atomic<bool> g_counting{false};
std::atomic<std::int64_t> g_inUse{0};
std::atomic<std::int64_t> g_peak{0};

bool Counting() noexcept { return g_counting.load(std::memory_order_relaxed); }

void Count(std::int64_t delta) {
  const std::int64_t now = g_inUse.fetch_add(delta, std::memory_order_relaxed) + delta;
  std::int64_t peak = g_peak.load(std::memory_order_relaxed);
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
  void* p = __libc_malloc(size);
  if (p != nullptr && Counting()) Count(static_cast<std::int64_t>(malloc_usable_size(p)));
  return p;
}
void* calloc(std::size_t count, std::size_t size) {
  void* p = __libc_calloc(count, size);
  if (p != nullptr && Counting()) Count(static_cast<std::int64_t>(malloc_usable_size(p)));
  return p;
}
void* realloc(void* old, std::size_t size) {
  if (!Counting()) return __libc_realloc(old, size);
  const std::int64_t before = old != nullptr ? static_cast<std::int64_t>(malloc_usable_size(old)) : 0;
  void* p = __libc_realloc(old, size);
  if (p != nullptr) Count(static_cast<std::int64_t>(malloc_usable_size(p)) - before);
  else if (size == 0) Count(-before);
  return p;
}
void free(void* p) {
  if (p != nullptr && Counting()) Count(-static_cast<std::int64_t>(malloc_usable_size(p)));
  __libc_free(p);
}
}

namespace {

struct Tackle {
  std::string tackleId;
  std::string name;
  std::int32_t rarity = 0;
  std::int64_t durability = 0;
  double lineBreakRate = 0;
  bool isEquipped = false;
  std::vector<std::int32_t> skills;
  MSGPACK_DEFINE_MAP(tackleId, name, rarity, durability, lineBreakRate, isEquipped, skills)
};

struct TackleList {
  std::vector<Tackle> tackles;
  MSGPACK_DEFINE_MAP(tackles)
};

struct FishEntry {
  std::string fishId;
  std::string name;
  std::string description;
  std::string habitat;
  std::int32_t rarity = 0;
  std::int32_t minSize = 0;
  std::int32_t maxSize = 0;
  std::vector<std::string> tags;
  MSGPACK_DEFINE_MAP(fishId, name, description, habitat, rarity, minSize, maxSize, tags)
};

struct FishList {
  std::vector<FishEntry> fishes;
  MSGPACK_DEFINE_MAP(fishes)
};

// The same shapes in the protocol's own form: members of the layout kinds, described once
// (as the generator describes the protocol's records; std::optional members make the
// records non-standard-layout, their offsets are fixed all the same).
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
namespace wire = nerolu::wire;
using wire::Kind;

struct TypedTackle {
  std::optional<std::string> tackleId;
  std::optional<std::string> name;
  std::int32_t rarity = 0;
  std::uint64_t durability = 0;
  float lineBreakRate = 0;
  bool isEquipped = false;
  std::optional<std::vector<std::int32_t>> skills;
};
struct TypedTackleList {
  std::optional<std::vector<std::shared_ptr<TypedTackle>>> tackles;
};
struct TypedFishEntry {
  std::optional<std::string> fishId;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::optional<std::string> habitat;
  std::int32_t rarity = 0;
  std::int32_t minSize = 0;
  std::int32_t maxSize = 0;
  std::optional<std::vector<std::optional<std::string>>> tags;
};
struct TypedFishList {
  std::optional<std::vector<std::shared_ptr<TypedFishEntry>>> fishes;
};

extern const wire::RecordType kTypedTackle;
extern const wire::RecordType kTypedFishEntry;

constexpr wire::Member kTackleMembers[] = {
    {"tackleId", {"\xa8" "tackleId", 9}, offsetof(TypedTackle, tackleId), Kind::Text, Kind::Text, nullptr},
    {"name", {"\xa4" "name", 5}, offsetof(TypedTackle, name), Kind::Text, Kind::Text, nullptr},
    {"rarity", {"\xa6" "rarity", 7}, offsetof(TypedTackle, rarity), Kind::Int32, Kind::Text, nullptr},
    {"durability", {"\xaa" "durability", 11}, offsetof(TypedTackle, durability), Kind::UInt64, Kind::Text, nullptr},
    {"lineBreakRate", {"\xad" "lineBreakRate", 14}, offsetof(TypedTackle, lineBreakRate), Kind::Float, Kind::Text, nullptr},
    {"isEquipped", {"\xaa" "isEquipped", 11}, offsetof(TypedTackle, isEquipped), Kind::Bool, Kind::Text, nullptr},
    {"skills", {"\xa6" "skills", 7}, offsetof(TypedTackle, skills), Kind::List, Kind::Int32, nullptr},
};
constexpr std::uint16_t kTackleByKey[] = {1, 2, 6, 0, 3, 5, 4};
constexpr wire::Member kTackleListMembers[] = {
    {"tackles", {"\xa7" "tackles", 8}, offsetof(TypedTackleList, tackles), Kind::List, Kind::Record, &kTypedTackle},
};
constexpr wire::Member kFishMembers[] = {
    {"fishId", {"\xa6" "fishId", 7}, offsetof(TypedFishEntry, fishId), Kind::Text, Kind::Text, nullptr},
    {"name", {"\xa4" "name", 5}, offsetof(TypedFishEntry, name), Kind::Text, Kind::Text, nullptr},
    {"description", {"\xab" "description", 12}, offsetof(TypedFishEntry, description), Kind::Text, Kind::Text, nullptr},
    {"habitat", {"\xa7" "habitat", 8}, offsetof(TypedFishEntry, habitat), Kind::Text, Kind::Text, nullptr},
    {"rarity", {"\xa6" "rarity", 7}, offsetof(TypedFishEntry, rarity), Kind::Int32, Kind::Text, nullptr},
    {"minSize", {"\xa7" "minSize", 8}, offsetof(TypedFishEntry, minSize), Kind::Int32, Kind::Text, nullptr},
    {"maxSize", {"\xa7" "maxSize", 8}, offsetof(TypedFishEntry, maxSize), Kind::Int32, Kind::Text, nullptr},
    {"tags", {"\xa4" "tags", 5}, offsetof(TypedFishEntry, tags), Kind::List, Kind::Text, nullptr},
};
constexpr std::uint16_t kFishByKey[] = {1, 7, 0, 4, 3, 6, 5, 2};
constexpr wire::Member kFishListMembers[] = {
    {"fishes", {"\xa6" "fishes", 7}, offsetof(TypedFishList, fishes), Kind::List, Kind::Record, &kTypedFishEntry},
};
constexpr std::uint16_t kOneByKey[] = {0};

constinit const wire::RecordType kTypedTackle{"TypedTackle", kTackleMembers, kTackleByKey, false,
                                              wire::HooksOf<TypedTackle>::value};
constinit const wire::RecordType kTypedTackleList{"TypedTackleList", kTackleListMembers, kOneByKey, false,
                                                  wire::HooksOf<TypedTackleList>::value};
constinit const wire::RecordType kTypedFishEntry{"TypedFishEntry", kFishMembers, kFishByKey, false,
                                                 wire::HooksOf<TypedFishEntry>::value};
constinit const wire::RecordType kTypedFishList{"TypedFishList", kFishListMembers, kOneByKey, false,
                                                wire::HooksOf<TypedFishList>::value};

template <class List>
std::vector<std::uint8_t> PackReply(const List& list) {
  msgpack::sbuffer buffer;
  msgpack::packer<msgpack::sbuffer> pk(buffer);
  pk.pack_map(2);
  pk.pack(std::string("data"));
  pk.pack(list);
  pk.pack(std::string("errors"));
  pk.pack_array(0);
  return std::vector<std::uint8_t>(buffer.data(), buffer.data() + buffer.size());
}

// A flat reply of about 1 MB.
struct Flat1MB {
  using List = TackleList;
  using Typed = TypedTackleList;
  static constexpr const wire::RecordType* kLayout = &kTypedTackleList;
  static const std::vector<std::uint8_t>& Reply();
};
// A reply of 634 KB (within a kilobyte) of many records with texts.
struct Texts634KB {
  using List = FishList;
  using Typed = TypedFishList;
  static constexpr const wire::RecordType* kLayout = &kTypedFishList;
  static const std::vector<std::uint8_t>& Reply();
};

const std::vector<std::uint8_t>& Texts634KB::Reply() {
  static const std::vector<std::uint8_t> bytes = [] {
    constexpr std::size_t target = 634 * 1024;
    const char* const habitats[] = {"Coastal reef, shallow warm water", "Open ocean, below the thermocline",
                                    "River mouth, brackish and muddy", "Deep trench, cold and dark"};
    FishList list;
    for (int i = 0;; ++i) {
      FishEntry f;
      f.fishId = "fish_" + std::to_string(100000 + i);
      f.name = "Spotted deep-water fish " + std::to_string(i);
      f.description = "A fish found around the season's fishing grounds; it bites at dawn and fights hard "
                      "when hooked. Entry number " + std::to_string(i) + ".";
      f.habitat = habitats[i % 4];
      f.rarity = i % 6;
      f.minSize = 10 + i % 40;
      f.maxSize = 60 + i % 90;
      f.tags = {"tag_" + std::to_string(i % 17), "season_" + std::to_string(i % 4)};
      list.fishes.push_back(std::move(f));
      if (list.fishes.size() % 64 == 0 && PackReply(list).size() >= target) break;
    }
    while (PackReply(list).size() > target + 1024) list.fishes.pop_back();
    return PackReply(list);
  }();
  return bytes;
}

const std::vector<std::uint8_t>& Flat1MB::Reply() {
  static const std::vector<std::uint8_t> bytes = [] {
    TackleList list;
    for (int i = 0; list.tackles.size() < 8000; ++i) {
      Tackle t;
      t.tackleId = std::to_string(1'000'000'000'000ull + static_cast<unsigned>(i));
      t.name = "Tackle of the deep sea number " + std::to_string(i);
      t.rarity = i % 5;
      t.durability = 1000 + i;
      t.lineBreakRate = 0.125 * (i % 8);
      t.isEquipped = i % 3 == 0;
      t.skills = {i % 7, i % 11, i % 13};
      list.tackles.push_back(std::move(t));
    }
    return PackReply(list);
  }();
  return bytes;
}

// The peak heap bytes of one decode above what was in use before it.
template <class F>
std::int64_t PeakHeap(F&& decode) {
  g_counting.store(true);
  const std::int64_t before = g_inUse.load();
  g_peak.store(before);
  decode();
  const std::int64_t peak = g_peak.load() - before;
  g_counting.store(false);
  return peak;
}

void Report(benchmark::State& state, const std::vector<std::uint8_t>& bytes, std::int64_t peak) {
  state.counters["peak_heap_bytes"] = static_cast<double>(peak);
  state.counters["reply_bytes"] = static_cast<double>(bytes.size());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["process_max_rss_bytes"] = static_cast<double>(usage.ru_maxrss) * 1024.0;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

template <class Shape, class F>
void Measure(benchmark::State& state, F&& decode) {
  const auto& bytes = Shape::Reply();
  const std::int64_t peak = PeakHeap([&] { decode(bytes); });
  for (auto _ : state) decode(bytes);
  Report(state, bytes, peak);
}

// The reply as the transport hands it to the decoding: a shared body (here one that does not
// own the static bytes).
std::shared_ptr<const std::vector<std::uint8_t>> Received(const std::vector<std::uint8_t>& bytes) {
  return std::shared_ptr<const std::vector<std::uint8_t>>(&bytes, [](const std::vector<std::uint8_t>*) {});
}

void PlainUnpack(const std::vector<std::uint8_t>& bytes) {
  msgpack::object_handle handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  benchmark::DoNotOptimize(handle.get().type);
}

// Times `decode` (manual time) and the plain unpack of the same bytes in the same loop, in
// turns, and reports the decode's time over the unpack's ("x_plain_unpack"): the machine's
// load falls on both alike.
template <class Shape, class F>
void MeasureAgainstPlainUnpack(benchmark::State& state, F&& decode) {
  using Clock = std::chrono::steady_clock;
  const auto& bytes = Shape::Reply();
  const std::int64_t peak = PeakHeap([&] { decode(bytes); });
  Clock::duration plain{};
  Clock::duration typed{};
  bool typedFirst = false;
  for (auto _ : state) {
    Clock::duration one{};
    for (int turn = 0; turn < 2; ++turn) {
      const auto start = Clock::now();
      if ((turn == 0) == typedFirst)
        decode(bytes);
      else
        PlainUnpack(bytes);
      const auto took = Clock::now() - start;
      if ((turn == 0) == typedFirst) {
        typed += took;
        one = took;
      } else {
        plain += took;
      }
    }
    typedFirst = !typedFirst;
    state.SetIterationTime(std::chrono::duration<double>(one).count());
  }
  Report(state, bytes, peak);
  state.counters["x_plain_unpack"] = plain.count() > 0 ? static_cast<double>(typed.count()) / plain.count() : 0.0;
}

template <class Shape>
void BM_PlainUnpack(benchmark::State& state) {
  Measure<Shape>(state, &PlainUnpack);
}
BENCHMARK_TEMPLATE(BM_PlainUnpack, Flat1MB)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PlainUnpack, Texts634KB)->Unit(benchmark::kMillisecond);

template <class Shape>
void BM_PlainUnpackAndConvert(benchmark::State& state) {
  Measure<Shape>(state, [](const std::vector<std::uint8_t>& bytes) {
    msgpack::object_handle handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    typename Shape::List list;
    handle.get().via.map.ptr[0].val.convert(list);
    benchmark::DoNotOptimize(&list);
  });
}
BENCHMARK_TEMPLATE(BM_PlainUnpackAndConvert, Flat1MB)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PlainUnpackAndConvert, Texts634KB)->Unit(benchmark::kMillisecond);

template <class Shape>
void BM_DeserializeFromDataField(benchmark::State& state) {
  Measure<Shape>(state, [](const std::vector<std::uint8_t>& bytes) {
    auto list = kiv::MessagePackDataHelper::DeserializeFromDataField<typename Shape::List>(bytes);
    benchmark::DoNotOptimize(list.get());
  });
}
BENCHMARK_TEMPLATE(BM_DeserializeFromDataField, Flat1MB)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_DeserializeFromDataField, Texts634KB)->Unit(benchmark::kMillisecond);

template <class Shape>
void BM_WholeReply(benchmark::State& state) {
  Measure<Shape>(state, [](const std::vector<std::uint8_t>& bytes) {
    const auto result = kiv::GraphQLMessagePackResult::Decode(Received(bytes));
    auto list = kiv::MessagePackDataHelper::DeserializeFromDataField<typename Shape::List>(*result.ByteData());
    benchmark::DoNotOptimize(list.get());
  });
}
BENCHMARK_TEMPLATE(BM_WholeReply, Flat1MB)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_WholeReply, Texts634KB)->Unit(benchmark::kMillisecond);

// "data" decoded in one pass into the layout-described records.
template <class Shape>
void BM_LayoutRecords(benchmark::State& state) {
  MeasureAgainstPlainUnpack<Shape>(state, [](const std::vector<std::uint8_t>& bytes) {
    std::shared_ptr<typename Shape::Typed> list;
    wire::ReadDataField(*Shape::kLayout, &list, bytes, kiv::MessagePackBounds{});
    benchmark::DoNotOptimize(list.get());
  });
}
BENCHMARK_TEMPLATE(BM_LayoutRecords, Flat1MB)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_TEMPLATE(BM_LayoutRecords, Texts634KB)->Unit(benchmark::kMillisecond)->UseManualTime();

// The whole reply path of the client: the check of the body and its "errors" (one pass over
// the root map's entries), then "data" in one pass into the layout-described records.
template <class Shape>
void BM_WholeReplyLayoutRecords(benchmark::State& state) {
  MeasureAgainstPlainUnpack<Shape>(state, [](const std::vector<std::uint8_t>& bytes) {
    const auto result = kiv::GraphQLMessagePackResult::Decode(Received(bytes));
    std::shared_ptr<typename Shape::Typed> list;
    wire::ReadDataField(*Shape::kLayout, &list, *result.ByteData(), kiv::MessagePackBounds{});
    benchmark::DoNotOptimize(list.get());
  });
}
BENCHMARK_TEMPLATE(BM_WholeReplyLayoutRecords, Flat1MB)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_TEMPLATE(BM_WholeReplyLayoutRecords, Texts634KB)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
