// The domain layer's hot paths against plain loops over the same records, in one run:
//  - a cached read's hit (LandInfoService after one load from a loopback server), which
//    must allocate nothing ("allocations" per hit, counted by the program's interposed malloc),
//    against reading a flag and copying the list handle;
//  - the patch by id (add or update) and the lookup by id over 5,000 cached tackles, the
//    match at the end, against a hand loop over a vector of the same records;
//  - a TackleEntityList built from a 500-tackle reply, against copying the record handles
//    into a reserved vector.

#include <benchmark/benchmark.h>

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/tackle/TackleInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {
std::atomic<std::int64_t> g_allocations{0};
}  // namespace

// Every heap allocation of the program is counted (operator new allocates through malloc).
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* malloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
}

namespace {

using namespace nerolu;

std::shared_ptr<Tackle> MakeTackle(std::uint64_t id) {
  auto t = std::make_shared<Tackle>();
  t->id = std::to_string(9007199254740993ULL + id);
  t->level = 1;
  t->rarity = "COMMON";
  return t;
}

std::vector<std::shared_ptr<Tackle>> MakeTackles(std::size_t n) {
  std::vector<std::shared_ptr<Tackle>> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.push_back(MakeTackle(i));
  return out;
}

// --- a cached hit ----------------------------------------------------------------------------

/// One client and a loopback server that answers every request with the same land list.
struct LoadedLands {
  LoadedLands() {
    GetLandInfoApiResult reply;
    reply.lands = std::vector<std::shared_ptr<Land>>{};
    for (int i = 0; i < 20; ++i) {
      auto land = std::make_shared<Land>();
      land->id = std::to_string(9007199254740993ULL + static_cast<std::uint64_t>(i));
      land->name = "Land";
      reply.lands->push_back(land);
    }
    const auto record = reply.ToMessagePack();
    body = std::string("\x81\xa4" "data", 6) + std::string(record.begin(), record.end());
    server.Post(".*", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, kiv::GraphQLHttp::MessagePackContentType);
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    object = plat::GameObject::Create("GraphQLRequestSender");
    http = object->AddComponent<kiv::GraphQLHttp>();
    sender = object->AddComponent<kiv::GraphQLRequestSender>();
    sender->SetGraphQLHttp(http);
    sender->SetEndPointUrl("http://127.0.0.1:" + std::to_string(port) + "/graphql");
    sender->SetDefaultAcceptHeader(kiv::GraphQLHttp::MessagePackContentType);
    facade = std::make_unique<kiv::KivGraphQL>(sender);
    auto load = lands.GetLandInfoAsync(false);
    if (!engine.RunUntil([&] { return load.IsCompleted(); }) || load.Result().Lands->size() != 20)
      throw std::runtime_error("the land list did not load");
  }
  ~LoadedLands() {
    facade->Dispose();
    server.stop();
    thread.join();
  }

  std::string body;
  httplib::Server server;
  int port = 0;
  std::thread thread;
  plat::Engine engine;
  std::shared_ptr<kiv::EventDispatcher> events = std::make_shared<kiv::EventDispatcher>();
  kiv::KivDataModel models{std::make_shared<kiv::DataModelContainer>()};
  kiv::KivDataApi dataApis{std::make_shared<kiv::DataApiExecutor>()};
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<kiv::GraphQLHttp> http;
  std::shared_ptr<kiv::GraphQLRequestSender> sender;
  std::unique_ptr<kiv::KivGraphQL> facade;
  LandInfoService lands;
};

LoadedLands& Loaded() {
  static LoadedLands loaded;  // one engine for the program
  return loaded;
}

void BM_CachedReadHit(benchmark::State& state) {
  LoadedLands& loaded = Loaded();
  const std::int64_t before = g_allocations.load();
  for (auto _ : state) {
    auto read = loaded.lands.GetLandInfoAsync(false);
    benchmark::DoNotOptimize(read.Result().Lands.get());
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CachedReadHit);

void BM_CachedReadPlainLoop(benchmark::State& state) {
  LoadedLands& loaded = Loaded();
  const auto list = loaded.lands.Domain()->LandEntityList();
  bool cached = true;
  benchmark::DoNotOptimize(cached);
  for (auto _ : state) {
    LandEntityList copy;
    if (cached) copy = list;
    benchmark::DoNotOptimize(copy.Lands.get());
  }
}
BENCHMARK(BM_CachedReadPlainLoop);

// --- patch and lookup by id over 5,000 tackles ----------------------------------------------

constexpr std::size_t kCached = 5000;

void BM_PatchById(benchmark::State& state) {
  TackleInfoDomain domain;
  GetTackleInfoApiResult reply;
  reply.tackles = MakeTackles(kCached);
  domain.SetTackleInfo(reply);
  const auto last = MakeTackle(kCached - 1);
  for (auto _ : state) benchmark::DoNotOptimize(domain.AddOrUpdateTackle(last).Tackle.get());
}
BENCHMARK(BM_PatchById);

void BM_PatchByIdPlainLoop(benchmark::State& state) {
  auto records = MakeTackles(kCached);
  const auto last = MakeTackle(kCached - 1);
  for (auto _ : state) {
    for (auto& r : records)
      if (r->id == last->id) {
        r = last;
        break;
      }
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(BM_PatchByIdPlainLoop);

void BM_LookupById(benchmark::State& state) {
  const TackleEntityList list(MakeTackles(kCached));
  const std::optional<std::string> id = MakeTackle(kCached - 1)->id;
  for (auto _ : state) benchmark::DoNotOptimize(FindById(list.Tackles, id).Tackle.get());
}
BENCHMARK(BM_LookupById);

void BM_LookupByIdPlainLoop(benchmark::State& state) {
  const auto records = MakeTackles(kCached);
  const std::optional<std::string> id = MakeTackle(kCached - 1)->id;
  for (auto _ : state) {
    const Tackle* found = nullptr;
    for (const auto& r : records)
      if (r->id == id) {
        found = r.get();
        break;
      }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_LookupByIdPlainLoop);

// --- a list built from a 500-tackle reply ----------------------------------------------------

void BM_ListFromReply(benchmark::State& state) {
  const std::optional<std::vector<std::shared_ptr<Tackle>>> reply = MakeTackles(500);
  for (auto _ : state) {
    const TackleEntityList list(reply);
    benchmark::DoNotOptimize(list.Tackles->data());
  }
}
BENCHMARK(BM_ListFromReply);

void BM_ListFromReplyPlainLoop(benchmark::State& state) {
  const std::optional<std::vector<std::shared_ptr<Tackle>>> reply = MakeTackles(500);
  for (auto _ : state) {
    auto copy = std::make_shared<std::vector<std::shared_ptr<Tackle>>>();
    copy->reserve(reply->size());
    for (const auto& r : *reply) copy->push_back(r);
    benchmark::DoNotOptimize(copy->data());
  }
}
BENCHMARK(BM_ListFromReplyPlainLoop);

}  // namespace
