// The market dialogs' frame cost: a frame (the engine's step and the view updater's pass)
// with the payment confirmation open and counting down, and the tackle boost dialog open when
// the client's dialog settings list it, against the same frame of the same scene with the
// dialogs closed (aim: within 1.5×), with the heap allocations per frame between second
// changes (aim: none). The UTC clock moves by a sixtieth of a second per frame and is set
// back at each second, so that every timed frame lies between two second changes.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "bench/support/DialogBenchScene.h"
#include "bench/support/RatioReporter.h"
#include "framework/chain/EvmChainController.h"
#include "game/ui/controls/display/UITimerText.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleBoostDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/settings/LocalUserWalletSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/time/UtcClock.h"

namespace {
std::atomic<std::int64_t> g_marketBenchAllocations{0};

[[gnu::noinline]] void* MarketBenchAllocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void MarketBenchRelease(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
  g_marketBenchAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = MarketBenchAllocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { MarketBenchRelease(p); }
void operator delete(void* p, std::size_t) noexcept { MarketBenchRelease(p); }

namespace {

using namespace nerolu;

bool MarketBenchListsBoost(const std::filesystem::path& assets) {
  std::ifstream in(assets / "Game/UI/Dialog.asset");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.find("\"TackleBoost\"") != std::string::npos;
}

struct MarketDialogScene {
  plat::ManualUtcClock clock{plat::ManualUtcClock::DefaultStart()};
  bench::DialogBenchScene scene{"nerolu-bench-market-cache"};
  std::shared_ptr<plat::GameObject> chainObject, walletObject;
  std::unique_ptr<LocalUserWalletUtil> wallet;
  std::optional<plat::Task<std::int64_t>> confirmation;
  std::optional<plat::Task<std::int64_t>> boost;
  bool withBoost = MarketBenchListsBoost(bench::DialogBenchScene::Assets());
  int frameInSecond = 0;

  MarketDialogScene() {
    // The wallet facade the confirmation's amounts are written through.
    chainObject = plat::GameObject::Create("Chain");
    auto chain = chainObject->AddComponent<kiv::EvmChainController>();
    chain->CurrentChainSettings = std::make_shared<kiv::EvmChainSettings>();
    auto repository = std::make_shared<LocalUserWalletRepository>(chain, nullptr);
    repository->InitCommon(std::make_shared<const WalletSettings>(WalletSettings::FromJson(
        R"({"supportTokenList": [{"tokenName": "POL", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4}]})")));
    walletObject = plat::GameObject::Create("Wallet");
    auto controller = walletObject->AddComponent<LocalUserWalletController>();
    controller->Inject(repository, nullptr);
    wallet = std::make_unique<LocalUserWalletUtil>(controller, walletObject->AddComponent<LocalUserWalletCacheController>());
    if (withBoost) {
      scene.MakeDialogs({"MarketConfirmation", "TackleBoost"});
    } else {
      scene.MakeDialogs({"MarketConfirmation"});
    }
  }
  ~MarketDialogScene() {
    Close();
    scene.Dispose();
    wallet.reset();
  }

  void Open() {
    auto model = scene.scope->container()->Resolve<UIMarketConfirmationDialogViewModel>();
    model->Content = "Golden rod";
    model->Price = plat::Decimal::Parse("12.5");
    model->GasFee = plat::Decimal::Parse("0.00021");
    model->SendAddressResult = "0x00000000000000000000000000000000000000aa";
    // Far enough ahead that the count-down never reaches 0 in a run.
    model->ExpirationDate = plat::DateTime::UtcNow().Add(plat::TimeSpan::FromMilliseconds(3.6e9));
    model->CountDownOffsetTimeSec = 30;
    model->IsCountDown = true;
    confirmation.emplace(UIUtil::OpenMarketConfirmationDialogAsync({}));
    if (withBoost) {
      // The boost's limit timer, as far ahead.
      auto boostModel = scene.scope->container()->Resolve<UITackleBoostDialogViewModel>();
      boostModel->LimitTimeData = std::make_shared<UITimerTextViewModel>();
      boostModel->LimitTimeData->LimitDateTimeValue = model->ExpirationDate;
      boostModel->IsEnableBoost = true;
      boost.emplace(UIUtil::OpenTackleBoostDialogAsync({}));
    }
    for (int i = 0; i < 10; ++i) Frame();
  }
  void Close() {
    scene.CancelOpen({"MarketConfirmation", "TackleBoost"});
    for (int i = 0; i < 5; ++i) Frame();
    confirmation.reset();
    boost.reset();
  }
  /// One frame a sixtieth of a second on; at each second the clock goes back to the start
  /// of that second, so the shown second stays the same.
  void Frame() {
    if (++frameInSecond == 60) {
      frameInSecond = 0;
      clock.AdvanceMilliseconds(-59 * 16);
    } else {
      clock.AdvanceMilliseconds(16);
    }
    scene.Frame();
  }
};

void RunMarketFrames(benchmark::State& state, bool open) {
  MarketDialogScene scene;
  if (open) scene.Open();
  bench::TimeDialogFrames(state, [&scene] { scene.Frame(); }, g_marketBenchAllocations);
  state.counters["boost_dialog_open"] = benchmark::Counter(open && scene.withBoost ? 1 : 0);
  if (open && scene.confirmation->IsCompleted()) state.SkipWithError("the confirmation closed");
  if (open && scene.boost && scene.boost->IsCompleted()) state.SkipWithError("the boost dialog closed");
}

void BM_MarketFrameCountingDown(benchmark::State& state) { RunMarketFrames(state, true); }
BENCHMARK(BM_MarketFrameCountingDown)->Unit(benchmark::kMicrosecond);

void BM_MarketFrameClosed(benchmark::State& state) { RunMarketFrames(state, false); }
BENCHMARK(BM_MarketFrameClosed)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kiv::bench::RatioReporter reporter(
      {{"BM_MarketFrameCountingDown", "BM_MarketFrameClosed", "confirmation counting down (and boost) / closed"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
