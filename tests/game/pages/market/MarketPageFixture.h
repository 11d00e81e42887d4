#pragma once
// The market page as the client builds it: the repository's page template
// (Game/UI/UIMarket.prefab) with its scope, web view and state settings, over the client's
// dialogs fixture, showing a market site on a self-signed loopback TLS server (trusted by
// the test) at config "MarketServerUrl", which logs the headers of every page it serves. The
// page's view model is a recording double of the real one (its slots write a trace and the
// cut scene's fields); the dialogs, the cut scene and the alert are scripted
// (MarketScript): each answers what the test queued, and the confirmation's "Decision" runs
// the payment bound on its model, as the real dialog does. The wallet layer is the game's,
// bound to a chain without a node; a wallet exists or not. Tests play the site's side: they
// read the calls the page evaluates and inject its scheme messages.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/pages/shop/market/UIMarket.h"
#include "game/pages/shop/market/UIMarketMainViewModel.h"
#include "platform/async/TaskCompletionSource.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/game/ui/dialog/DialogWalletSupport.h"
#include "tests/peers/web/NetTestPeers.h"

namespace kiv {
class AnalyticsController;
class KivAnalytics;
class WebViewController;
}  // namespace kiv
namespace plat::native {
class WebView;
}

namespace nerolu {
struct ProjectSettings;
class VersionInfoService;
class VersionInfoUtil;
}  // namespace nerolu

namespace nerolu::test {

class ScopedConfig;
class MarketAnalyticsRecorder;
class MarketSecureStore;

/// The scripted world around the page: answers per opener ("Confirm", "Purchase", "Alert")
/// and a trace of what the page and its view model did.
struct MarketScript {
  std::map<std::string, std::deque<std::int64_t>> answers;
  std::vector<std::string> trace;
  /// What the view model's payment answers (empty: paid).
  std::deque<std::string> payErrors;
  /// Presses the confirmation's decision even while the dialog shows an error (the fee
  /// estimate fails without a chain node), to test the page's binding apart from the
  /// dialog's own rule.
  bool decideDespiteError = false;
  /// Runs just before the confirmation's decision.
  std::function<void()> beforeDecision;
  /// While set, the rewards cut scene plays until it is released.
  std::optional<plat::TaskCompletionSource<bool>> heldCutScene;

  void Answer(const std::string& opener, std::initializer_list<std::int64_t> results) {
    auto& queue = answers[opener];
    queue.insert(queue.end(), results);
  }
  [[nodiscard]] std::size_t Count(const std::string& prefix) const;
};

/// The real view model with its server slots recorded into the script.
class RecordingMarketViewModel final : public UIMarketMainViewModel {
 public:
  std::shared_ptr<MarketScript> script;
  plat::Task<> OnGetTackleApiAsync(std::string id, plat::CancellationToken token) override;
  plat::Task<> OnGetTackleBoxApiAsync(std::string id, plat::CancellationToken token) override;
  plat::Task<> OnGetOtherItemApiAsync(std::string id, plat::CancellationToken token) override;
  plat::Task<> OnGetHeaderInfoApiAsync(plat::CancellationToken token) override;
  plat::Task<std::string> OnBuyMarketItemOnChainPayApiAsync(::nerolu::PayRequest request,
                                                            plat::CancellationToken token) override;
};

class MarketPageFixture : public DialogFixture, public DialogTestWallet {
 protected:
  static constexpr const char* kAccessToken = "player-token-\"7\"";
  static constexpr const char* kMarketAuthorization = "Basic bWFya2V0LXVzZXI6bWFya2V0IHBhc3M=";

  MarketPageFixture();
  ~MarketPageFixture() override;
  void SetUp() override;
  void TearDown() override;

  [[nodiscard]] static std::int64_t Decision();
  [[nodiscard]] static std::int64_t Cancel();

  /// Builds the page from its template, initialises it and runs frames until the site is shown.
  void OpenPage();
  /// A local wallet exists from now on (its phrase stored), or none does.
  void SetWalletCreated(bool created);
  [[nodiscard]] std::shared_ptr<kiv::WebViewController> Controller() const;
  [[nodiscard]] std::shared_ptr<plat::native::WebView> View() const;
  /// The site navigates to a message of the web view's scheme; frames run until it is handled.
  void SiteSends(const std::string& pathAndQuery);
  /// Runs frames until the page is back in Idle with the site shown and no flow running.
  void UntilSettled();
  [[nodiscard]] bool IsSettled() const;
  /// The live site is shown (not hidden behind its snapshot).
  [[nodiscard]] bool SiteLive() const;
  /// What reached the unobserved-failure hook.
  [[nodiscard]] std::string FailureTexts() const;
  /// The call texts the page evaluated from `from` on.
  [[nodiscard]] std::vector<std::string> ScriptsSince(std::size_t from) const;
  [[nodiscard]] std::size_t ScriptCount() const;
  /// node's reading of call texts against a stub $WEB_VIEW_PROXY: [[function, [args...]], ...].
  [[nodiscard]] static std::string NodeReads(const std::vector<std::string>& callTexts);
  [[nodiscard]] plat::GameObject* Find(const std::string& key, const std::string& path) const override;
  [[nodiscard]] std::vector<std::string> EventNames() const;

  plat::test::SelfSignedTlsServer tls;
  test_support::ScopedEncryptKey key{"MarketTestKey32LettersAndDigit01"};
  std::unique_ptr<ScopedConfig> config;
  std::shared_ptr<MarketScript> script = std::make_shared<MarketScript>();
  std::shared_ptr<RecordingMarketViewModel> viewModel = std::make_shared<RecordingMarketViewModel>();
  std::shared_ptr<ProjectSettings> projectSettings;
  std::shared_ptr<MarketSecureStore> secureStore;
  std::shared_ptr<plat::GameObject> analyticsObject;
  std::shared_ptr<kiv::AnalyticsController> analytics;
  std::shared_ptr<MarketAnalyticsRecorder> recorder;
  std::unique_ptr<kiv::KivAnalytics> analyticsFacade;
  std::shared_ptr<plat::di::Container> pageContainer;
  std::shared_ptr<plat::GameObject> pageObject;
  std::shared_ptr<UIMarket> page;
  std::string accessToken = kAccessToken;
  bool wasOnline = false;
};

}  // namespace nerolu::test
