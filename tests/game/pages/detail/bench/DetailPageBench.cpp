// The tackle detail page on the local game server in this process, in the detail pages'
// test scene (DetailPageFixture, run outside a test), the page opened on a list of 120
// tackles with the player's holdings loaded, as the tackle list leaves them:
//
// BM_DetailArrowStepFrames: 100 arrow steps in one run; a frame of the page (the engine's
//   step with the scroll view moved, so that its listeners run) timed after the first step
//   and after the last. Counters: frame_after_first_us, frame_after_last_us, x_first (the
//   second over the first; the aim is at most 1.2), within_aim (1 or 0).
// BM_DetailInitialisation: one arrow step, the page's initialisation with its data at hand
//   (the tackle, its availabilities, the deck and the market information from the caches the
//   first load filled; requests_per_step counts what still went out, 0 expected), from the
//   press until the page is free again.
// BM_DetailDecodeFourReplies: the four replies the page's first load reads (the tackle, its
//   availabilities, the deck, the page-common information), as the server sent them,
//   decoded alone. The ratio line gives the initialisation over the decoding (aim: under 2).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "framework/page/facade/KivPage.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/pages/tackle/detail/UITackleDetail.h"
#include "game/pages/tackle/detail/UITackleDetailMainViewModel.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/PageCommonRecords.h"
#include "game/protocol/TackleRecords.h"
#include "platform/ui/list/ScrollRect.h"
#include "tests/game/pages/detail/page/DetailPageFixture.h"

namespace {

using namespace nerolu;

constexpr int kDetailBenchTackles = 120;
constexpr int kDetailBenchSteps = 100;
constexpr int kDetailBenchFrames = 400;
constexpr double kDetailBenchFrameAim = 1.2;

/// One reply body as the server sent it, and which record it decodes into.
struct DetailBenchReply {
  std::string operation;
  std::shared_ptr<const std::vector<std::uint8_t>> body;
};

/// The detail pages' test scene, set up once for the process.
class DetailBenchScene final : public nerolu::test::DetailPageFixture {
 public:
  DetailBenchScene() {
    ::setenv("KIV_SOURCE_DIR", NEROLU_SOURCE_DIR, 0);
    SetUp();
    OpenStart(true);
    std::vector<TackleId> ids;
    for (int i = 0; i < kDetailBenchTackles; ++i)
      ids.emplace_back(std::to_string(peer.server.AddTackle(peer.player.userId, i % 3 == 0 ? "RARE" : "COMMON")));
    LoadHoldings();
    auto parameter = std::make_shared<UITackleDetailPageParameter>();
    parameter->TackleId = ids.front();
    parameter->TackleIdList = ids;
    ChangeTo("tackle_detail_open", parameter, "TackleDetail");
    page = std::dynamic_pointer_cast<UITackleDetail>(kiv::KivPage::CurrentPageMainUI());
    if (!page) throw std::runtime_error("the tackle detail page did not open");
    scroll = page->tackleDetailScrollView.Get(*page);
    if (!scroll) throw std::runtime_error("the page has no scroll view");
    CaptureReplies();
  }
  ~DetailBenchScene() override { TearDown(); }
  void TestBody() override {}

  /// One arrow step to the right, until the page is free again.
  void Step() {
    page->OnClickRightArrowButton();
    if (!RunFramesUntil([this] { return !page->IsFlowRunning(); }))
      throw std::runtime_error("an arrow step did not end");
  }

  /// Microseconds per frame over kDetailBenchFrames frames, the scroll view moved in each.
  double FrameMicros() {
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kDetailBenchFrames; ++i) {
      scroll->set_verticalNormalizedPosition(i % 2 == 0 ? 0.25f : 0.75f);
      engine.StepFrame();
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() /
           kDetailBenchFrames;
  }

  [[nodiscard]] std::size_t Requests() const { return peer.server.Log().size(); }

  std::shared_ptr<UITackleDetail> page;
  std::shared_ptr<plat::ScrollRect> scroll;
  std::vector<DetailBenchReply> replies;

 private:
  /// Reads the page's four sources from the server again, then sends the same requests once
  /// more to keep the replies' bodies.
  void CaptureReplies() {
    const auto vm = page->ViewModelOfPage();
    const std::size_t from = Requests();
    auto tackle = vm->OnGetTackleDetailApiAsync(true, vm->TackleId, {});
    engine.RunUntilComplete(tackle);
    auto availabilities = vm->OnGetTackleMethodAvailabilitiesApiAsync(true, vm->TackleId, {});
    engine.RunUntilComplete(availabilities);
    deckService->ClearCache();
    auto deck = vm->OnGetDeckApiAsync({});
    engine.RunUntilComplete(deck);
    pageCommon->ClearPageCommonInfoCache();
    auto market = vm->OnGetMarketInfoApiAsync({});
    engine.RunUntilComplete(market);
    const auto log = peer.server.Log();
    if (log.size() - from != 4) throw std::runtime_error("the page's load did not make its four requests");
    httplib::Client client(peer.server.BaseUrl());
    for (std::size_t i = from; i < log.size(); ++i) {
      const auto& request = log[i];
      httplib::Headers headers;
      for (const auto& [name, value] : request.headers)
        if (name != "Host" && name != "Content-Length" && name != "Content-Type") headers.emplace(name, value);
      nlohmann::json body = {{"query", request.query}};
      if (request.variablesJson != "null") body["variables"] = nlohmann::json::parse(request.variablesJson);
      const auto res = client.Post(request.path, headers, body.dump(), "application/json");
      if (!res || res->status != 200) throw std::runtime_error("a replayed request failed");
      const std::string type = res->get_header_value("Content-Type");
      if (type.find("msgpack") == std::string::npos) throw std::runtime_error("the reply is not MessagePack: " + type);
      const auto operation = request.rootFields.empty() ? std::string() : request.rootFields.front();
      replies.push_back({operation, std::make_shared<const std::vector<std::uint8_t>>(res->body.begin(), res->body.end())});
    }
  }
};

std::unique_ptr<DetailBenchScene> g_detailBenchScene;

DetailBenchScene& Scene() {
  if (!g_detailBenchScene) g_detailBenchScene = std::make_unique<DetailBenchScene>();
  return *g_detailBenchScene;
}

template <class Record>
std::shared_ptr<Record> DecodeDetailReply(const std::shared_ptr<const std::vector<std::uint8_t>>& body) {
  const auto reply = kiv::GraphQLMessagePackResult::Decode(body);
  return Record::FromMessagePackDataField(*reply.ByteData(), kiv::MessagePackBounds{});
}

/// Decodes one reply into the record its operation names; false when nothing came of it.
bool DecodeDetailReplyOf(const DetailBenchReply& reply) {
  if (reply.operation == "tackles") return DecodeDetailReply<GetTackleInfoApiResult>(reply.body) != nullptr;
  if (reply.operation == "deck") return DecodeDetailReply<GetDeckInfoApiResult>(reply.body) != nullptr;
  return DecodeDetailReply<GetPageCommonInfoApiResult>(reply.body) != nullptr;
}

void BM_DetailArrowStepFrames(benchmark::State& state) {
  auto& scene = Scene();
  double first = 0;
  double last = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    scene.Step();
    first += scene.FrameMicros();
    for (int step = 2; step <= kDetailBenchSteps; ++step) scene.Step();
    last += scene.FrameMicros();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
  const auto n = static_cast<double>(state.iterations());
  if (n == 0 || first <= 0) return;
  state.counters["frame_after_first_us"] = first / n;
  state.counters["frame_after_last_us"] = last / n;
  state.counters["x_first"] = last / first;
  state.counters["within_aim"] = last / first <= kDetailBenchFrameAim ? 1 : 0;
}
BENCHMARK(BM_DetailArrowStepFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_DetailInitialisation(benchmark::State& state) {
  auto& scene = Scene();
  const std::size_t from = scene.Requests();
  for (auto _ : state) scene.Step();
  state.counters["requests_per_step"] =
      static_cast<double>(scene.Requests() - from) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_DetailInitialisation)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(false);

void BM_DetailDecodeFourReplies(benchmark::State& state) {
  auto& scene = Scene();
  for (auto _ : state) {
    for (const auto& reply : scene.replies) {
      const bool decoded = DecodeDetailReplyOf(reply);
      benchmark::DoNotOptimize(decoded);
    }
  }
}
BENCHMARK(BM_DetailDecodeFourReplies)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kiv::bench::RatioReporter reporter({{"BM_DetailInitialisation/repeats:5", "BM_DetailDecodeFourReplies/repeats:5",
                                       "initialisation / four replies decoded"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The scene goes before the engine's and the framework's statics do.
  g_detailBenchScene.reset();
  benchmark::Shutdown();
  return 0;
}
