// Two GraphQL reply shapes ({"data": {...}, "errors": []}): a flat 1 MB list of small
// records ("Flat1MB": tackles of a few numbers and two short texts) and a 634 KB list of
// many records with texts ("Texts634KB": catalogue entries with names, descriptions,
// habitats and tags). Each is decoded four ways in one run: msgpack-cxx's plain unpack
// of the bytes (the baseline), the plain unpack with the conversion into records, the
// typed decoding of "data" into records (bounds check, slice, unpack, convert), and the
// whole reply path (the errors pass, then the typed decoding). Each reports the peak
// heap bytes in use during one decode above what was in use before it
// ("peak_heap_bytes"), counted by the program's interposed malloc, the process's peak
// resident size so far, and the reply size.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/resource.h>
#include <memory>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "framework/data/GraphQLMessagePackResult.h"
#include "framework/data/MessagePackDataHelper.h"

namespace {

// --- heap counting -----------------------------------------------------------------------------
// malloc and its kin are interposed (glibc), so msgpack-cxx's zones, which call malloc
// directly, are counted together with operator new.
std::atomic<std::int64_t> g_inUse{0};
std::atomic<std::int64_t> g_peak{0};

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
  if (p != nullptr) Count(static_cast<std::int64_t>(malloc_usable_size(p)));
  return p;
}
void* calloc(std::size_t count, std::size_t size) {
  void* p = __libc_calloc(count, size);
  if (p != nullptr) Count(static_cast<std::int64_t>(malloc_usable_size(p)));
  return p;
}
void* realloc(void* old, std::size_t size) {
  const std::int64_t before = old != nullptr ? static_cast<std::int64_t>(malloc_usable_size(old)) : 0;
  void* p = __libc_realloc(old, size);
  if (p != nullptr) Count(static_cast<std::int64_t>(malloc_usable_size(p)) - before);
  else if (size == 0) Count(-before);
  return p;
}
void free(void* p) {
  if (p != nullptr) Count(-static_cast<std::int64_t>(malloc_usable_size(p)));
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
  static const std::vector<std::uint8_t>& Reply();
};
// A reply of 634 KB (within a kilobyte) of many records with texts.
struct Texts634KB {
  using List = FishList;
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

template <class Shape, class F>
void Measure(benchmark::State& state, F&& decode) {
  const auto& bytes = Shape::Reply();
  std::int64_t peak = 0;
  for (auto _ : state) {
    const std::int64_t before = g_inUse.load();
    g_peak.store(before);
    decode(bytes);
    peak = std::max(peak, g_peak.load() - before);
  }
  state.counters["peak_heap_bytes"] = static_cast<double>(peak);
  state.counters["reply_bytes"] = static_cast<double>(bytes.size());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["process_max_rss_bytes"] = static_cast<double>(usage.ru_maxrss) * 1024.0;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

template <class Shape>
void BM_PlainUnpack(benchmark::State& state) {
  Measure<Shape>(state, [](const std::vector<std::uint8_t>& bytes) {
    msgpack::object_handle handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    benchmark::DoNotOptimize(handle.get().type);
  });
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
    const auto result = kiv::GraphQLMessagePackResult::Decode(bytes);
    auto list = kiv::MessagePackDataHelper::DeserializeFromDataField<typename Shape::List>(*result.ByteData());
    benchmark::DoNotOptimize(list.get());
  });
}
BENCHMARK_TEMPLATE(BM_WholeReply, Flat1MB)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_WholeReply, Texts634KB)->Unit(benchmark::kMillisecond);

}  // namespace
