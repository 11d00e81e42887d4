// The tackle rows of the list pages over 500 cached tackles and a full deck: the page main
// view model's GetTacklesApiAsync (every read a cache hit, after one load from a loopback
// server that answers the page-common, tackle and deck reads) against a plain loop that
// builds the same rows of two cards from the same records, in one run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "platform/engine/Engine.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/MarketRecords.h"
#include "game/protocol/PageCommonRecords.h"
#include "game/protocol/TackleRecords.h"
#include "platform/engine/GameObject.h"

namespace {

using namespace nerolu;

constexpr int kTackles = 500;

/// A reply body: {"data": <record>} in MessagePack.
template <class Record>
std::string ReplyOf(const Record& record) {
  const auto bytes = record.ToMessagePack();
  // 0x81 opens a map of one entry and 0xa4 a string of four bytes. The literal is split because
  // "\xa4da" would be read as one longer hex escape, the 'd' and 'a' being hex digits. The length
  // 6 is the two marker bytes plus "data".
  return std::string("\x81\xa4" "data", 6) + std::string(bytes.begin(), bytes.end());
}

// Starts a loopback server with three ready replies, then loads once through the view model, so
// that the later reads find their data cached.
struct Loaded {
  Loaded() {
    GetTackleInfoApiResult tackleReply;
    tackleReply.tackles = std::vector<std::shared_ptr<Tackle>>{};
    for (int i = 0; i < kTackles; ++i) {
      auto t = std::make_shared<Tackle>();
      t->id = std::to_string(9007199254740993ULL + static_cast<std::uint64_t>(i));
      t->level = 1;
      t->rarity = "COMMON";
      // Indexes 7, 57 and so on up to 457 are on chain, 10 of 500. The plain loop skips them and
      // makes 245 rows from the other 490.
      t->status = i % 50 == 7 ? "ON_CHAIN" : "USABLE";
      t->createdAt = "2025-01-01T00:00:00.000Z";
      tackleReply.tackles->push_back(std::move(t));
    }
    GetDeckInfoApiResult deckReply;
    deckReply.deck = std::make_shared<Deck>();
    deckReply.deck->items = std::vector<std::shared_ptr<DeckItem>>{};
    for (int p = 1; p <= 16; ++p) {
      auto item = std::make_shared<DeckItem>();
      item->position = p;
      // Positions 1 to 16 take the tackles at 30, 60 and so on up to 480, so kTackles must stay
      // above 480. None of these is on chain, as their indexes are multiples of ten.
      item->tackle = (*tackleReply.tackles)[static_cast<std::size_t>(p) * 30];
      deckReply.deck->items->push_back(std::move(item));
    }
    GetPageCommonInfoApiResult pageReply;
    pageReply.marketInfo = std::make_shared<MarketInfo>();
    pageReply.marketInfo->tokenType = "NT";
    // The bodies are complete before the server thread starts and are only read afterwards, so the
    // handler needs no lock.
    tackleBody = ReplyOf(tackleReply);
    deckBody = ReplyOf(deckReply);
    pageBody = ReplyOf(pageReply);
    server.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
      // The reply is chosen by a word in the request, and "tackles" is tested first: a request
      // with both words gets the tackle reply. Anything with neither word gets the page-common
      // reply.
      const std::string& body = req.body.find("tackles") != std::string::npos ? tackleBody
                                : req.body.find("deck") != std::string::npos  ? deckBody
                                                                              : pageBody;
      res.set_content(body, kiv::GraphQLHttp::MessagePackContentType);
    });
    // Binding comes before the thread, so the port is known here; listening blocks and therefore
    // needs a thread of its own.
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
    // The view model takes its services from these fields, so they are set before its first call.
    viewModel.PageCommonInfoService = pageCommon;
    viewModel.DeckInfoService = deck;
    viewModel.TackleInfoService = tackles;
    auto first = viewModel.GetTacklesApiAsync(false, false, {});
    // The engine must run for this first load, which goes to the server. If it does not complete,
    // the error ends the set-up before anything is timed.
    if (!engine.RunUntil([&] { return first.IsCompleted(); })) throw std::runtime_error("the first load did not end");
    rows = first.Result().size();
  }
  ~Loaded() {
    // The facade is disposed of while the server still runs. stop() makes the listening call
    // return, and join() must follow, since destroying a thread that was not joined ends the
    // program.
    facade->Dispose();
    server.stop();
    thread.join();
  }

  // Declared before the server, so the bodies outlive the handler that reads them.
  std::string tackleBody, deckBody, pageBody;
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
  // Must stay above the services, which receive it in their initialisers.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<PageCommonInfoService> pageCommon = std::make_shared<PageCommonInfoService>(settings);
  std::shared_ptr<DeckInfoService> deck = std::make_shared<DeckInfoService>();
  std::shared_ptr<TackleInfoService> tackles = std::make_shared<TackleInfoService>(settings);
  UIProjectMainViewModelBase viewModel;
  std::size_t rows = 0;
};

Loaded& Data() {
  // Both benchmarks use this one object, so they see the same cached records and the server load
  // happens once.
  static Loaded loaded;
  return loaded;
}

void BM_GetTacklesApiAsync(benchmark::State& state) {
  auto& data = Data();
  for (auto _ : state) {
    auto task = data.viewModel.GetTacklesApiAsync(false, false, {});
    // The loop does not run the engine, so a task that is still open here could not make progress.
    // A cached call has to be complete when it returns.
    if (!task.IsCompleted()) state.SkipWithError("a cached call waited");
    benchmark::DoNotOptimize(task.Result().data());
  }
  state.counters["rows"] = static_cast<double>(data.rows);
}
BENCHMARK(BM_GetTacklesApiAsync);

void BM_PlainRows(benchmark::State& state) {
  auto& data = Data();
  // These references point into the services' cached lists, which Data() has filled; the loop only
  // reads them.
  const auto& records = *data.tackles->Domain()->TackleEntityList().List();
  const auto& items = *data.deck->Domain()->DeckItemEntityList().List();
  const auto tokenType = data.pageCommon->Domain()->MarketInfoEntity().Record()->tokenTypeValue();
  for (auto _ : state) {
    // A deck place without a tackle gets an empty entry, so that an index in this list still
    // equals the place in the deck.
    std::vector<std::optional<std::string>> deckIds;
    deckIds.reserve(items.size());
    for (const auto& item : items)
      deckIds.push_back(item.Record() && item.Record()->tackle ? item.Record()->tackle->id : std::nullopt);
    std::vector<std::shared_ptr<UICommonTackleListItemViewModel>> rows;
    rows.reserve(records.size() / 2 + 1);
    std::vector<UICommonTackleListItemViewModel::ListData> pair;
    for (const auto& entity : records) {
      const auto& tackle = entity.Record();
      if (!tackle || tackle->statusValue() == ETackleStatus::ON_CHAIN) continue;
      auto card = std::make_shared<UITackleDetailInfoViewModel>();
      card->SetTackle(*tackle);
      const auto at = std::find(deckIds.begin(), deckIds.end(), tackle->id);
      // The zone number counts from 1: an id found at index 1 gets zone 2. Cards outside the deck
      // keep the value they were made with.
      if (at != deckIds.end()) card->ZoneNum = static_cast<std::int32_t>(at - deckIds.begin()) + 1;
      card->SellLabelViewModel->TokenType = tokenType;
      pair.push_back({std::move(card)});
      // A moved-from vector has no guaranteed content, so it is reset to empty before the next
      // pair. The comma keeps both steps under the one if.
      if (pair.size() == 2) rows.push_back(std::make_shared<UICommonTackleListItemViewModel>(std::move(pair))), pair = {};
    }
    // Takes a last single card; with 490 cards there is none.
    if (!pair.empty()) rows.push_back(std::make_shared<UICommonTackleListItemViewModel>(std::move(pair)));
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_PlainRows);

}  // namespace

// Defines the program's main. The BENCHMARK lines register at start-up, so this one line also runs
// those of the other files linked with it, and a second one would clash.
BENCHMARK_MAIN();
