// A GetTackleInfo reply of 500 tackles with their boxes and both parents (about 1.7 MB),
// decoded in one run: msgpack-cxx's plain unpack of the bytes (the baseline), the one-pass
// reader into the generated records, the whole reply path of the client (the check of the
// body and its errors, then the one-pass reader), and the JSON reader of the same data. Each reports the peak
// heap bytes in use during one decode above what was in use before it ("peak_heap_bytes",
// counted by the program's interposed malloc in one decode before the timed runs, so that
// the counting costs the timings nothing) and the input size. The MessagePack decodings also
// time the plain unpack of the same bytes in the same loop, alternating, and report their
// time over it ("x_plain_unpack").

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "framework/data/graphql/GraphQLMessagePackResult.h"
#include "framework/data/messagepack/MessagePackBounds.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/protocol/TackleRecords.h"

namespace {
std::atomic<bool> g_counting{false};  // on only while a peak is measured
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

using namespace nerolu;

std::shared_ptr<Tackle> MakeTackle(int i, bool withBox) {
  auto t = std::make_shared<Tackle>();
  const std::string n = std::to_string(i);
  t->atlasImageUrl = "https://assets.example.invalid/tackles/atlas/" + n + ".png";
  t->atlasType = "rod-" + std::to_string(i % 4);
  t->attributePointLimit = "120";
  t->broken = i % 9 == 0;
  t->brokenImageUrl = "https://assets.example.invalid/tackles/broken/" + n + ".png";
  t->createdAt = "2024-03-05T07:08:09Z";
  t->displayDurability = std::to_string(40 + i % 60);
  t->displayMaxDurability = "100";
  t->durabilityHearts = 2.5F + static_cast<float>(i % 3);
  t->id = std::to_string(1'000'000'000'000ULL + static_cast<unsigned>(i));
  t->imageUrl = "https://assets.example.invalid/tackles/card/" + n + ".png";
  t->initialLinePoint = "10.5";
  t->initialLurePoint = "11";
  t->initialReelPoint = "12.25";
  t->initialRodPoint = "13";
  t->level = i % 30;
  t->levelUpgradeWillEndAt = i % 2 ? std::optional<std::string>("2024-03-06T07:08:09Z") : std::nullopt;
  t->linePoint = "20.5";
  t->listPrice = "1500.00";
  t->lurePoint = "21";
  t->lureType = "SHRIMP";
  auto availability = std::make_shared<TackleMethodAvailability>();
  availability->available = false;
  auto condition = std::make_shared<MethodAvailabilityCondition>();
  condition->reason = "The tackle is on the deck";
  availability->conditions = std::vector{condition};
  availability->tackleMethod = "LIST_FOR_SALE";
  t->methodAvailabilities = std::vector{availability, availability};
  t->mine = true;
  t->mintingCount = i % 7;
  t->nftTokenId = "0x" + std::to_string(9'000'000 + i);
  t->notifications = std::vector<std::optional<std::string>>{"POINT_REMAINS"};
  t->rarity = "EPIC";
  t->reelPoint = "22";
  t->reelType = "HYBRID";
  t->remainingPoint = "3";
  t->rodPoint = "23";
  auto skill = std::make_shared<TackleSkill>();
  skill->effectType = "LURE_BOOST";
  skill->level = 2;
  skill->rangeType = "CROSS";
  skill->value = "1.25";
  t->skill = skill;
  t->status = "USABLE";
  t->upgradingLevel = i % 5 == 0;
  if (withBox) {
    auto box = std::make_shared<TackleBox>();
    box->createdAt = "2024-02-01T00:00:00Z";
    box->id = std::to_string(5'000'000 + i);
    box->imageUrl = "https://assets.example.invalid/boxes/" + n + ".png";
    box->mine = true;
    box->nftTokenId = "0x" + std::to_string(8'000'000 + i);
    box->parentTackleA = MakeTackle(i + 100000, false);
    box->parentTackleAMintingCount = 1;
    box->parentTackleB = MakeTackle(i + 200000, false);
    box->parentTackleBMintingCount = 2;
    box->rarity = "RARE";
    box->status = "USABLE";
    auto rate = std::make_shared<TackleRarityRate>();
    rate->rarity = "COMMON";
    rate->rate = "0.5";
    box->tackleRarityRates = std::vector{rate, rate, rate, rate, rate};
    t->tackleBox = box;
  }
  return t;
}

struct Inputs {
  std::vector<std::uint8_t> reply;
  std::string json;
};

const Inputs& Data() {
  static const Inputs inputs = [] {
    GetTackleInfoApiResult result;
    result.tackles.emplace();
    for (int i = 0; i < 500; ++i) result.tackles->push_back(MakeTackle(i, true));
    const std::vector<std::uint8_t> data = result.ToMessagePack();
    Inputs in;
    static constexpr std::uint8_t head[] = {0x81, 0xa4, 'd', 'a', 't', 'a'};  // {"data": ...}
    in.reply.resize(sizeof head + data.size());
    std::memcpy(in.reply.data(), head, sizeof head);
    std::memcpy(in.reply.data() + sizeof head, data.data(), data.size());
    in.json = result.SerializeJson(false);
    return in;
  }();
  return inputs;
}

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

void Report(benchmark::State& state, std::size_t inputBytes, std::int64_t peak) {
  state.counters["peak_heap_bytes"] = static_cast<double>(peak);
  state.counters["input_bytes"] = static_cast<double>(inputBytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * inputBytes));
}

template <class F>
void Measure(benchmark::State& state, std::size_t inputBytes, F&& decode) {
  const std::int64_t peak = PeakHeap(decode);
  for (auto _ : state) decode();
  Report(state, inputBytes, peak);
}

void PlainUnpack(const std::vector<std::uint8_t>& bytes) {
  msgpack::object_handle handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  benchmark::DoNotOptimize(handle.get().type);
}

// Times `decode` (manual time) and the plain unpack of the reply in the same loop, in turns,
// and reports the decode's time over the unpack's ("x_plain_unpack"): the machine's load
// falls on both alike.
template <class F>
void MeasureAgainstPlainUnpack(benchmark::State& state, F&& decode) {
  using Clock = std::chrono::steady_clock;
  const auto& bytes = Data().reply;
  const std::int64_t peak = PeakHeap(decode);
  Clock::duration plain{};
  Clock::duration typed{};
  bool typedFirst = false;
  for (auto _ : state) {
    Clock::duration one{};
    for (int turn = 0; turn < 2; ++turn) {
      const bool typedTurn = (turn == 0) == typedFirst;
      const auto start = Clock::now();
      if (typedTurn)
        decode();
      else
        PlainUnpack(bytes);
      const auto took = Clock::now() - start;
      if (typedTurn) {
        typed += took;
        one = took;
      } else {
        plain += took;
      }
    }
    typedFirst = !typedFirst;
    state.SetIterationTime(std::chrono::duration<double>(one).count());
  }
  Report(state, bytes.size(), peak);
  state.counters["x_plain_unpack"] = plain.count() > 0 ? static_cast<double>(typed.count()) / plain.count() : 0.0;
}

void BM_PlainUnpack(benchmark::State& state) {
  const auto& bytes = Data().reply;
  Measure(state, bytes.size(), [&] { PlainUnpack(bytes); });
}
BENCHMARK(BM_PlainUnpack)->Unit(benchmark::kMillisecond);

void BM_GeneratedRecords(benchmark::State& state) {
  const auto& bytes = Data().reply;
  MeasureAgainstPlainUnpack(state, [&] {
    auto result = GetTackleInfoApiResult::FromMessagePackDataField(bytes, kiv::MessagePackBounds{});
    benchmark::DoNotOptimize(result->tackles->data());
  });
}
BENCHMARK(BM_GeneratedRecords)->Unit(benchmark::kMillisecond)->UseManualTime();

// The client's whole reply path: the check of the body and its "errors" (one pass over the
// root map's entries), then the one-pass reader. The transport hands the body over shared
// (here a shared body that does not own the static bytes).
void BM_WholeReplyGeneratedRecords(benchmark::State& state) {
  const auto& bytes = Data().reply;
  const std::shared_ptr<const std::vector<std::uint8_t>> received(&bytes, [](const std::vector<std::uint8_t>*) {});
  MeasureAgainstPlainUnpack(state, [&] {
    const auto reply = kiv::GraphQLMessagePackResult::Decode(received);
    auto result = GetTackleInfoApiResult::FromMessagePackDataField(*reply.ByteData(), kiv::MessagePackBounds{});
    benchmark::DoNotOptimize(result->tackles->data());
  });
}
BENCHMARK(BM_WholeReplyGeneratedRecords)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_JsonRecords(benchmark::State& state) {
  const auto& json = Data().json;
  Measure(state, json.size(), [&] {
    auto result = GetTackleInfoApiResult::ReadJsonText(json);
    benchmark::DoNotOptimize(result->tackles->data());
  });
}
BENCHMARK(BM_JsonRecords)->Unit(benchmark::kMillisecond);

}  // namespace
