#pragma once
// The wallet page's state tests: the page component in a scene, its state machine over
// the repository's state-settings asset, the client's dialogs and loading overlays
// ("Loading", "Confirming") under the UI facades, and, in place of the tabs and their
// view models, thin doubles that record what the states ask of them. Dialogs answer from
// a script (by dialog name, first in first out; an unscripted dialog answers "Cancel");
// the wallet layer answers through the page's wallet access, recorded here. A stand-in
// tab answers each display change with its post-load event, as the tabs do once loaded.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WalletIdsOracle.h"
#include "framework/core/event/KivEvent.h"
#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "framework/ui/loading/UILoadingBase.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/pages/wallet/ChangeUIWalletV2TopDisplayStateEventParameter.h"
#include "game/pages/wallet/IUIWalletV2SpendingTopOperations.h"
#include "game/pages/wallet/IUIWalletV2SpendingTopViewModel.h"
#include "game/pages/wallet/IUIWalletV2WalletTopOperations.h"
#include "game/pages/wallet/IUIWalletV2WalletTopViewModel.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/UIWalletV2TopSpendingTopExtraParameter.h"
#include "game/pages/wallet/UIWalletV2TopWalletTopExtraParameter.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/pages/wallet/page/UIWalletV2Top.h"
#include "game/pages/wallet/state/UIWalletV2TopStateConst.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/dialog/bridge/UIBridgeTokenDialogViewModel.h"
#include "game/ui/dialog/bridge/UIConfirmBridgeTokenDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferTokenDialogViewModel.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialogViewModel.h"
#include "game/ui/dialog/wallet/UITransactionHistoryDialogViewModel.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"
#include "platform/assets/ComponentRegistry.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"

namespace nerolu::test {

/// The spending tab's view model: records the prepare operations the dialogs were bound to.
class StatesSpendingViewModel final : public IUIWalletV2SpendingTopViewModel {
 public:
  // The loading and fetching methods of this double finish at once and leave nothing in calls, so
  // that list holds prepare steps alone and a test can compare it whole.
  plat::Task<> LoadAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetSpendingInfoAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetSpendingNftInfoAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnLoadSpendingTransactionDataAsync(plat::CancellationToken) override { co_return; }
  // Answering true lets the state go on to its next step. The dialog view model passed in is
  // neither filled nor kept, so a test that needs values in it sets them on the fixture's own
  // object.
  plat::Task<bool> OnPrepareBridgeFromSpendingToWalletAsync(std::shared_ptr<UIBridgeTokenDialogViewModel>,
                                                            plat::CancellationToken) override {
    calls.push_back("PrepareBridge");
    co_return true;
  }
  plat::Task<bool> OnPrepareSendTokenFromSpendingToWalletAsync(std::shared_ptr<UITransferTokenDialogViewModel>,
                                                               plat::CancellationToken) override {
    calls.push_back("PrepareSendToken");
    co_return true;
  }
  // The reply is value-initialised, so a test that reaches this call sees a reply with default
  // fields and no entry in calls.
  plat::Task<SendTokenToWalletReply> OnSendTokenFromSpendingToWalletAsync(plat::CancellationToken) override {
    co_return SendTokenToWalletReply{};
  }
  plat::Task<bool> OnPrepareSendNftFromSpendingToWalletAsync(std::shared_ptr<UITransferNFTDialogViewModel>,
                                                             plat::CancellationToken) override {
    calls.push_back("PrepareSendNft");
    co_return true;
  }
  plat::Task<SendNftToWalletReply> OnSendNftFromSpendingToWalletAsync(plat::CancellationToken) override {
    co_return SendNftToWalletReply{};
  }
  plat::Task<> OnGetMeApiAsync(plat::CancellationToken) override { co_return; }
  [[nodiscard]] std::shared_ptr<UIConfirmCreateWalletDialogViewModel> GetConfirmCreateWalletDialogViewModel()
      const override {
    return confirmCreateWallet;
  }

  // Built once with the double, so the getter hands out the same object on each call and a test
  // can change it before or after the page has asked for it.
  std::shared_ptr<UIConfirmCreateWalletDialogViewModel> confirmCreateWallet =
      std::make_shared<UIConfirmCreateWalletDialogViewModel>();
  std::vector<std::string> calls;
};

/// The wallet tab's view model: scripted creation and import, recorded calls.
class StatesWalletViewModel final : public IUIWalletV2WalletTopViewModel {
 public:
  plat::Task<> LoadAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken) override { co_return; }
  // This is a plain function that returns the task of Finish, not a coroutine, so the call and the
  // phrase are recorded the moment it is called, before the result is awaited. The phrase is
  // copied here because the view model may change while a finish is held. Without a phrase view
  // model the recorded phrase is empty.
  plat::Task<bool> FinishCreateWalletAsync(plat::CancellationToken token) override {
    calls.push_back("FinishCreateWallet");
    finishedPhrase = phrases ? phrases->SecretPhrase : std::string();
    return Finish(std::move(token));
  }
  plat::Task<bool> IsEnableImportWalletAsync(std::string) override { co_return true; }
  plat::Task<bool> IsMatchServerWalletAddressAsync(std::string) override { co_return true; }
  // Takes the phrase from typedPhrase instead of the phrase view model, which lets a test tell an
  // import from a creation by finishedPhrase as well as by calls.
  plat::Task<bool> FinishImportWalletAsync(plat::CancellationToken token) override {
    calls.push_back("FinishImportWallet");
    finishedPhrase = typedPhrase;
    return Finish(std::move(token));
  }
  /// The scripted end of a finish: thrown, held until released (or its token ends), answered.
  plat::Task<bool> Finish(plat::CancellationToken token) {
    // The throw is checked before the hold, so with both flags set the finish fails without
    // waiting.
    if (finishThrows) throw std::runtime_error("the wallet store failed");
    // The lambda reads the member afresh at each check, so setting holdFinish to false from the
    // test ends the wait. If the token is cancelled first, the wait throws and no result is
    // returned.
    if (holdFinish) co_await plat::WaitUntil([this] { return !holdFinish; }, token);
    // Read after the wait, so a test may still change finishResult while the finish is held.
    co_return finishResult;
  }
  [[nodiscard]] std::string GetMailAddress() override { return {}; }
  plat::Task<plat::Decimal> GetWalletTokenAsync(ETokenType, plat::CancellationToken) override { co_return plat::Decimal(); }
  plat::Task<> OnGetWalletTokenAsync(plat::CancellationToken) override { co_return; }
  plat::Task<bool> IsExistNftTokenAsync(ENonFungibleTokenType, std::uint32_t, plat::CancellationToken) override {
    co_return true;
  }
  plat::Task<> OnGetWalletNftAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnLoadWalletTransactionDataAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> SetReceiveWalletDialog(plat::CancellationToken) override {
    calls.push_back("SetReceiveWalletDialog");
    co_return;
  }
  // A value-initialised tuple carries false as its bool and an empty string, unlike the other
  // prepare methods here, which answer true.
  plat::Task<std::tuple<kiv::GetGasResult, bool, std::string>> OnPrepareSendTokenFromWalletToSpendingAsync(
      std::shared_ptr<UITransferTokenDialogViewModel>, plat::CancellationToken) override {
    calls.push_back("PrepareDepositToken");
    co_return std::tuple<kiv::GetGasResult, bool, std::string>{};
  }
  plat::Task<SendSpendingTokenReply> OnSendTokenFromWalletToSpendingAsync(plat::CancellationToken) override {
    co_return SendSpendingTokenReply{};
  }
  plat::Task<bool> OnPrepareSendNftFromWalletToSpendingAsync(std::shared_ptr<UITransferNFTDialogViewModel>,
                                                             plat::CancellationToken) override {
    calls.push_back("PrepareDepositNft");
    co_return true;
  }
  plat::Task<SendSpendingTokenReply> OnSendNftFromWalletToSpendingAsync(plat::CancellationToken) override {
    co_return SendSpendingTokenReply{};
  }
  // The phrase is written before the task completes, so a caller that awaits this finds it in the
  // shared view model. An optional holding an empty string still overwrites the phrase; only an
  // unset one leaves it alone.
  plat::Task<> IsFinishDownloadDataAsync(plat::CancellationToken) override {
    calls.push_back("WaitDownload");
    if (downloadedPhrase && phrases) phrases->SecretPhrase = *downloadedPhrase;
    co_return;
  }
  plat::Task<std::pair<plat::Decimal, std::string>> GeBridgeEstimateGasAsync(std::string, plat::Decimal,
                                                                            plat::CancellationToken) override {
    co_return std::pair<plat::Decimal, std::string>{};
  }
  plat::Task<BridgeTokenReply> BridgeTokenAsync(std::string, plat::Decimal, plat::CancellationToken) override {
    co_return BridgeTokenReply{};
  }
  [[nodiscard]] std::shared_ptr<UIAuthenticationDialogViewModel> GetAuthenticationDialogViewModel() const override {
    return authentication;
  }
  // Counts the clears and empties the passcode and typed phrase as well, so a test can check both
  // that it was called and that nothing stays behind. finishedPhrase is left as it was, which
  // keeps the phrase given to the finish readable after the clear.
  void ClearOnboardingSecrets() override {
    ++secretClears;
    passcode.clear();
    typedPhrase.clear();
  }
  [[nodiscard]] std::shared_ptr<UIConfirmCreateWalletDialogViewModel> GetConfirmCreateWalletDialogViewModel()
      const override {
    return confirmCreateWallet;
  }
  [[nodiscard]] std::shared_ptr<UIWalletV2SecretPhraseViewModel> GetWalletSecretPhraseViewModel() const override {
    return phrases;
  }
  std::shared_ptr<UIConfirmCreateWalletDialogViewModel> confirmCreateWallet =
      std::make_shared<UIConfirmCreateWalletDialogViewModel>();
  // Recorded in the same list as the finish calls, so a test can check that the binding came
  // before the import was finished.
  void BindImportWalletCheck() override { calls.push_back("BindImportWalletCheck"); }

  bool finishResult = true;
  bool finishThrows = false;
  /// A finish waits while this holds.
  bool holdFinish = false;
  /// What the onboarding steps leave here: the passcode made and the typed phrase accepted.
  std::string passcode;
  std::string typedPhrase;
  /// The phrase the latest finish was given.
  std::string finishedPhrase;
  /// What the cloud download leaves in the phrase view model (nothing when empty).
  std::optional<std::string> downloadedPhrase;
  // Null until OpenPage points it at the fixture's phrase view model, hence the null checks in
  // FinishCreateWalletAsync and IsFinishDownloadDataAsync.
  std::shared_ptr<UIWalletV2SecretPhraseViewModel> phrases;
  std::shared_ptr<UIAuthenticationDialogViewModel> authentication = std::make_shared<UIAuthenticationDialogViewModel>();
  std::vector<std::string> calls;
  int secretClears = 0;
};

/// The spending tab's backup steps.
class StatesSpendingTop final : public IUIWalletV2SpendingTopOperations {
 public:
  // Both backup steps complete at once and write to one list, so their relative order can be
  // checked.
  plat::Task<> ImportGoogleDriveAsync() override {
    calls.push_back("ImportGoogleDrive");
    co_return;
  }
  plat::Task<> SavedEncryptionKeyAsync() override {
    calls.push_back("SavedEncryptionKey");
    co_return;
  }
  std::vector<std::string> calls;
};

/// The wallet tab's operations.
class StatesWalletTop final : public IUIWalletV2WalletTopOperations {
 public:
  // The flag is folded into the recorded name, so a reload of the wrong kind shows up as a
  // different entry: true gives "ReloadNft", false gives "ReloadToken".
  plat::Task<> ReloadDisplayAsync(bool isNft, plat::CancellationToken) override {
    calls.push_back(isNft ? "ReloadNft" : "ReloadToken");
    co_return;
  }
  plat::Task<> OnCompleteBridge(plat::CancellationToken) override {
    calls.push_back("CompleteBridge");
    co_return;
  }
  void UpdateTransactionHistory() override { calls.push_back("UpdateHistory"); }
  std::vector<std::string> calls;
};

// Keeps the name of each counted event and, for "WalletLink", a short text of its two parameters.
// One-shot events are dropped, so a test cannot see them here.
class RecordingStatesAnalytics final : public kiv::IAnalyticsAdapter {
 public:
  void SendEventCount(const std::string& eventName, const kiv::AnalyticsEventParameters* parameters) override {
    names.push_back(eventName);
    // A null parameter pointer leaves the event in names without an entry in links. When
    // parameters are given, both keys are expected, holding exactly a std::string and a bool,
    // since any_cast throws on any other type. A type of "abc" with success true is recorded as
    // "abc:true".
    if (eventName == "WalletLink" && parameters) {
      const auto type = parameters->find("cp_wallet_link_type");
      const auto success = parameters->find("af_success");
      links.push_back(std::any_cast<std::string>(type->second) + ":" +
                      (std::any_cast<bool>(success->second) ? "true" : "false"));
    }
  }
  void SendEventOneShot(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  void SendEventOneShotOneDay(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  std::vector<std::string> names;
  std::vector<std::string> links;
};

// Base of the state tests. Inputs are plain fields a test changes before or during the run;
// records are vectors it reads afterwards. The page does not exist until OpenPage is called, so
// helpers such as Current need that call first.
class WalletStatesFixture : public DialogFixture {
 protected:
  using C = UIWalletV2TopStateConst;

  void SetUp() override {
    DialogFixture::SetUp();
    // The prefab below names its component by "$type", so the type has to be registered under that
    // same string before the prefab is built. TearDown removes the registration again.
    plat::ComponentRegistry::Register<kiv::UILoading>("UILoading", [](kiv::UILoading& ui, const nlohmann::json& j) {
      kiv::UILoadingBase::ReadTemplateFields(ui, j);
    });
    Put("UI/StatesLoading.prefab",
        nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
    // Two loading names share one prefab, as the tests care which overlay is open and not how it
    // looks. In these initialiser lists a group of name and value pairs becomes an object and a
    // group of such groups an array, so dropping a brace level changes the shape of the JSON.
    Put("Settings/StatesLoading.json",
        nlohmann::json{{"loadingSettingsDataList",
                        {{{"name", "Loading"}, {"loadingAssetRef", "UI/StatesLoading.prefab"}, {"isFrameworkUI", true}},
                         {{"name", "Confirming"}, {"loadingAssetRef", "UI/StatesLoading.prefab"}, {"isFrameworkUI", true}}}}});
    loading = plat::GameObject::Create("UILoadingProvider")->AddComponent<kiv::UILoadingProvider>();
    loading->SettingsList().emplace_back("Settings/StatesLoading.json");
    loading->SetUILayerName("Dialog");
    loading->SetUILayer(layer);
    // The same provider goes to the services, to KivUI and to UIUtil, so overlays opened through
    // either facade are counted by the one OpenCounter that Overlays reads.
    StartServices(loading);
    // Reset first so that the old instance is destroyed before the new one is constructed; a bare
    // assignment would construct the new one while the old one still lives. The facade below
    // follows the same order.
    kivUI.reset();
    kivUI = std::make_unique<kiv::KivUI>(
        kiv::KivUI::Services{.loadingProvider = loading, .dialogProvider = provider, .uiLayer = layer});
    facade.reset();
    facade = std::make_unique<UIUtil>(provider, nullptr, nullptr, loading);

    analyticsObject = plat::GameObject::Create("Analytics");
    analyticsController = analyticsObject->AddComponent<kiv::AnalyticsController>();
    // The controller shares ownership of the recorder, so the recorder must stay the same object
    // for the whole test. That is why FreshPage empties its vectors and does not replace it.
    analyticsController->Adapters.push_back(analytics);
    analyticsFacade = std::make_unique<kiv::KivAnalytics>(analyticsController);

    // The page's own state settings, as shipped.
    std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / std::string(C::FileAddress));
    // The text is stored under the address that OpenPage gives the page as its state settings. If
    // the file cannot be opened the text is empty and the JSON parser throws, so SetUp stops here
    // instead of running the page without states.
    std::stringstream text;
    text << in.rdbuf();
    Put(std::string(C::FileAddress), nlohmann::json::parse(text.str()));

    // The handler captures this fixture, so the handle is kept and TearDown unsubscribes it before
    // the fixture goes away.
    eventHandle = kiv::KivEvent::Subscribe(
        dispatcher.get(), [this](const kiv::EventParameter& ep) { OnPageEvent(ep); }, WalletV2Event::EventAtt);
    // Events carry a hashed id, so the names are hashed the same way here and kept beside their
    // text, which lets listEvents hold readable names.
    for (const char* list : {"UpdateTackleListCache", "UpdateTackleBoxListCache", "UpdateItemListCache"}) {
      listIds[kiv::Kiv::H(list)] = list;
    }
    listHandle = kiv::KivEvent::Subscribe(
        dispatcher.get(),
        [this](const kiv::EventParameter& ep) {
          // The handler filters by id itself: an event whose id is not in listIds leaves no trace.
          if (const auto it = listIds.find(ep.Id); it != listIds.end()) listEvents.push_back(it->second);
        },
        std::span<const std::int64_t>());
  }

  // Takes things down in the order of their use: the page goes first, while the event handlers,
  // loading provider and analytics it may still reach exist, and the base comes last. The null
  // checks cover a test that never opened a page.
  void TearDown() override {
    if (pageObject) plat::Object::DestroyImmediate(pageObject.get());
    pageObject.reset();
    page.reset();
    kiv::KivEvent::UnSubscribe(eventHandle);
    kiv::KivEvent::UnSubscribe(listHandle);
    analyticsFacade.reset();
    if (analyticsObject) plat::Object::DestroyImmediate(analyticsObject.get());
    plat::ComponentRegistry::Unregister("UILoading");
    DialogFixture::TearDown();
  }

  /// Opens the page as the page changer does (previous page `before`), online unless told.
  void OpenPage(const std::string& before = "Home", std::any parameter = {}) {
    // The page must be fully equipped before InitializeMainUIAsync runs, because the states it
    // starts use these services and hooks. The fixture's pointers are read at this moment, so
    // replacing one of them, for example pageListTab, has an effect only before this call.
    pageObject = plat::GameObject::CreateUI("UIWalletV2Top");
    page = pageObject->AddComponent<UIWalletV2Top>();
    page->stateSettings = std::string(C::FileAddress);
    UIWalletV2Top::Services s;
    s.pageListTab = pageListTab;
    s.viewModel = mainViewModel;
    s.spendingViewModel = spendingViewModel;
    s.walletViewModel = walletViewModel;
    s.spendingTop = spendingTop;
    s.walletTop = walletTop;
    s.transferTokenDialogViewModel = transferToken;
    s.bridgeTokenDialogViewModel = bridgeToken;
    s.confirmBridgeTokenDialogViewModel = confirmBridge;
    s.confirmTransferTokenDialogViewModel = confirmToken;
    s.transferNftDialogViewModel = transferNft;
    s.confirmTransferNftDialogViewModel = confirmNft;
    s.secretPhraseViewModel = phrases;
    page->SetServices(s);
    // The page and the wallet double get the same phrase view model, so a phrase the double leaves
    // after a download is the one the page reads, and a phrase made by the page is the one the
    // finish records.
    walletViewModel->phrases = phrases;
    // Dialogs opened through this hook never reach a dialog view; Answer supplies the result.
    page->OpenDialogOverride = [this](std::int64_t key, plat::CancellationToken token) { return Answer(key, token); };
    UIWalletV2Top::WalletAccess access;
    // Reads the field at each call, so a test can make a wallet appear or vanish while the page is
    // open.
    access.IsWalletCreated = [this] { return hasWallet; };
    // The type is recorded by its numeric value: a token type whose value is 3 gives "token3". The
    // NFT version below uses the prefix "nft", and both share one list with the full clear, so the
    // order of clears is kept.
    access.ClearTokenCache = [this](ETokenType type) { cacheClears.push_back("token" + std::to_string(int(type))); };
    access.ClearNftCache = [this](ENonFungibleTokenType type) { cacheClears.push_back("nft" + std::to_string(int(type))); };
    access.ClearAllCache = [this] { cacheClears.push_back("all"); };
    // The task is already complete. An unset serverAddress answers that no address is saved, which
    // differs from a saved empty one.
    access.GetSavedServerWalletAddressAsync = [this](plat::CancellationToken) {
      return plat::Task<std::optional<std::string>>::FromResult(serverAddress);
    };
    // Phrases are looked up exactly as given; one that the test has not listed in phraseAddresses
    // yields no address, which serves as the invalid phrase case.
    access.AddressOfPhrase = [this](const std::string& phrase) -> std::optional<std::string> {
      const auto it = phraseAddresses.find(phrase);
      if (it == phraseAddresses.end()) return std::nullopt;
      return it->second;
    };
    // The counter makes each phrase distinct: the first call gives "made phrase 1", the second
    // "made phrase 2", so a test can tell a phrase that was made again from one that was kept.
    access.CreateSecretRecoveryPhrase = [this] {
      ++phrasesMade;
      return std::string("made phrase ") + std::to_string(phrasesMade);
    };
    access.TryUpdateTransactionStatusAsync = [this](std::string hash, plat::CancellationToken) {
      statusQueries.push_back(hash);
      return plat::Task<>::CompletedTask();
    };
    // Gives a text that shows which chain was asked for. An empty chain id with hash "abc" becomes
    // "scan:current/abc", and chain id "5" becomes "scan:5/abc".
    access.ScanTransactionUrl = [](const std::string& chainId, const std::string& hash) {
      return "scan:" + (chainId.empty() ? std::string("current") : chainId) + "/" + hash;
    };
    page->wallet = access;
    // Page changes are noted and not carried out. Popping the history writes a marker to the same
    // list, so a test can check whether it came before or after a change.
    page->navigation.ChangePage = [this](const std::string& pageEvent) { pageEvents.push_back(pageEvent); };
    page->navigation.PopPageHistory = [this] { pageEvents.push_back("<pop history>"); };
    // A display change made while opening only leaves pendingPostLoad set; the tab's answer goes
    // out at the next Settle. A test can therefore look at the page before its tab has loaded.
    auto open = page->InitializeMainUIAsync(before, "WalletV2Top", std::move(parameter), {});
    RunToEnd(open);
  }

  /// The scripted answer of the dialog of `key`; its name is recorded.
  plat::Task<std::int64_t> Answer(std::int64_t key, plat::CancellationToken token) {
    // The key is a hash, so the name is found by hashing each known name and comparing. A dialog
    // missing from kDialogNames is recorded as "?" and takes its answers from the queue of that
    // name.
    std::string name = "?";
    for (const auto& candidate : kDialogNames) {
      if (kiv::Kiv::H(candidate) == key) name = candidate;
    }
    if (key == UIWalletV2Top::AlertDialogKey) name = "Alert";
    opened.push_back(name);
    // Pushed together with the name, so index i of both vectors describes the same opening and
    // shows how many overlays were up at that moment.
    openCounterAtOpen.push_back(loading->OpenCounter());
    // A hold goes before the script: answers queued for the same dialog stay in the queue while it
    // is held.
    if (const auto hold = held.find(name); hold != held.end()) {
      // A held dialog stays open until the test answers it (or its token ends the wait).
      return WaitHeld(hold->second, token);
    }
    // Indexing creates an empty queue for a dialog without a script, which then falls through to
    // Cancel. With two results scripted, the first two openings take them in order and the third
    // gets Cancel.
    auto& queue = answers[name];
    std::int64_t result = kiv::UIDialogResult::Cancel;
    if (!queue.empty()) {
      result = queue.front();
      queue.pop_front();
    }
    return plat::Task<std::int64_t>::FromResult(result);
  }

  // The slot is taken by value, so the waiting coroutine shares ownership of it and can still read
  // the answer after Release has removed the map entry.
  static plat::Task<std::int64_t> WaitHeld(std::shared_ptr<std::optional<std::int64_t>> slot,
                                           plat::CancellationToken token) {
    // A dialog whose wait is cancelled answers 0, as the dialog openers do.
    bool cancelled = false;
    try {
      co_await plat::WaitUntil([&slot] { return slot->has_value(); }, token);
    } catch (const plat::OperationCanceledException&) {
      cancelled = true;
    }
    // The slot is read only when the wait ended normally, which means it holds a value; after a
    // cancelled wait it may be empty.
    co_return cancelled ? 0 : **slot;
  }

  // Appends to what is already queued, so several calls for one dialog add up in order and do not
  // replace each other.
  void Script(const std::string& dialog, std::vector<std::int64_t> results) {
    for (auto r : results) answers[dialog].push_back(r);
  }
  /// The dialog stays open until Release(dialog, result).
  void Hold(const std::string& dialog) { held[dialog] = std::make_shared<std::optional<std::int64_t>>(); }
  void Release(const std::string& dialog, std::int64_t result) {
    *held.at(dialog) = result;
    // The answer is stored before the entry is removed, so the waiting dialog sees it, and the
    // next opening of that dialog goes back to the script unless it is held again. Two openings
    // held at once share one slot and are both answered. Releasing a dialog that is not held makes
    // at throw.
    held.erase(dialog);
    // Gives the waiting state frames in which to take the answer and move on. These are plain
    // frames, so a pending post-load event still waits for Settle.
    Frames(3);
  }

  // Accepts an event only if both its id and its parameter type match, then records the display
  // and its extra parameter side by side, so equal indices in displays and extras belong to one
  // change.
  void OnPageEvent(const kiv::EventParameter& ep) {
    if (ep.Id != WalletV2Event::ChangeTopDisplayState) return;
    const auto* change = dynamic_cast<const ChangeUIWalletV2TopDisplayStateEventParameter*>(&ep);
    if (!change) return;
    displays.push_back(change->DisplayState);
    extras.push_back(change->ExtraParameter);
    // With tabsAnswer false the change is recorded but never answered, which keeps the page
    // waiting for its tab. There is room for one pending answer, so of two changes made before a
    // Settle only the later one is answered.
    if (!tabsAnswer) return;
    // The tabs answer once loaded, on a later frame.
    pendingPostLoad = change->DisplayState;
  }
  /// Runs frames; a stand-in tab publishes its post-load event in the first.
  void Settle(int frames = 5) {
    for (int i = 0; i < frames; ++i) {
      if (pendingPostLoad) {
        // Copied and emptied before publishing, because a handler may cause another display
        // change, which sets pendingPostLoad again through OnPageEvent. Emptying it afterwards
        // would lose that change; as it is, the loop answers it on its next pass.
        const auto display = *pendingPostLoad;
        pendingPostLoad.reset();
        kiv::KivEvent::Publish(PostLoadEventOf(display), WalletV2Event::EventAtt);
      }
      // The frame comes after the publish, so the state machine has a frame to act on the event
      // within the same pass.
      Frame();
    }
  }
  // Maps each display to the event its tab sends once loaded. A new display value needs a case
  // here; otherwise 0 is published and a state waiting for that tab does not move on.
  static std::int64_t PostLoadEventOf(UIWalletV2TopDisplayState display) {
    switch (display) {
      case UIWalletV2TopDisplayState::Spending: return WalletV2Event::PostLoadSpendingTop;
      case UIWalletV2TopDisplayState::Wallet: return WalletV2Event::PostLoadWalletTop;
      case UIWalletV2TopDisplayState::CreateWallet: return WalletV2Event::PostLoadCreateWalletTop;
      case UIWalletV2TopDisplayState::ImportWallet: return WalletV2Event::PostLoadImportWalletTop;
      case UIWalletV2TopDisplayState::GoogleDriveImportWallet: return WalletV2Event::PostLoadGoogleDriveImportWalletTop;
    }
    return 0;
  }

  // Answers false when no page is open, while Current below dereferences the page and needs
  // OpenPage first.
  [[nodiscard]] bool In(std::int64_t state) const { return page && page->CheckState(state); }
  [[nodiscard]] std::int64_t Current() const { return page->StateMachine()->CurrentStateId(); }
  [[nodiscard]] int Overlays() const { return loading->OpenCounter(); }
  [[nodiscard]] bool ConfirmingShown() const { return loading->Get(UIUtil::ConfirmingLoadingKey)->IsOpen(); }

  // Names as the page hashes them to make dialog keys. The alert is absent because Answer compares
  // it by its own key.
  static inline const std::vector<std::string> kDialogNames = {
      "TransferToken", "ConfirmTransferToken", "TransferNFT", "ConfirmTransferNFT", "TransactionSubmit",
      "ConfirmCreateWallet", "SaveRecoveryPhrase", "ReceiveWallet", "Authentication", "BridgeToken",
      "ConfirmBridgeToken", "TransactionHistory"};

  // --- what the page is given -----------------------------------------------------------------------
  static std::shared_ptr<UIWalletV2TopMainViewModel> NewMainViewModel() {
    // The nested view models are filled in here so that states can write to the header, the footer
    // and the two transaction dialogs without finding null pointers.
    auto vm = std::make_shared<UIWalletV2TopMainViewModel>();
    vm->PageFooterViewModel = std::make_shared<UIPageFooterViewModel>();
    vm->PageHeaderViewModel = std::make_shared<UIPageHeaderViewModel>();
    vm->TransactionHistoryDialogViewModel = std::make_shared<UITransactionHistoryDialogViewModel>();
    vm->TransactionSubmitDialogViewModel = std::make_shared<UITransactionSubmitDialogViewModel>();
    return vm;
  }

  /// The page gone and everything it was given or recorded made afresh, for the next case
  /// of a table.
  void FreshPage() {
    // The page is destroyed before its inputs are replaced, and two frames then pass before the
    // new objects are made. The subscriptions, loading provider, analytics objects and pageListTab
    // carry over to the next case.
    if (pageObject) plat::Object::DestroyImmediate(pageObject.get());
    pageObject.reset();
    page.reset();
    Frames(2);
    mainViewModel = NewMainViewModel();
    spendingViewModel = std::make_shared<StatesSpendingViewModel>();
    // The new double has no phrase view model yet; OpenPage connects it to the new phrases object
    // made below.
    walletViewModel = std::make_shared<StatesWalletViewModel>();
    spendingTop = std::make_shared<StatesSpendingTop>();
    walletTop = std::make_shared<StatesWalletTop>();
    transferToken = std::make_shared<UITransferTokenDialogViewModel>();
    bridgeToken = std::make_shared<UIBridgeTokenDialogViewModel>();
    confirmBridge = std::make_shared<UIConfirmBridgeTokenDialogViewModel>();
    confirmToken = std::make_shared<UIConfirmTransferTokenDialogViewModel>();
    transferNft = std::make_shared<UITransferNFTDialogViewModel>();
    confirmNft = std::make_shared<UIConfirmTransferNFTDialogViewModel>();
    phrases = std::make_shared<UIWalletV2SecretPhraseViewModel>();
    // From here the values repeat the initialisers of the fields further down. Change both
    // together, or the first case of a table starts from a different state than the later ones.
    hasWallet = true;
    serverAddress.reset();
    phraseAddresses.clear();
    phrasesMade = 0;
    cacheClears.clear();
    statusQueries.clear();
    answers.clear();
    held.clear();
    opened.clear();
    openCounterAtOpen.clear();
    tabsAnswer = true;
    // An answer still pending from the last case would otherwise be published to the new page at
    // its first Settle.
    pendingPostLoad.reset();
    displays.clear();
    extras.clear();
    listEvents.clear();
    pageEvents.clear();
    // Emptied in place, since the analytics controller still holds this recorder.
    analytics->names.clear();
    analytics->links.clear();
  }

  // GoogleTest builds a new fixture object for each test, so these initialisers give each test its
  // own view models without any work in SetUp.
  std::shared_ptr<UIWalletV2TopMainViewModel> mainViewModel = NewMainViewModel();
  std::shared_ptr<StatesSpendingViewModel> spendingViewModel = std::make_shared<StatesSpendingViewModel>();
  std::shared_ptr<StatesWalletViewModel> walletViewModel = std::make_shared<StatesWalletViewModel>();
  std::shared_ptr<StatesSpendingTop> spendingTop = std::make_shared<StatesSpendingTop>();
  std::shared_ptr<StatesWalletTop> walletTop = std::make_shared<StatesWalletTop>();
  std::shared_ptr<UITransferTokenDialogViewModel> transferToken = std::make_shared<UITransferTokenDialogViewModel>();
  std::shared_ptr<UIBridgeTokenDialogViewModel> bridgeToken = std::make_shared<UIBridgeTokenDialogViewModel>();
  std::shared_ptr<UIConfirmBridgeTokenDialogViewModel> confirmBridge = std::make_shared<UIConfirmBridgeTokenDialogViewModel>();
  std::shared_ptr<UIConfirmTransferTokenDialogViewModel> confirmToken =
      std::make_shared<UIConfirmTransferTokenDialogViewModel>();
  std::shared_ptr<UITransferNFTDialogViewModel> transferNft = std::make_shared<UITransferNFTDialogViewModel>();
  std::shared_ptr<UIConfirmTransferNFTDialogViewModel> confirmNft = std::make_shared<UIConfirmTransferNFTDialogViewModel>();
  std::shared_ptr<UIWalletV2SecretPhraseViewModel> phrases = std::make_shared<UIWalletV2SecretPhraseViewModel>();

  // --- the wallet layer's answers and what it was asked --------------------------------------------------
  bool hasWallet = true;
  std::optional<std::string> serverAddress;
  // Maps a phrase to the wallet address it stands for. Comparing such an address with
  // serverAddress is how a test sets up a matching or a differing wallet.
  std::map<std::string, std::string> phraseAddresses;
  int phrasesMade = 0;
  std::vector<std::string> cacheClears;
  std::vector<std::string> statusQueries;

  // --- dialogs and events ---------------------------------------------------------------------------
  std::map<std::string, std::deque<std::int64_t>> answers;
  // An entry's presence means the dialog is held, and the optional inside stays empty until
  // Release fills it.
  std::map<std::string, std::shared_ptr<std::optional<std::int64_t>>> held;
  std::vector<std::string> opened;
  std::vector<int> openCounterAtOpen;
  bool tabsAnswer = true;
  // Written by OnPageEvent and consumed by Settle, which puts the tab's answer after the change
  // that asked for it.
  std::optional<UIWalletV2TopDisplayState> pendingPostLoad;
  std::vector<UIWalletV2TopDisplayState> displays;
  std::vector<std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>> extras;
  std::vector<std::string> listEvents;
  std::vector<std::string> pageEvents;
  std::map<std::int64_t, std::string> listIds;

  /// The tab bar the page is handed (none unless a test builds one).
  std::shared_ptr<UIPageListTab> pageListTab;
  // Both this and pageObject are set by OpenPage and dropped together in TearDown and FreshPage,
  // so neither outlives the other here.
  std::shared_ptr<UIWalletV2Top> page;
  std::shared_ptr<plat::GameObject> pageObject;
  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::shared_ptr<plat::GameObject> analyticsObject;
  std::shared_ptr<kiv::AnalyticsController> analyticsController;
  std::shared_ptr<RecordingStatesAnalytics> analytics = std::make_shared<RecordingStatesAnalytics>();
  std::unique_ptr<kiv::KivAnalytics> analyticsFacade;
  kiv::Handle eventHandle;
  kiv::Handle listHandle;
};

}  // namespace nerolu::test
