// The spending tab's load in wall time, against decoding the same replies alone, in one
// run. The player on the local game server (in this process, on loopback) holds 1,000
// moves between spending and the chain and 500 spending NFTs (tackles, boxes and items).
// Each iteration runs the spending view model's whole load (the UT rate, the balances,
// the history, the NFTs and the address check, each a request of the client's GraphQL
// stack with MessagePack replies) on the fixed frame clock until it ends: the load's
// figure. The replies of those requests, fetched once by a plain HTTP client, are then
// decoded alone (the reply's check, then the generated records): the decoding's figure.
// Counters (per iteration):
//   load_ms           wall milliseconds of the load
//   decode_ms         wall milliseconds of decoding the same replies alone
//   round_trips_ms    wall milliseconds of the same requests' round trips alone (the
//                     server's side and loopback, without the client's decoding)
//   load_frames       frames stepped during the load
//   history_rows      history rows the load built; nfts: NFT rows it built
//   x_decode_alone    load_ms / decode_ms; the aim is at most 2 (within_aim: 1 or 0)

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/settings/EvmChainSettings.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLMessagePackResult.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/messagepack/MessagePackBounds.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/spending/UIWalletV2SpendingTopViewModel.h"
#include "game/protocol/AllRecords.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFTViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/settings/LocalUserWalletSettings.h"
#include "platform/async/Task.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/support/FrameworkTestSettings.h"

namespace {

using namespace nerolu;

constexpr int kSpendingLoadHistoryRows = 1000;
constexpr int kSpendingLoadTackles = 300;
constexpr int kSpendingLoadBoxes = 100;
constexpr int kSpendingLoadItems = 100;
constexpr double kSpendingLoadAim = 2.0;

constexpr const char* kSpendingLoadSettings = R"({
  "supportTokenList": [
    {"tokenName": "Util Token", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
    {"tokenName": "Game Token", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
    {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4, "isNative": true}
  ],
  "supportNftList": [
    {"tokenName": "Tackle", "tokenType": "TACKLE", "contractKind": "TACKLE"},
    {"tokenName": "Tackle Box", "tokenType": "TACKLE_BOX", "contractKind": "TACKLE_BOX"},
    {"tokenName": "Item", "tokenType": "ITEM", "contractKind": "ITEM"}
  ]
})";

double SpendingLoadMs(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

/// The local game server with the seeded player, the client's GraphQL stack as that
/// player, the wallet facade over it and the page scope the spending view model is made in.
class SpendingLoadRig {
 public:
  SpendingLoadRig() {
    player_ = server_.CreatePlayer("angler@example.com");
    server_.SetBalance(player_.userId, {.gt = "3", .nt = "0.25", .ut = "12.5"});
    for (int i = 0; i < kSpendingLoadTackles; ++i) server_.AddTackle(player_.userId, i % 3 == 0 ? "EPIC" : "COMMON");
    for (int i = 0; i < kSpendingLoadBoxes; ++i) server_.AddTackleBox(player_.userId, "RARE");
    for (int i = 0; i < kSpendingLoadItems; ++i) server_.AddItem(player_.userId, "2001");
    server_.EditState([&](kiv::test::gameserver::ModelState& s) {
      auto& transfers = s.players.at(player_.userId).social.transfers;
      for (int i = 0; i < kSpendingLoadHistoryRows; ++i) {
        const bool nft = i % 4 == 3;
        transfers.push_back(kiv::test::gameserver::TransferRecord{
            nft ? "TACKLE" : (i % 2 == 0 ? "UT" : "GT"), i % 3 == 0 ? "CHAIN_TO_SPENDING" : "SPENDING_TO_CHAIN",
            i % 5 == 0 ? "TRANSACTING" : "DONE", nft ? std::nullopt : std::optional<std::string>(std::to_string(i) + ".25"),
            nft ? std::optional<std::string>(std::to_string(7000 + i)) : std::nullopt,
            "0x" + std::string(64, static_cast<char>('a' + i % 6)), 1000 + static_cast<std::int64_t>(i),
            nft ? std::optional<std::string>("https://assets.nerolu.invalid/tackles/" + std::to_string(7000 + i) + ".png")
                : std::nullopt});
      }
    });

    senderObject_ = plat::GameObject::Create("GraphQLRequestSender");
    http_ = senderObject_->AddComponent<kiv::GraphQLHttp>();
    sender_ = senderObject_->AddComponent<kiv::GraphQLRequestSender>();
    sender_->SetGraphQLHttp(http_);
    sender_->SetEndPointUrl(server_.Url());
    sender_->SetDefaultAcceptHeader(kiv::GraphQLHttp::MessagePackContentType);
    sender_->AddDefaultHeaderValue("X-App-Access-Token", player_.accessToken, true);
    sender_->SetRetryPolicy(10, 0, 0);
    sender_->OnCheckProjectErrorFunc = [](const auto&, bool, const auto&) {
      return kiv::GraphQLRequestSenderCheckProjectErrorType::Cancel;
    };
    graphQL_ = std::make_unique<kiv::KivGraphQL>(sender_);

    kiv::Kiv::SetOnline(true);
    chainObject_ = plat::GameObject::Create("Chain");
    chain_ = chainObject_->AddComponent<kiv::EvmChainController>();
    auto chainSettings = std::make_shared<kiv::EvmChainSettings>();
    chainSettings->chainName = "local";
    chainSettings->chainDisplayName = "Local";
    chainSettings->chainId = "1337";
    chain_->CurrentChainSettings = chainSettings;
    projectObject_ = plat::GameObject::Create("EvmProjectChainController");
    projectChain_ = projectObject_->AddComponent<EvmProjectChainController>();
    repository_ = std::make_shared<LocalUserWalletRepository>(chain_, projectChain_);
    repository_->InitCommon(std::make_shared<const WalletSettings>(WalletSettings::FromJson(kSpendingLoadSettings)));
    walletObject_ = plat::GameObject::Create("Wallet");
    controller_ = walletObject_->AddComponent<LocalUserWalletController>();
    cache_ = walletObject_->AddComponent<LocalUserWalletCacheController>();
    controller_->Inject(repository_, nullptr);
    wallet_ = std::make_unique<LocalUserWalletUtil>(controller_, cache_);
    scope_ = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
        "SpendingLoadScope", nullptr, [this](plat::di::ContainerBuilder& builder) {
          builder.RegisterInstance(controller_);
          builder.Register<UICommonListFrameViewModel>();
          builder.Register<UIWalletV2TopMainViewModel>(
              [](plat::di::IObjectResolver& r) { return UIWalletV2TopMainViewModel::Create(r); });
        });
    engine_.StepFrames(2);
  }
  ~SpendingLoadRig() {
    scope_.reset();
    wallet_.reset();
    for (auto* object : {walletObject_.get(), projectObject_.get(), chainObject_.get()}) plat::Object::DestroyImmediate(object);
    if (graphQL_) graphQL_->Dispose();
    kiv::DataUiHook::Reset();
    engine_.StepFrames(2);
    kiv::Kiv::SetOnline(false);
  }
  SpendingLoadRig(const SpendingLoadRig&) = delete;
  SpendingLoadRig& operator=(const SpendingLoadRig&) = delete;

  /// One whole load of a new view model; its frames.
  struct Loaded {
    std::shared_ptr<UIWalletV2SpendingTopViewModel> model;
    int frames = 0;
  };
  Loaded Load() {
    Loaded out{UIWalletV2SpendingTopViewModel::Create(*scope_->container()), 0};
    plat::Task<> load = out.model->LoadAsync({});
    engine_.RunUntil(
        [&] {
          ++out.frames;
          return load.IsCompleted();
        },
        100000);
    load.Result();
    return out;
  }

  [[nodiscard]] const kiv::test::LocalGameServer& Server() const { return server_; }

 private:
  test_support::TemporaryFolder folder_;
  plat::Engine engine_{test_support::PersistentDataIn(folder_)};
  kiv::test::LocalGameServer server_{std::make_shared<kiv::test::ManualClock>()};
  kiv::test::PeerPlayer player_;
  std::shared_ptr<kiv::DataModelContainer> models_ = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel modelFacade_{models_};
  std::shared_ptr<kiv::DataApiExecutor> executor_ = std::make_shared<kiv::DataApiExecutor>();
  kiv::KivDataApi dataApi_{executor_};
  test_support::ScopedEncryptKey key_{"SpendingLoadKey32LettersDigits01"};
  std::shared_ptr<plat::GameObject> senderObject_;
  std::shared_ptr<kiv::GraphQLHttp> http_;
  std::shared_ptr<kiv::GraphQLRequestSender> sender_;
  std::unique_ptr<kiv::KivGraphQL> graphQL_;
  std::shared_ptr<plat::GameObject> chainObject_, projectObject_, walletObject_;
  std::shared_ptr<kiv::EvmChainController> chain_;
  std::shared_ptr<EvmProjectChainController> projectChain_;
  std::shared_ptr<LocalUserWalletRepository> repository_;
  std::shared_ptr<LocalUserWalletController> controller_;
  std::shared_ptr<LocalUserWalletCacheController> cache_;
  std::unique_ptr<LocalUserWalletUtil> wallet_;
  std::shared_ptr<plat::di::LifetimeScope> scope_;
};

/// A request of the load as the server logged it, ready to be sent again.
struct SpendingLoadRequest {
  std::string path;
  httplib::Headers headers;
  std::string body;
  std::string rootField;
};

std::vector<SpendingLoadRequest> SpendingLoadRequestsOf(const std::vector<kiv::test::LoggedRequest>& log) {
  std::vector<SpendingLoadRequest> out;
  for (const auto& r : log) {
    SpendingLoadRequest request;
    request.path = r.path;
    for (const auto& [name, value] : r.headers)
      if (name != "Host" && name != "Content-Length" && name != "Content-Type") request.headers.emplace(name, value);
    nlohmann::json body = {{"query", r.query}};
    if (r.variablesJson != "null") body["variables"] = nlohmann::json::parse(r.variablesJson);
    request.body = body.dump();
    request.rootField = r.rootFields.empty() ? std::string() : r.rootFields.front();
    out.push_back(std::move(request));
  }
  return out;
}

using SpendingLoadBody = std::shared_ptr<const std::vector<std::uint8_t>>;

/// Sends the requests again, one after the other; their reply bodies and wall milliseconds.
double ReplaySpendingLoadRequests(const std::string& baseUrl, const std::vector<SpendingLoadRequest>& requests,
                                  std::vector<SpendingLoadBody>* bodies) {
  httplib::Client client(baseUrl);
  const auto begin = std::chrono::steady_clock::now();
  for (const auto& request : requests) {
    const auto res = client.Post(request.path, request.headers, request.body, "application/json");
    if (!res || res->status != 200) throw std::runtime_error("a replayed request of the load failed: " + request.rootField);
    if (bodies) bodies->push_back(std::make_shared<const std::vector<std::uint8_t>>(res->body.begin(), res->body.end()));
  }
  return SpendingLoadMs(std::chrono::steady_clock::now() - begin);
}

template <class Record>
void DecodeSpendingLoadReply(const SpendingLoadBody& body) {
  const auto reply = kiv::GraphQLMessagePackResult::Decode(body);
  const auto record = Record::FromMessagePackDataField(*reply.ByteData(), kiv::MessagePackBounds{});
  benchmark::DoNotOptimize(record.get());
}

/// Whether the load's requests are the ones decoded below (the first root field of each).
bool SpendingLoadDecodes(const std::string& field) {
  return field == "usdAutoRates" || field == "balance" || field == "spendingTransferHistories" || field == "tackles" ||
         field == "me";
}

/// Each reply decoded into the record its query's result is.
void DecodeSpendingLoadReplies(const std::vector<SpendingLoadRequest>& requests, const std::vector<SpendingLoadBody>& bodies) {
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const std::string& field = requests[i].rootField;
    if (field == "usdAutoRates")
      DecodeSpendingLoadReply<GetUsdAutoRatesApiResult>(bodies[i]);
    else if (field == "balance")
      DecodeSpendingLoadReply<GetSpendingInfoApiResult>(bodies[i]);
    else if (field == "spendingTransferHistories")
      DecodeSpendingLoadReply<SpendingTransferHistoriesApiResult>(bodies[i]);
    else if (field == "tackles")
      DecodeSpendingLoadReply<GetSpendingNftInfoApiResult>(bodies[i]);
    else if (field == "me")
      DecodeSpendingLoadReply<GetWalletInfoApiResult>(bodies[i]);
  }
}

std::size_t SpendingLoadNftRows(const UIWalletV2SpendingTopViewModel& model) {
  std::size_t n = 0;
  for (const auto& pullDown : model.SpendingSwitchingDisplayOfTokenAndNftViewModel->DisplayTransferNftPullDownDataList)
    n += pullDown->TransferNftViewModelListData.size();
  return n;
}

void BM_SpendingLoad(benchmark::State& state) {
  static SpendingLoadRig rig;
  // One load first, left out of the figures: it names the requests whose replies are decoded.
  const std::size_t from = rig.Server().Log().size();
  const auto first = rig.Load();
  auto log = rig.Server().Log();
  log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(from));
  const auto requests = SpendingLoadRequestsOf(log);
  std::vector<SpendingLoadBody> bodies;
  ReplaySpendingLoadRequests(rig.Server().BaseUrl(), requests, &bodies);
  for (const auto& request : requests)
    if (!SpendingLoadDecodes(request.rootField)) {
      state.SkipWithError(("the load sent a request the decoding leaves out: " + request.rootField).c_str());
      return;
    }
  if (first.model->SpendingTransferHistoryListData.size() != static_cast<std::size_t>(kSpendingLoadHistoryRows)) {
    state.SkipWithError(("the load built " + std::to_string(first.model->SpendingTransferHistoryListData.size()) +
                         " history rows")
                            .c_str());
    return;
  }

  double load = 0, decode = 0, roundTrips = 0, frames = 0;
  std::size_t historyRows = 0, nfts = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    const auto loaded = rig.Load();
    const auto middle = std::chrono::steady_clock::now();
    DecodeSpendingLoadReplies(requests, bodies);
    const auto end = std::chrono::steady_clock::now();
    load += SpendingLoadMs(middle - begin);
    decode += SpendingLoadMs(end - middle);
    roundTrips += ReplaySpendingLoadRequests(rig.Server().BaseUrl(), requests, nullptr);
    frames += loaded.frames;
    historyRows = loaded.model->SpendingTransferHistoryListData.size();
    nfts = SpendingLoadNftRows(*loaded.model);
    state.SetIterationTime(SpendingLoadMs(middle - begin) / 1000.0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["load_ms"] = load / n;
  state.counters["decode_ms"] = decode / n;
  state.counters["round_trips_ms"] = roundTrips / n;
  state.counters["load_frames"] = frames / n;
  state.counters["requests"] = static_cast<double>(requests.size());
  state.counters["history_rows"] = static_cast<double>(historyRows);
  state.counters["nfts"] = static_cast<double>(nfts);
  const double ratio = decode > 0 ? load / decode : 0;
  state.counters["x_decode_alone"] = ratio;
  state.counters["within_aim"] = ratio > 0 && ratio <= kSpendingLoadAim ? 1 : 0;
}
BENCHMARK(BM_SpendingLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
