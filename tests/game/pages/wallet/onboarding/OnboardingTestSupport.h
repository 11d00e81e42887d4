/*
 * Runs a wallet onboarding step against a live footer, event bus and analytics controller, and
 * records what comes out. SetUp wires these up and builds the container; a test then calls Step to
 * load one node of the template and injects the container into it where the case calls for it. The
 * view models in the container are the fixture's own fields, so a test can prepare state before
 * the step starts and read the result from the same objects. Published event ids collect in one
 * list and counted analytics in another, and TearDown undoes the global hooks before the fixture
 * goes away.
 */
#pragma once
// The onboarding steps' tests: the steps as the wallet page's template builds them (its
// create and import tops' nodes), the page footer as the client's template builds it (the
// one the steps drive), the local user record over real save files (a passcode stored),
// the client's string tables, the event bus with the wallet page's events recorded, the
// analytics counted, and a page container holding what the wallet page
// injects into the steps: a wallet tab view model (a double answering nothing of its
// own), the flow's three view models and the page-common service.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/wallet/IUIWalletV2WalletTopViewModel.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/pages/wallet/onboarding/WalletOnboardingFooter.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/parts/wallet/UIWalletNewImportWalletViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2WalletMakePasscodeViewModel.h"
#include "platform/di/Container.h"
#include "platform/ui/event/EventSystem.h"
#include "tests/game/ui/wallet/WalletPartsTestSupport.h"

namespace nerolu::test {

/// The wallet tab's view model as the steps see it: it holds the flow's phrase and
/// answers every operation with nothing (the steps call none of them).
class OnboardingWalletTabDouble final : public IUIWalletV2WalletTopViewModel {
 public:
  // Takes shared ownership of the phrase view model. The fixture passes the object it also
  // registers in the container, so a phrase set on either route is seen on the other.
  explicit OnboardingWalletTabDouble(std::shared_ptr<UIWalletV2SecretPhraseViewModel> phrase)
      : phrase_(std::move(phrase)) {}
  // The token parameters are unnamed throughout the double, so a cancelled token does not change
  // any of these answers.
  plat::Task<> LoadAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken) override { co_return; }
  plat::Task<bool> FinishCreateWalletAsync(plat::CancellationToken) override { co_return false; }
  // Not the check the import step's tests exercise: they bind their own function to the import
  // view model's IsEnableImportWalletAction.
  plat::Task<bool> IsEnableImportWalletAsync(std::string) override { co_return false; }
  plat::Task<bool> IsMatchServerWalletAddressAsync(std::string) override { co_return false; }
  plat::Task<bool> FinishImportWalletAsync(plat::CancellationToken) override { co_return false; }
  [[nodiscard]] std::string GetMailAddress() override { return {}; }
  plat::Task<plat::Decimal> GetWalletTokenAsync(ETokenType, plat::CancellationToken) override { co_return plat::Decimal(); }
  plat::Task<> OnGetWalletTokenAsync(plat::CancellationToken) override { co_return; }
  plat::Task<bool> IsExistNftTokenAsync(ENonFungibleTokenType, std::uint32_t, plat::CancellationToken) override {
    co_return false;
  }
  plat::Task<> OnGetWalletNftAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnLoadWalletTransactionDataAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> SetReceiveWalletDialog(plat::CancellationToken) override { co_return; }
  // The answer is a failed gas result, false and an empty text, so a caller that did reach it
  // would see a refusal and not a prepared transfer.
  plat::Task<std::tuple<kiv::GetGasResult, bool, std::string>> OnPrepareSendTokenFromWalletToSpendingAsync(
      std::shared_ptr<UITransferTokenDialogViewModel>, plat::CancellationToken) override {
    co_return std::tuple<kiv::GetGasResult, bool, std::string>{kiv::GetGasResult::Failed, false, std::string()};
  }
  plat::Task<SendSpendingTokenReply> OnSendTokenFromWalletToSpendingAsync(plat::CancellationToken) override {
    co_return SendSpendingTokenReply{};
  }
  plat::Task<bool> OnPrepareSendNftFromWalletToSpendingAsync(std::shared_ptr<UITransferNFTDialogViewModel>,
                                                             plat::CancellationToken) override {
    co_return false;
  }
  plat::Task<SendSpendingTokenReply> OnSendNftFromWalletToSpendingAsync(plat::CancellationToken) override {
    co_return SendSpendingTokenReply{};
  }
  plat::Task<> IsFinishDownloadDataAsync(plat::CancellationToken) override { co_return; }
  plat::Task<std::pair<plat::Decimal, std::string>> GeBridgeEstimateGasAsync(std::string, plat::Decimal,
                                                                            plat::CancellationToken) override {
    co_return std::pair<plat::Decimal, std::string>{};
  }
  plat::Task<BridgeTokenReply> BridgeTokenAsync(std::string, plat::Decimal, plat::CancellationToken) override {
    co_return BridgeTokenReply{};
  }
  // Leaves the phrase in place, so a phrase a test has set is not wiped through this call.
  void ClearOnboardingSecrets() override {}
  // Binds nothing, so the import view model has no check until a test sets one. The case where
  // Import is pressed without a check depends on that.
  void BindImportWalletCheck() override {}
  [[nodiscard]] std::shared_ptr<UIAuthenticationDialogViewModel> GetAuthenticationDialogViewModel() const override {
    return nullptr;
  }
  [[nodiscard]] std::shared_ptr<UIConfirmCreateWalletDialogViewModel> GetConfirmCreateWalletDialogViewModel()
      const override {
    return nullptr;
  }
  // Hands out the shared object itself, not a copy, unlike the two dialog getters above, which
  // answer null.
  [[nodiscard]] std::shared_ptr<UIWalletV2SecretPhraseViewModel> GetWalletSecretPhraseViewModel() const override {
    return phrase_;
  }

 private:
  std::shared_ptr<UIWalletV2SecretPhraseViewModel> phrase_;
};

/// The analytics events counted, "WalletLink" as "type:success".
class OnboardingAnalytics final : public kiv::IAnalyticsAdapter {
 public:
  // Keeps one text per event, in sending order. A "WalletLink" with type "Import" and success
  // false becomes "Import:false"; another event, or one without parameters, is kept by its bare
  // name. A "WalletLink" with parameters must carry both keys, as a std::string and a bool, since
  // std::any_cast throws on any other type.
  void SendEventCount(const std::string& eventName, const kiv::AnalyticsEventParameters* parameters) override {
    if (eventName != "WalletLink" || !parameters) {
      links.push_back(eventName);
      return;
    }
    const auto type = parameters->find("cp_wallet_link_type");
    const auto success = parameters->find("af_success");
    links.push_back(std::any_cast<std::string>(type->second) + ":" +
                    (std::any_cast<bool>(success->second) ? "true" : "false"));
  }
  // One-shot events are dropped here and below, so an empty links list says nothing about them.
  void SendEventOneShot(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  void SendEventOneShotOneDay(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  std::vector<std::string> links;
};

// GoogleTest makes a new fixture object for each test, but cases looped inside one test share
// these fields. Such loops have to empty lists, counters and view models themselves between cases.
class OnboardingFixture : public WalletPartsFixture {
 protected:
  void SetUp() override {
    WalletPartsFixture::SetUp();
    PagesComponentRegistry::RegisterAll();
    dispatcher = std::make_shared<kiv::EventDispatcher>();
    // The callback captures this and appends to published, so the subscription must end before the
    // fixture is destroyed; TearDown does that through the handle kept here.
    events = kiv::KivEvent::Subscribe(
        kiv::KivWeakOwner(dispatcher.get()),
        [this](const kiv::EventParameter& ep) { published.push_back(ep.Id); }, WalletV2Event::EventAtt);
    analyticsObject = plat::GameObject::Create("Analytics");
    analyticsController = analyticsObject->AddComponent<kiv::AnalyticsController>();
    // The controller shares the fixture's adapter, so events sent through the facade can be read
    // straight from analytics->links.
    analyticsController->Adapters.push_back(analytics);
    analyticsFacade = std::make_unique<kiv::KivAnalytics>(analyticsController);
    roots.push_back(analyticsObject);
    auto eventSystem = plat::GameObject::Create("EventSystem");
    eventSystem->AddComponent<plat::EventSystem>();
    roots.push_back(eventSystem);

    footerObject = FromPrefab("Game/UI/UIPageFooter.prefab", "");
    footer = footerObject->GetComponent<UIPageFooter>();
    ASSERT_TRUE(footer);
    footer->_viewModel = std::make_shared<UIPageFooterViewModel>();
    footer->SetOpenAnimationEnable(false);  // the forms switch at once
    // The source reads the footer field each time it is asked and captures this, so TearDown has
    // to replace it before the fixture goes.
    WalletOnboardingFooter::SetSource([this] { return footer; });

    plat::di::ContainerBuilder builder;
    // Registered under the interface, while the other four are registered under their own class.
    builder.RegisterInstance<IUIWalletV2WalletTopViewModel>(walletTab);
    builder.RegisterInstance<UIWalletV2SecretPhraseViewModel>(phrase);
    builder.RegisterInstance<UIWalletV2WalletMakePasscodeViewModel>(passcode);
    builder.RegisterInstance<UIWalletNewImportWalletViewModel>(import);
    builder.RegisterInstance<PageCommonInfoService>(pageCommon);
    container = builder.Build();
  }
  // GoogleTest also calls this when the assertion in SetUp fails, so it has to cope with a
  // half-built fixture. The footer source goes first, so that nothing can ask for the footer while
  // the objects are being destroyed.
  void TearDown() override {
    WalletOnboardingFooter::SetSource(nullptr);
    footer.reset();
    // A root that has already been destroyed is skipped.
    for (const auto& root : roots)
      if (root && root->IsAlive()) plat::Object::DestroyImmediate(root.get());
    roots.clear();
    analyticsFacade.reset();
    // Ends the subscription while the dispatcher, whose raw pointer was given as its owner, is
    // still held by the fixture.
    kiv::KivEvent::UnSubscribe(events);
    // Still null when SetUp stopped at the footer assertion, before the container was built.
    if (container) container->Dispose();
    dispatcher.reset();
    WalletPartsFixture::TearDown();
  }

  /// The step `View` at `path` of the wallet page's template, live.
  template <class View>
  std::shared_ptr<View> Step(const std::string& path) {
    // Replaces the previous step, so later lookups through step go to the newest one. A missing
    // component is a non-fatal failure and gives null, which callers must check before using the
    // view.
    step = FromPrefab("Game/UI/UIWalletV2Top.prefab", path);
    auto view = step->GetComponent<View>();
    EXPECT_TRUE(view) << path;
    return view;
  }
  /// Whether the footer's centre button takes taps.
  [[nodiscard]] bool CentreUsable() const { return footer->centerButton.Get(*footer)->interactable(); }
  /// Taps the footer's centre or back button.
  void TapCentre() const { footer->OnTouchCenterButton(); }
  // Like TapCentre, this calls the footer's handler directly and does not ask whether the button
  // is interactable, so usability needs its own check through CentreUsable.
  void TapBack() const { footer->OnTouchBackButton(); }
  /// The events published since the last call.
  std::vector<std::int64_t> TakePublished() { return std::exchange(published, {}); }

  std::shared_ptr<kiv::EventDispatcher> dispatcher;
  kiv::Handle events;
  // Emptied by TakePublished, which tests also call just before an action to discard earlier ids.
  std::vector<std::int64_t> published;
  std::shared_ptr<plat::GameObject> analyticsObject;
  std::shared_ptr<kiv::AnalyticsController> analyticsController;
  std::shared_ptr<OnboardingAnalytics> analytics = std::make_shared<OnboardingAnalytics>();
  std::unique_ptr<kiv::KivAnalytics> analyticsFacade;

  std::shared_ptr<UIWalletV2SecretPhraseViewModel> phrase = std::make_shared<UIWalletV2SecretPhraseViewModel>();
  std::shared_ptr<UIWalletV2WalletMakePasscodeViewModel> passcode =
      std::make_shared<UIWalletV2WalletMakePasscodeViewModel>();
  std::shared_ptr<UIWalletNewImportWalletViewModel> import = std::make_shared<UIWalletNewImportWalletViewModel>();
  std::shared_ptr<PageCommonInfoService> pageCommon =
      std::make_shared<PageCommonInfoService>(std::make_shared<ProjectSettings>());
  // Must stay declared below phrase: members are initialised in declaration order, and this
  // initialiser copies that pointer.
  std::shared_ptr<OnboardingWalletTabDouble> walletTab = std::make_shared<OnboardingWalletTabDouble>(phrase);
  std::shared_ptr<plat::di::Container> container;
  std::shared_ptr<plat::GameObject> step;
  std::shared_ptr<plat::GameObject> footerObject;
  std::shared_ptr<UIPageFooter> footer;
};

}  // namespace nerolu::test
