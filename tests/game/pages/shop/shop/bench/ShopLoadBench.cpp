// The shop page's list load on the local game server in this process, in the shop page's
// test scene (ShopPageFixture, run outside a test), with 48 items: 40 sold for tokens (UT,
// GT and NT, some buy-and-open), 8 through the store stand-in, which prices them at once.
//
// BM_ShopDecodeReply: the list's reply, as the server sent it, decoded alone into its
//   record.
// BM_ShopLoadToFirstCard: the same reply decoded, handed to the shop domain, and the view
//   model's list load (UIShopMainViewModel::OnShopItemsApiAsync without force, so the
//   service answers from the domain just set): the store handlers handed over, the pending
//   receipts settled, the store started with the list, one card per item. Counters:
//   requests_per_load (what still went to the server, 0 expected), frames_per_load (the
//   engine's frames the load waited, for the store's answer) and cards.
// BM_ShopLoadAndRefill: the load above followed by the page's list refill (the list frame
//   given the new rows, as the page's reload does). The cards' pictures are fetched later
//   by the rows and are no part of the figure.
// The ratio lines give each load over the decoding (aim: within 2x).

#include <benchmark/benchmark.h>

#include <any>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "bench/support/RatioReporter.h"
#include "framework/data/graphql/GraphQLMessagePackResult.h"
#include "framework/data/messagepack/MessagePackBounds.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/pages/shop/shop/UIShop.h"
#include "game/pages/shop/shop/UIShopMainViewModel.h"
#include "game/protocol/ShopRecords.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "platform/engine/Time.h"
#include "tests/game/pages/shop/shop/ShopPageFixture.h"

namespace {

using namespace nerolu;

constexpr int kShopBenchItems = 48;

/// The shop page's test scene, set up once for the process, the shop open.
class ShopBenchScene final : public nerolu::test::ShopPageFixture {
 public:
  ShopBenchScene() {
    ::setenv("KIV_SOURCE_DIR", NEROLU_SOURCE_DIR, 0);
    SetUp();
    std::vector<kiv::test::PeerShopItem> items;
    const char* costs[] = {"UT", "GT", "NT"};
    const char* products[] = {"gem_100", "chest_1"};
    for (int i = 1; i <= kShopBenchItems; ++i) {
      kiv::test::PeerShopItem item;
      item.id = i;
      item.name = "Item " + std::to_string(i);
      item.costType = costs[i % 3];
      item.price = i % 7 == 0 ? "0" : std::to_string(i * 5) + ".5";
      item.buyAndOpen = i % 5 == 0;
      if (i % 6 == 0) {
        item.iap = true;
        item.iapProductId = products[i % 2];
      }
      items.push_back(std::move(item));
    }
    peer.server.SetShopItems(std::move(items));
    OpenStart(true);
    OpenShop();
    page = Page();
    vm = Vm();
    list = Frame();
    if (!page || !vm || !list) throw std::runtime_error("the shop page did not open");
    if (vm->ShopListViewModel.size() != static_cast<std::size_t>(kShopBenchItems))
      throw std::runtime_error("the shop did not show every item");
    CaptureReply();
  }
  ~ShopBenchScene() override {
    page.reset();
    vm.reset();
    list.reset();
    TearDown();
  }
  void TestBody() override {}

  /// The list load without force, from the domain just set.
  void Load() {
    if (!shop->IsShopItemEntityListCached()) throw std::runtime_error("the shop service lost its list");
    auto load = vm->OnShopItemsApiAsync(false, {});
    engine.RunUntilComplete(load);
    if (vm->ShopListViewModel.empty()) throw std::runtime_error("the load made no card");
  }

  /// The page's refill of its list frame with the cards just made.
  void Refill() {
    std::vector<std::any> data;
    data.reserve(vm->ShopListViewModel.size());
    for (const auto& row : vm->ShopListViewModel) data.emplace_back(row);
    list->ChangeDisplayType(CommonListType::Shop, std::move(data), nullptr, false);
  }

  [[nodiscard]] std::size_t Requests() const { return peer.server.Log().size(); }

  std::shared_ptr<UIShop> page;
  std::shared_ptr<UIShopMainViewModel> vm;
  std::shared_ptr<UICommonListFrame> list;
  std::shared_ptr<const std::vector<std::uint8_t>> reply;

 private:
  /// Loads the list once more with force, then sends that request again to keep its reply.
  void CaptureReply() {
    const std::size_t from = Requests();
    auto load = vm->OnShopItemsApiAsync(true, {});
    engine.RunUntilComplete(load);
    const auto log = peer.server.Log();
    const auto it = std::find_if(log.begin() + static_cast<std::ptrdiff_t>(from), log.end(), [](const auto& request) {
      return !request.rootFields.empty() && request.rootFields.front() == "shopItems";
    });
    if (it == log.end()) throw std::runtime_error("the forced load asked no shop list");
    httplib::Client client(peer.server.BaseUrl());
    httplib::Headers headers;
    for (const auto& [name, value] : it->headers)
      if (name != "Host" && name != "Content-Length" && name != "Content-Type") headers.emplace(name, value);
    nlohmann::json body = {{"query", it->query}};
    if (it->variablesJson != "null") body["variables"] = nlohmann::json::parse(it->variablesJson);
    const auto res = client.Post(it->path, headers, body.dump(), "application/json");
    if (!res || res->status != 200) throw std::runtime_error("the replayed request failed");
    if (res->get_header_value("Content-Type").find("msgpack") == std::string::npos)
      throw std::runtime_error("the reply is not MessagePack");
    reply = std::make_shared<const std::vector<std::uint8_t>>(res->body.begin(), res->body.end());
    // Checks the replay: it decodes into the whole list.
    const auto record = Decode();
    if (!record || !record->shopItems || record->shopItems->size() != static_cast<std::size_t>(kShopBenchItems))
      throw std::runtime_error("the replayed reply does not hold the list");
  }

 public:
  [[nodiscard]] std::shared_ptr<GetShopInfoApiResult> Decode() const {
    const auto decoded = kiv::GraphQLMessagePackResult::Decode(reply);
    return GetShopInfoApiResult::FromMessagePackDataField(*decoded.ByteData(), kiv::MessagePackBounds{});
  }
  /// Decodes the reply and hands it to the shop domain, as the list's server call does.
  void DecodeIntoDomain() {
    const auto record = Decode();
    if (!record) throw std::runtime_error("the reply did not decode");
    shop->Domain()->SetShopInfo(*record);
  }
};

std::unique_ptr<ShopBenchScene> g_shopBenchScene;

ShopBenchScene& Scene() {
  if (!g_shopBenchScene) g_shopBenchScene = std::make_unique<ShopBenchScene>();
  return *g_shopBenchScene;
}

void BM_ShopDecodeReply(benchmark::State& state) {
  auto& scene = Scene();
  for (auto _ : state) {
    auto record = scene.Decode();
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_ShopDecodeReply)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(false);

void BM_ShopLoadToFirstCard(benchmark::State& state) {
  auto& scene = Scene();
  const std::size_t from = scene.Requests();
  const std::int64_t firstFrame = plat::Time::frameCount();
  for (auto _ : state) {
    scene.DecodeIntoDomain();
    scene.Load();
    benchmark::DoNotOptimize(scene.vm->ShopListViewModel.front());
  }
  const auto n = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["frames_per_load"] = static_cast<double>(plat::Time::frameCount() - firstFrame) / n;
  state.counters["requests_per_load"] = static_cast<double>(scene.Requests() - from) / n;
  state.counters["cards"] = static_cast<double>(scene.vm->ShopListViewModel.size());
}
BENCHMARK(BM_ShopLoadToFirstCard)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(false);

void BM_ShopLoadAndRefill(benchmark::State& state) {
  auto& scene = Scene();
  const std::size_t from = scene.Requests();
  for (auto _ : state) {
    scene.DecodeIntoDomain();
    scene.Load();
    scene.Refill();
  }
  const auto n = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["requests_per_load"] = static_cast<double>(scene.Requests() - from) / n;
}
BENCHMARK(BM_ShopLoadAndRefill)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kiv::bench::RatioReporter reporter(
      {{"BM_ShopLoadToFirstCard/repeats:5", "BM_ShopDecodeReply/repeats:5", "load to the cards / reply decoded"},
       {"BM_ShopLoadAndRefill/repeats:5", "BM_ShopDecodeReply/repeats:5", "load and list refill / reply decoded"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The scene goes before the engine's and the framework's statics do.
  g_shopBenchScene.reset();
  benchmark::Shutdown();
  return 0;
}
