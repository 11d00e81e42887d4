// The wallet page against its real peers, through the client's own dialogs: a token
// withdrawal from spending to the wallet against the local game server (the amount dialog,
// the confirmation, the "Confirming" wait, the submitted dialog, back on the spending tab),
// and an NFT deposit from the wallet into spending against the local chain with the game's
// contracts (the NFT dialog, the passcode gate, the confirmation's on-chain send, the
// status check of its hash, the submitted dialog, back on the wallet tab). The tabs' view
// models are thin doubles that do what the tabs' view models do with the wallet layer:
// run its preview or fee step, fill the confirmation, bind its send. The passcode gate is
// answered as the verification dialog answers: it closes, then calls back. Afterwards the
// server's and the chain's own state tell what happened.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/data/config/KivConfig.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "framework/ui/loading/UILoadingBase.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/pages/wallet/ChangeUIWalletV2TopDisplayStateEventParameter.h"
#include "game/pages/wallet/IUIWalletV2SpendingTopOperations.h"
#include "game/pages/wallet/IUIWalletV2SpendingTopViewModel.h"
#include "game/pages/wallet/IUIWalletV2WalletTopOperations.h"
#include "game/pages/wallet/IUIWalletV2WalletTopViewModel.h"
#include "game/pages/wallet/SendSpendingNftEventParameter.h"
#include "game/pages/wallet/SendSpendingTokenEventParameter.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/UIWalletV2TopSpendingTopExtraParameter.h"
#include "game/pages/wallet/UIWalletV2TopWalletTopExtraParameter.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/pages/wallet/page/UIWalletV2Top.h"
#include "game/pages/wallet/state/UIWalletV2TopStateConst.h"
#include "game/protocol/WalletRecords.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/input/UIInputField.h"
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
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/history/WalletTransactionHistoryInfoService.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/image/Sprite.h"
#include "platform/native/SecureStorage.h"
#include "platform/ui/control/InputField.h"
#include "tests/framework/chain/ChainTestFixture.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/game/ui/dialog/DialogWalletSupport.h"
#include "tests/peers/chain/ChainPeer.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {
namespace {

using kiv::test::ChainPeer;
using PeerStates = UIWalletV2TopStateConst;

// Runs the wallet page and the client's dialogs over a wallet layer joined to a local chain and
// game server. SetUp prepares the overlays, the state settings and the wallet layer; each test
// then calls OpenPage, publishes the event a tab would send and presses the dialogs' buttons.
// Model<T>() gives the view model a dialog shows, so what a double writes into a confirmation is
// what the dialog sends and the test reads. OnDisplayChange plays the tabs' part by reporting them
// loaded one frame later. The chain is one static peer, started on first use, and keeps its state
// between tests.
ChainPeer& WalletPagePeersChain() {
  static ChainPeer chain;
  return chain;
}

// The contractKind values are the same names StartWalletLayer gives the server's contract list, so
// a kind added here needs its contract there. UT has two decimal places, which the withdrawal's
// 2.25 uses in full.
constexpr const char* kWalletPagePeersSettings = R"({
  "updateIntervalSec": 5,
  "supportTokenList": [
    {"tokenName": "Game Token", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
    {"tokenName": "Util Token", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
    {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4}
  ],
  "supportNftList": [{"tokenName": "Tackle", "tokenType": "TACKLE", "contractKind": "TACKLE"}]
})";

/// A token icon with a picture of its own (the fixture loads no token icons).
void WalletPagePeersCoin(const std::shared_ptr<UITokenImgViewModel>& icon, ETokenType type) {
  // The type is set first and the picture last, so the icon ends up with this picture whatever
  // setting the type does to it.
  icon->SetTokenType(type);
  icon->CachedSprite = std::make_shared<plat::Sprite>("coin", plat::RgbaImage{});
}

/// The spending tab's view model as far as a withdrawal needs it: the amount dialog's
/// action runs the server's preview and fills the confirmation with it and its send.
class PeersSpendingViewModel final : public IUIWalletV2SpendingTopViewModel {
 public:
  explicit PeersSpendingViewModel(std::shared_ptr<UIConfirmTransferTokenDialogViewModel> confirm)
      : confirm_(std::move(confirm)) {}

  // The loads end at once and fetch nothing. The tests put the token row or the NFT into the event
  // they publish, so the tab needs no data of its own.
  plat::Task<> LoadAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetSpendingInfoAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetSpendingNftInfoAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnLoadSpendingTransactionDataAsync(plat::CancellationToken) override { co_return; }
  plat::Task<bool> OnPrepareBridgeFromSpendingToWalletAsync(std::shared_ptr<UIBridgeTokenDialogViewModel>,
                                                            plat::CancellationToken) override {
    co_return false;
  }
  // Runs between the amount dialog's decision and the confirmation. It asks the server for a
  // preview only; the move itself is bound as a callback and starts when the confirmation is
  // accepted.
  plat::Task<bool> OnPrepareSendTokenFromSpendingToWalletAsync(std::shared_ptr<UITransferTokenDialogViewModel> amount,
                                                               plat::CancellationToken cancel) override {
    ++prepares;
    // Token and amount are read before the first co_await, so the preview, the confirmation and
    // the later send agree even if the amount dialog's model changes during the wait.
    const ETokenType token = amount->TokenType();
    value_ = amount->AmountValue.Value.ToString();
    const auto preview = co_await LocalUserWalletUtil::PrepareSendTokenFromSpendingToWalletAsync(token, value_, cancel);
    confirm_->DisplayMode = UIConfirmTransferTokenDialogDisplayMode::TransferMode;
    WalletPagePeersCoin(confirm_->TokenType, token);
    confirm_->AmountResult = amount->AmountValue;
    confirm_->GasFee = plat::Decimal::Zero;
    confirm_->GasFeeTokenType = token;
    // A reply without a record counts as a refusal; the record is tested before its flag is read.
    // The same value is returned to the page below.
    confirm_->IsEnableTransfer = preview.Record && preview.Record->requestable;
    confirm_->AlertDialogMessage.clear();
    // Token and text are captured by copy, so the callback depends neither on this object nor on
    // the amount dialog. A typed 2.25 is therefore sent exactly as it was previewed.
    confirm_->SendTokenFromSpendingToWalletAsync = [token, value = value_](plat::CancellationToken c) {
      return LocalUserWalletUtil::SendTokenFromSpendingToWalletAsync(token, value, c);
    };
    co_return confirm_->IsEnableTransfer;
  }
  // The real send goes through the callback bound to the confirmation, so this entry just gives
  // back an empty reply.
  plat::Task<SendTokenToWalletReply> OnSendTokenFromSpendingToWalletAsync(plat::CancellationToken) override {
    co_return SendTokenToWalletReply{};
  }
  plat::Task<bool> OnPrepareSendNftFromSpendingToWalletAsync(std::shared_ptr<UITransferNFTDialogViewModel>,
                                                             plat::CancellationToken) override {
    co_return false;
  }
  plat::Task<SendNftToWalletReply> OnSendNftFromSpendingToWalletAsync(plat::CancellationToken) override {
    co_return SendNftToWalletReply{};
  }
  plat::Task<> OnGetMeApiAsync(plat::CancellationToken) override { co_return; }
  [[nodiscard]] std::shared_ptr<UIConfirmCreateWalletDialogViewModel> GetConfirmCreateWalletDialogViewModel()
      const override {
    return offer_;
  }

  // Lets a test see that the page asked for one preview per decision, apart from the requests the
  // server counts.
  int prepares = 0;

 private:
  // The instance the confirmation dialog shows. OpenPage passes the same model to the page's
  // services, which is how the values filled in above reach the dialog.
  std::shared_ptr<UIConfirmTransferTokenDialogViewModel> confirm_;
  std::shared_ptr<UIConfirmCreateWalletDialogViewModel> offer_ = std::make_shared<UIConfirmCreateWalletDialogViewModel>();
  std::string value_;
};

/// The wallet tab's view model as far as an NFT deposit needs it: the NFT dialog's action
/// asks the chain for the deposit's fee and fills the confirmation with it and its send.
class PeersWalletViewModel final : public IUIWalletV2WalletTopViewModel {
 public:
  // Both models are shared with the dialogs: the first is filled by the deposit's preparation, the
  // second is where the page leaves the callback that GatePassed calls.
  PeersWalletViewModel(std::shared_ptr<UIConfirmTransferNFTDialogViewModel> confirm,
                       std::shared_ptr<UIAuthenticationDialogViewModel> authentication)
      : confirm_(std::move(confirm)), authentication_(std::move(authentication)) {}

  plat::Task<> LoadAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetUsdAutoRatesAsync(plat::CancellationToken) override { co_return; }
  plat::Task<bool> FinishCreateWalletAsync(plat::CancellationToken) override { co_return false; }
  plat::Task<bool> IsEnableImportWalletAsync(std::string) override { co_return false; }
  plat::Task<bool> IsMatchServerWalletAddressAsync(std::string) override { co_return false; }
  plat::Task<bool> FinishImportWalletAsync(plat::CancellationToken) override { co_return false; }
  [[nodiscard]] std::string GetMailAddress() override { return {}; }
  plat::Task<plat::Decimal> GetWalletTokenAsync(ETokenType, plat::CancellationToken) override {
    co_return plat::Decimal();
  }
  plat::Task<> OnGetWalletTokenAsync(plat::CancellationToken) override { co_return; }
  // Answers yes for any type and id; the tests read the real owner from the chain with
  // OwnerOnChain.
  plat::Task<bool> IsExistNftTokenAsync(ENonFungibleTokenType, std::uint32_t, plat::CancellationToken) override {
    co_return true;
  }
  plat::Task<> OnGetWalletNftAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnLoadWalletTransactionDataAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> SetReceiveWalletDialog(plat::CancellationToken) override { co_return; }
  plat::Task<std::tuple<kiv::GetGasResult, bool, std::string>> OnPrepareSendTokenFromWalletToSpendingAsync(
      std::shared_ptr<UITransferTokenDialogViewModel>, plat::CancellationToken) override {
    co_return std::tuple<kiv::GetGasResult, bool, std::string>{};
  }
  plat::Task<SendSpendingTokenReply> OnSendTokenFromWalletToSpendingAsync(plat::CancellationToken) override {
    co_return SendSpendingTokenReply{};
  }
  // The deposit's counterpart of the spending tab's preparation, with the fee coming from the
  // chain instead of a server preview. No NFT moves here, which the test confirms by reading the
  // owner again while the gate is still open.
  plat::Task<bool> OnPrepareSendNftFromWalletToSpendingAsync(std::shared_ptr<UITransferNFTDialogViewModel> nft,
                                                             plat::CancellationToken cancel) override {
    ++prepares;
    const ENonFungibleTokenType type = nft->UITransferNftDialogNftType;
    const std::uint32_t tokenId = nft->TokenId;
    // The type and the id were copied out before this wait, so the fee and the bound send below
    // concern the same NFT.
    const auto fee = co_await LocalUserWalletUtil::GetTransferNftToServerTransactionFeeAsync(type, tokenId, cancel);
    confirm_->DisplayMode = UIConfirmTransferNFTDialogDisplayMode::DepositMode;
    confirm_->TransferNftType = type;
    confirm_->TokenId = tokenId;
    confirm_->AssetId = nft->AssetId;
    confirm_->GasFee = fee.TransactionFee;
    confirm_->GasFeeTokenType = ETokenType::NT;
    // Accepting is possible only when the fee was obtained. On failure the chain's message goes
    // into the dialog, and the test prints it if its check of this flag fails; without a message
    // the text is empty.
    confirm_->IsEnableTransfer = fee.Result == kiv::GetGasResult::Success;
    confirm_->AlertDialogMessage = fee.ErrorMessage.value_or("");
    // Captures the type and the id by value, so the send needs nothing from the NFT dialog, which
    // has closed by the time the confirmation is accepted.
    confirm_->SendNftFromWalletToSpendingAsync = [type, tokenId](plat::CancellationToken c) {
      return LocalUserWalletUtil::SendNftFromWalletToSpendingAsync(type, tokenId, std::nullopt, c);
    };
    co_return confirm_->IsEnableTransfer;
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
  [[nodiscard]] std::shared_ptr<UIAuthenticationDialogViewModel> GetAuthenticationDialogViewModel() const override {
    return authentication_;
  }
  void ClearOnboardingSecrets() override {}
  [[nodiscard]] std::shared_ptr<UIConfirmCreateWalletDialogViewModel> GetConfirmCreateWalletDialogViewModel()
      const override {
    return offer_;
  }
  [[nodiscard]] std::shared_ptr<UIWalletV2SecretPhraseViewModel> GetWalletSecretPhraseViewModel() const override {
    return phrase_;
  }
  void BindImportWalletCheck() override {}

  int prepares = 0;

 private:
  std::shared_ptr<UIConfirmTransferNFTDialogViewModel> confirm_;
  std::shared_ptr<UIAuthenticationDialogViewModel> authentication_;
  std::shared_ptr<UIConfirmCreateWalletDialogViewModel> offer_ = std::make_shared<UIConfirmCreateWalletDialogViewModel>();
  std::shared_ptr<UIWalletV2SecretPhraseViewModel> phrase_ = std::make_shared<UIWalletV2SecretPhraseViewModel>();
};

/// The tabs' own operations: a reload or a bridge completion is only noted.
class PeersSpendingTop final : public IUIWalletV2SpendingTopOperations {
 public:
  plat::Task<> ImportGoogleDriveAsync() override { co_return; }
  plat::Task<> SavedEncryptionKeyAsync() override { co_return; }
};
class PeersWalletTop final : public IUIWalletV2WalletTopOperations {
 public:
  plat::Task<> ReloadDisplayAsync(bool isNft, plat::CancellationToken) override {
    reloads.push_back(isNft);
    co_return;
  }
  plat::Task<> OnCompleteBridge(plat::CancellationToken) override { co_return; }
  void UpdateTransactionHistory() override {}
  std::vector<bool> reloads;
};

// SetUp stops short of opening the page, so that a test can first set balances or check the chain;
// OpenPage is then the test's own first step. TearDown goes the other way: the page, the
// subscriptions, the wallet layer, and the dialog fixture last.
class WalletPagePeersTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // The loading overlays the page opens: the ordinary one and "Confirming".
    plat::ComponentRegistry::Register<kiv::UILoading>("UILoading", [](kiv::UILoading& ui, const nlohmann::json& j) {
      // Reads the fields shared by the loading overlays. The type name is registered for the whole
      // process, so TearDown unregisters it again.
      kiv::UILoadingBase::ReadTemplateFields(ui, j);
    });
    // The smallest overlay that works: one object whose component type is the name registered just
    // above.
    Put("UI/PeersLoading.prefab",
        nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
    // Two entries share one prefab but keep their own names, so ConfirmingShown can ask for the
    // confirming overlay apart from the ordinary one.
    Put("Settings/PeersLoading.json",
        nlohmann::json{{"loadingSettingsDataList",
                        {{{"name", "Loading"}, {"loadingAssetRef", "UI/PeersLoading.prefab"}, {"isFrameworkUI", true}},
                         {{"name", "Confirming"}, {"loadingAssetRef", "UI/PeersLoading.prefab"}, {"isFrameworkUI", true}}}}});
    // The provider gets its settings, layer name and layer before StartServices, which needs it
    // complete.
    loading = plat::GameObject::Create("UILoadingProvider")->AddComponent<kiv::UILoadingProvider>();
    loading->SettingsList().emplace_back("Settings/PeersLoading.json");
    loading->SetUILayerName("Dialog");
    loading->SetUILayer(layer);
    StartServices(loading);
    // The old instance is destroyed before the new one is built. Assigning make_unique directly
    // would construct the new one while the old still lived and run the old destructor afterwards;
    // the facade below is replaced in the same order.
    kivUI.reset();
    kivUI = std::make_unique<kiv::KivUI>(
        kiv::KivUI::Services{.loadingProvider = loading, .dialogProvider = provider, .uiLayer = layer});
    facade.reset();
    facade = std::make_unique<UIUtil>(provider, nullptr, nullptr, loading);

    // The page's state settings, as shipped.
    std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / std::string(PeerStates::FileAddress));
    std::stringstream text;
    text << in.rdbuf();
    // Stored under the address it ships with. OpenPage gives the page that same address, so the
    // state machine under test is the real one.
    Put(std::string(PeerStates::FileAddress), nlohmann::json::parse(text.str()));

    StartWalletLayer();

    // A tab answers its display change once loaded, on a later frame.
    displayHandle = kiv::KivEvent::Subscribe(
        dispatcher.get(), [this](const kiv::EventParameter& ep) { OnDisplayChange(ep); }, WalletV2Event::EventAtt);
    // Subscribed with an empty attribute list, unlike the handler above, so events are told apart
    // by Id: the tackle list's cache event is noted and others pass by.
    listHandle = kiv::KivEvent::Subscribe(
        dispatcher.get(),
        [this](const kiv::EventParameter& ep) {
          if (ep.Id == kiv::Kiv::H("UpdateTackleListCache")) listEvents.emplace_back("UpdateTackleListCache");
        },
        std::span<const std::int64_t>());
  }

  void TearDown() override {
    // The page goes first, while the dialogs, the event dispatcher and the wallet layer it uses
    // still exist. The test for null covers a test that ended before OpenPage.
    if (pageObject) plat::Object::DestroyImmediate(pageObject.get());
    pageObject.reset();
    page.reset();
    answers.clear();
    // Both handlers capture this fixture, so they must be unsubscribed before it is destroyed.
    kiv::KivEvent::UnSubscribe(displayHandle);
    kiv::KivEvent::UnSubscribe(listHandle);
    StopWalletLayer();
    plat::ComponentRegistry::Unregister("UILoading");
    DialogFixture::TearDown();
  }

  /// The wallet layer over the local chain and the local game server, the wallet holding
  /// the test phrase (the chain's first account).
  void StartWalletLayer() {
    ChainPeer& chain = WalletPagePeersChain();
    // Points the application's data path at a temporary folder, so the saves of a test stay out of
    // the real data folder and vanish with the fixture.
    plat::Application::set_persistentDataPath(saves.path().string());
    StartPeers();
    const auto& game = chain.Game();
    // Gives the server the addresses of the contracts deployed on the local chain. Server and
    // wallet must mean the same contracts, or a deposit sent on chain would not match what the
    // server knows.
    peers->server.EditState([&](kiv::test::gameserver::ModelState& s) {
      s.contracts = {{"GT", game.at("token"), game.at("tokenAbi")},
                     {"UT", chain.Token(), ""},
                     {"NT", game.at("native"), game.at("nativeAbi")},
                     {"TACKLE", game.at("nft"), game.at("nftAbi")}};
    });
    storage = std::make_shared<plat::native::SecureStorage>(folder.File("secure.bin"));
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(storage));
    // These hooks are static and capture this fixture. StopWalletLayer has to clear them,
    // otherwise a later call would reach a destroyed object.
    WalletAppHooks::GetUserId = [this] { return std::to_string(peers->player.userId); };
    WalletAppHooks::GetAccessToken = [this] { return peers->player.accessToken; };
    WalletAppHooks::GetGameServerUrl = [this] { return peers->server.Url() + "/"; };
    // The queue of deposit hashes still to be registered is kept in memory here. A hash enters
    // when it is added and leaves when it is removed, so an empty queue at the end means that none
    // is waiting.
    WalletAppHooks::LoadSendToServerTransactionHashes = [this](plat::CancellationToken) {
      return plat::Task<std::vector<std::string>>::FromResult(hashQueue);
    };
    WalletAppHooks::AddSendToServerTransactionHash = [this](std::string hash, plat::CancellationToken) {
      hashQueue.push_back(std::move(hash));
      return plat::Task<>::CompletedTask();
    };
    WalletAppHooks::RemoveSendToServerTransactionHash = [this](std::string hash, plat::CancellationToken) {
      // Removes one matching entry; a hash that is not in the queue is ignored, since erase must
      // not be given end().
      if (const auto it = std::find(hashQueue.begin(), hashQueue.end(), hash); it != hashQueue.end()) hashQueue.erase(it);
      return plat::Task<>::CompletedTask();
    };
    WalletAppHooks::IsCurrentPage = [](const std::string& name) { return name == "WalletV2Top"; };
    kiv::Kiv::SetOnline(true);
    // Saved once the repository and the user id hook are in place and before the controllers
    // exist, so they find a wallet when they start. The phrase belongs to the chain's Account(0),
    // the NFT's first owner in the deposit test.
    ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({ChainPeer::kPhrase}));
    auto configProvider = std::make_shared<kiv::ConfigProvider>();
    // Settings are keyed by the hash of their name, hence Kiv::H. The value "local" is the chain
    // name selected on both controllers below.
    nlohmann::json all = nlohmann::json::array({{{"name", kiv::Kiv::H("Chain")}, {"value", "local"}},
                                                {{"name", kiv::Kiv::H("GameServerUrl")}, {"value", peers->server.Url() + "/"}}});
    configProvider->ParseFile(nlohmann::json{{"all", all}}.dump());
    config = std::make_unique<kiv::KivConfig>(configProvider);

    // Drops chain state that belongs to the process and not to a fixture, so an earlier test's
    // leftovers do not reach this one; StopWalletLayer does the same at the end.
    kiv::test::ChainFixture::ResetProcessState();
    const auto chainSettings = kiv::test::LocalChain(chain.Url());
    // One settings object serves both chain controllers, so they cannot disagree about the local
    // chain's address.
    auto controllerSettings = std::make_shared<kiv::EvmChainControllerSettings>();
    controllerSettings->chainSettingsList.push_back(std::make_shared<const kiv::EvmChainSettings>(chainSettings));
    evmObject = plat::GameObject::Create("EvmChain");
    evm = evmObject->AddComponent<kiv::EvmChainController>();
    evm->chainControllerSettings = controllerSettings;
    // The controller must have finished initialising before SelectCurrentChain is called; the
    // project controller below follows the same order.
    auto evmStart = evm->InitializeServiceAsync({});
    RunToEnd(evmStart);
    evm->SelectCurrentChain("local");
    projectObject = plat::GameObject::Create("EvmProjectChainController");
    projectChain = projectObject->AddComponent<EvmProjectChainController>();
    projectChain->chainControllerSettings = controllerSettings;
    auto projectStart = projectChain->InitializeServiceAsync({});
    RunToEnd(projectStart);
    projectChain->SelectCurrentChain("local");
    repository = LocalUserWalletRepository::Create(evm, projectChain);
    repository->SetCreateOrImportFlagSource([] { return true; });
    chainWalletObject = plat::GameObject::Create("ChainWallet");
    // The controller and the cache are components of one object, so destroying chainWalletObject
    // ends both.
    controller = chainWalletObject->AddComponent<LocalUserWalletController>();
    cache = chainWalletObject->AddComponent<LocalUserWalletCacheController>();
    // Supplies the settings from the constant above as a task that is already complete, so
    // start-up reads no settings asset.
    controller->Inject(repository, [](plat::CancellationToken) {
      return plat::Task<std::shared_ptr<const WalletSettings>>::FromResult(
          std::make_shared<const WalletSettings>(WalletSettings::FromJson(kWalletPagePeersSettings)));
    });
    // The cache reads balances and NFTs through the controller, which therefore gets its
    // repository first.
    cache->SetChainReads(controller);
    cache->SetCacheSettings({30.0f});
    // The doubles call LocalUserWalletUtil through static functions, so this instance has to exist
    // before a dialog's action runs.
    wallet = std::make_unique<LocalUserWalletUtil>(controller, cache);
    history = std::make_shared<WalletTransactionHistoryInfoService>();
    history->Inject(repository, controller);
    historyFacade = std::make_unique<WalletTransactionHistoryInfoUtil>(history);
    // Start-up has two phases: the history service is initialised first, then the "all services
    // ready" step runs for the controller and after it for the history, which was given the
    // controller and relies on it.
    auto historyStart = history->InitializeServiceAsync({});
    RunToEnd(historyStart);
    auto walletReady = controller->OnAllServiceInitializedAsync({});
    RunToEnd(walletReady);
    auto historyReady = history->OnAllServiceInitializedAsync(historyCancel.Token());
    RunToEnd(historyReady);
    LocalUserWalletUtil::SetTokenUnitNames({{"UT", "NUT"}, {"GT", "NRLU"}, {"NT", "ETH"}});
  }
  // Takes the layer down from the outside in: the facades, the history service, the objects, then
  // the static repository and hooks. The pointers are tested because an assertion in
  // StartWalletLayer may have ended it halfway.
  void StopWalletLayer() {
    historyFacade.reset();
    wallet.reset();
    if (history) history->Dispose();
    // Dependents go first: the wallet object uses both chain controllers, so it is destroyed
    // before them.
    for (auto* object : {chainWalletObject.get(), projectObject.get(), evmObject.get()})
      if (object) plat::Object::DestroyImmediate(object);
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    // These three hooks share one function type and can be cleared in a loop; the others have
    // signatures of their own and are cleared one by one.
    for (auto* hook : {&WalletAppHooks::GetUserId, &WalletAppHooks::GetAccessToken, &WalletAppHooks::GetGameServerUrl})
      *hook = nullptr;
    WalletAppHooks::LoadSendToServerTransactionHashes = nullptr;
    WalletAppHooks::AddSendToServerTransactionHash = nullptr;
    WalletAppHooks::RemoveSendToServerTransactionHash = nullptr;
    WalletAppHooks::IsCurrentPage = nullptr;
    kiv::Kiv::SetOnline(false);
    config.reset();
    kiv::test::ChainFixture::ResetProcessState();
  }

  /// Opens the page from the home page as the page changer does; the wallet layer is the
  /// page's own (LocalUserWalletUtil), the dialogs the client's.
  void OpenPage() {
    // The page is put together in code and not read from its prefab, so what it needs is assigned
    // here before it is initialised.
    pageObject = plat::GameObject::CreateUI("UIWalletV2Top");
    page = pageObject->AddComponent<UIWalletV2Top>();
    page->stateSettings = std::string(PeerStates::FileAddress);
    mainViewModel = std::make_shared<UIWalletV2TopMainViewModel>();
    mainViewModel->PageFooterViewModel = std::make_shared<UIPageFooterViewModel>();
    mainViewModel->PageHeaderViewModel = std::make_shared<UIPageHeaderViewModel>();
    // Dialog view models come from Model<T>(), so the page writes to the instances the dialogs
    // display; the header's and the footer's belong to this page alone.
    mainViewModel->TransactionHistoryDialogViewModel = Model<UITransactionHistoryDialogViewModel>();
    mainViewModel->TransactionSubmitDialogViewModel = Model<UITransactionSubmitDialogViewModel>();
    // The double fills the same confirmation model that the services below hand to the page. With
    // a separate one the dialog would open without an amount and without a send.
    spendingViewModel = std::make_shared<PeersSpendingViewModel>(Model<UIConfirmTransferTokenDialogViewModel>());
    walletViewModel = std::make_shared<PeersWalletViewModel>(Model<UIConfirmTransferNFTDialogViewModel>(),
                                                             Model<UIAuthenticationDialogViewModel>());
    UIWalletV2Top::Services s;
    s.viewModel = mainViewModel;
    s.spendingViewModel = spendingViewModel;
    s.walletViewModel = walletViewModel;
    s.spendingTop = spendingTop;
    s.walletTop = walletTop;
    s.transferTokenDialogViewModel = Model<UITransferTokenDialogViewModel>();
    s.bridgeTokenDialogViewModel = Model<UIBridgeTokenDialogViewModel>();
    s.confirmBridgeTokenDialogViewModel = Model<UIConfirmBridgeTokenDialogViewModel>();
    s.confirmTransferTokenDialogViewModel = Model<UIConfirmTransferTokenDialogViewModel>();
    s.transferNftDialogViewModel = Model<UITransferNFTDialogViewModel>();
    s.confirmTransferNftDialogViewModel = Model<UIConfirmTransferNFTDialogViewModel>();
    s.secretPhraseViewModel = std::make_shared<UIWalletV2SecretPhraseViewModel>();
    // The services, the dialog override and the navigation all have to be set before
    // InitializeMainUIAsync, which starts the page's state machine.
    page->SetServices(s);
    page->OpenDialogOverride = [this](std::int64_t key, plat::CancellationToken token) { return Open(key, std::move(token)); };
    // Page changes are written down and not carried out, so the withdrawal test can require that
    // the page stayed where it was.
    page->navigation.ChangePage = [this](const std::string& pageEvent) { pageEvents.push_back(pageEvent); };
    page->navigation.PopPageHistory = [this] { pageEvents.emplace_back("<pop history>"); };
    auto open = page->InitializeMainUIAsync("Home", "WalletV2Top", std::any(), {});
    RunToEnd(open);
  }

  /// The client's dialog of `key` through UIUtil, but for the passcode gate, which the
  /// test answers (GatePassed) as the verification dialog does.
  plat::Task<std::int64_t> Open(std::int64_t key, plat::CancellationToken token) {
    // Pairs each dialog's name with the facade function that opens it. The page asks by hashed
    // key, so names are hashed for the comparison; a dialog added to a tested path needs a row
    // here.
    static const std::vector<std::pair<const char*, plat::Task<std::int64_t> (*)(plat::CancellationToken)>> openers = {
        {"TransferToken", &UIUtil::OpenTransferTokenDialogAsync},
        {"ConfirmTransferToken", &UIUtil::OpenConfirmTransferTokenDialogAsync},
        {"TransferNFT", &UIUtil::OpenTransferNFTDialogAsync},
        {"ConfirmTransferNFT", &UIUtil::OpenConfirmTransferNFTDialogAsync},
        {"TransactionSubmit", &UIUtil::OpenTransactionSubmitDialogAsync}};
    // Reports the gate as closed with a decision but does not run the passcode callback. The test
    // can then look at the hidden page before it calls GatePassed.
    if (key == kiv::Kiv::H("Authentication")) {
      opened.emplace_back("Authentication");
      return plat::Task<std::int64_t>::FromResult(kiv::UIDialogResult::Decision);
    }
    for (const auto& [name, open] : openers) {
      if (kiv::Kiv::H(name) != key) continue;
      // Noted before the dialog opens, so opened gives the order of the requests even while a
      // dialog is still up.
      opened.emplace_back(name);
      return open(std::move(token));
    }
    // An unknown key fails the test but still answers with Cancel, so the page's flow ends instead
    // of waiting for a dialog that never opens.
    opened.emplace_back("?");
    ADD_FAILURE() << "the page opened a dialog this test does not expect: " << key;
    return plat::Task<std::int64_t>::FromResult(kiv::UIDialogResult::Cancel);
  }
  /// The verification dialog closed on a correct passcode and calls back.
  void GatePassed() {
    const auto authentication = Model<UIAuthenticationDialogViewModel>();
    // The page must have bound its callback before asking for the gate; calling an empty
    // std::function would throw.
    ASSERT_TRUE(authentication->OnCorrectPasscode) << "the gate bound no passcode callback";
    authentication->OnCorrectPasscode();
  }

  void OnDisplayChange(const kiv::EventParameter& ep) {
    if (ep.Id != WalletV2Event::ChangeTopDisplayState) return;
    const auto* change = dynamic_cast<const ChangeUIWalletV2TopDisplayStateEventParameter*>(&ep);
    if (!change) return;
    // Kept for every display change, so the last entry tells with which parameter the page finally
    // went back to a tab.
    extras.push_back(change->ExtraParameter);
    // The page waits for the event of the tab it switched to: the wallet state gets the wallet
    // event, and any other state the spending one.
    const std::int64_t loaded = change->DisplayState == UIWalletV2TopDisplayState::Wallet
                                    ? WalletV2Event::PostLoadWalletTop
                                    : WalletV2Event::PostLoadSpendingTop;
    // The task is stored so that it outlives this handler and can resume on the next frame.
    answers.push_back(AnswerLoadedLater(loaded));
  }
  static plat::Task<> AnswerLoadedLater(std::int64_t loaded) {
    // This handler runs inside the page's own Publish. Answering at once would re-enter the page
    // before its display change is complete, so the answer waits one frame.
    co_await plat::NextFrame();
    kiv::KivEvent::Publish(loaded, WalletV2Event::EventAtt);
  }

  // False while no page is open, so it can be called at any point of a test.
  [[nodiscard]] bool In(std::int64_t state) const { return page && page->CheckState(state); }
  bool RunUntilIn(std::int64_t state) { return RunUntil([&] { return In(state); }, 20000); }
  /// Taps the button at `path` of the dialog of `key` once it is shown, and runs frames
  /// until its handler has played out.
  void PressWhenShown(const std::string& key, const std::string& path) {
    ASSERT_TRUE(RunUntil([&] { return IsShown(key); }, 20000)) << key << " was not shown";
    // A dialog may be visible before its button accepts input, for example while it opens, so
    // being shown is not enough to tap.
    ASSERT_TRUE(RunUntil([&] { return IsInteractable(key, path); }, 20000)) << key << ": " << path;
    ASSERT_TRUE(Tap(key, path)) << key << ": " << path;
    // Looked up again after the tap, because the tap may have closed the dialog. If the button is
    // gone there is no handler to wait for.
    auto* object = Find(key, path);
    const auto button = object ? object->GetComponent<UIButton>() : nullptr;
    // The handler may go on over several frames. Waiting until none is running keeps the next step
    // from overlapping with this one.
    if (button) EXPECT_TRUE(RunUntil([&] { return button->RunningTaps() == 0; }, 20000)) << path;
  }
  void TypeAmount(const std::string& key, const std::string& text) {
    ASSERT_TRUE(RunUntil([&] { return IsShown(key); }, 20000)) << key << " was not shown";
    auto* object = Find(key, "Amount");
    const auto input = object ? object->GetComponent<UIInputField>() : nullptr;
    ASSERT_TRUE(input && input->InputField()) << key << " has no amount field";
    // Sets the text on the inner field, so the amount goes through the dialog's own parsing; the
    // decision is left to PressWhenShown.
    input->InputField()->set_text(text);
  }
  [[nodiscard]] std::vector<kiv::test::gameserver::TransferRecord> ServerTransfers() {
    std::vector<kiv::test::gameserver::TransferRecord> transfers;
    // The records are copied out inside the callback, so the tests work on a snapshot and hold no
    // reference into the server's state.
    peers->server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
      transfers = s.players.at(peers->player.userId).social.transfers;
    });
    return transfers;
  }
  [[nodiscard]] std::vector<std::string> RegisteredHashes() {
    std::vector<std::string> hashes;
    peers->server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
      // The complete list is returned, so comparing it with a vector of one hash also rules out a
      // second registration.
      hashes = s.players.at(peers->player.userId).social.registeredHashes;
    });
    return hashes;
  }
  /// The owner of the game NFT `tokenId`, as the chain answers, in lower case.
  static std::string OwnerOnChain(std::uint32_t tokenId) {
    ChainPeer& chain = WalletPagePeersChain();
    // A read-only contract call that sends no transaction and costs the wallet nothing, so it can
    // be repeated between steps. The token id travels as decimal text.
    const auto reply = chain.Request({{"op", "call"},
                                      {"to", chain.Game().at("nft")},
                                      {"signature", "ownerOf(uint256) view returns (address)"},
                                      {"args", {std::to_string(tokenId)}}});
    // The letter case of a hexadecimal address may carry a checksum, so the same account can be
    // spelled in two ways; both sides are compared in lower case.
    return Lower(reply.at("result").at(0).get<std::string>());
  }
  static std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, and char may be signed, hence
    // the cast to unsigned char.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
  [[nodiscard]] bool ConfirmingShown() const { return loading->Get(UIUtil::ConfirmingLoadingKey)->IsOpen(); }

  // --- the wallet layer -----------------------------------------------------------------------
  test_support::TemporaryFolder saves;
  test_support::TemporaryFolder folder;
  std::shared_ptr<plat::native::SecureStorage> storage;
  std::unique_ptr<kiv::KivConfig> config;
  // Stands behind the three hash hooks; the deposit test expects it to be empty at the end.
  std::vector<std::string> hashQueue;
  plat::CancellationTokenSource historyCancel;
  std::shared_ptr<plat::GameObject> evmObject, projectObject, chainWalletObject;
  std::shared_ptr<kiv::EvmChainController> evm;
  std::shared_ptr<EvmProjectChainController> projectChain;
  std::shared_ptr<LocalUserWalletRepository> repository;
  std::shared_ptr<LocalUserWalletController> controller;
  std::shared_ptr<LocalUserWalletCacheController> cache;
  std::unique_ptr<LocalUserWalletUtil> wallet;
  std::shared_ptr<WalletTransactionHistoryInfoService> history;
  std::unique_ptr<WalletTransactionHistoryInfoUtil> historyFacade;

  // --- the page -------------------------------------------------------------------------------
  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::shared_ptr<UIWalletV2TopMainViewModel> mainViewModel;
  std::shared_ptr<PeersSpendingViewModel> spendingViewModel;
  std::shared_ptr<PeersWalletViewModel> walletViewModel;
  std::shared_ptr<PeersSpendingTop> spendingTop = std::make_shared<PeersSpendingTop>();
  std::shared_ptr<PeersWalletTop> walletTop = std::make_shared<PeersWalletTop>();
  std::shared_ptr<UIWalletV2Top> page;
  std::shared_ptr<plat::GameObject> pageObject;
  // Keeps the delayed tab answers alive until they have published; TearDown clears them before it
  // unsubscribes.
  std::vector<plat::Task<>> answers;
  std::vector<std::string> opened;
  std::vector<std::string> pageEvents;
  std::vector<std::string> listEvents;
  std::vector<std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>> extras;
  kiv::Handle displayHandle;
  kiv::Handle listHandle;
};

// A UT withdrawal: the spending tab's row opens the amount dialog, whose decision runs the
// server's preview; the confirmation's decision requests the move; with no hash the page
// waits under "Confirming", shows the submitted dialog and reloads the spending tab (no NFT
// moved). The server took the amount and the fee and holds the move as TRANSACTING.
TEST_F(WalletPagePeersTest, ATokenWithdrawalReachesTheServerThroughTheDialogs) {
  // Set before the page opens. The balances are chosen to cover the amount in UT and the fee in
  // GT, and both are checked again at the end.
  peers->server.SetBalance(peers->player.userId, {.gt = "3", .nt = "0", .ut = "10"});
  OpenPage();
  ASSERT_TRUE(RunUntilIn(PeerStates::SpendingTop));

  auto row = std::make_shared<UIDisplayTokenViewModel>();
  WalletPagePeersCoin(row->TokenTypeViewModel, ETokenType::UT);
  row->TransferValue = TokenAmount(plat::Decimal::Parse("10"));
  const auto transfer = std::make_shared<SendSpendingTokenEventParameter>(WalletV2Event::TransferSpendingToken,
                                                                          WalletV2Event::EventAtt, row);
  kiv::KivEvent::Publish(*transfer);
  // No frame has run since Publish, so the page must change its state within the event itself.
  EXPECT_TRUE(In(PeerStates::SpendingTop_TokenTransferDialog));

  TypeAmount("TransferToken", "2.25");
  PressWhenShown("TransferToken", "Buttons/Decision");
  ASSERT_TRUE(RunUntilIn(PeerStates::SpendingTop_TokenTransferConfirmationDialog));
  EXPECT_EQ(spendingViewModel->prepares, 1);
  // The two request counts separate the preview from the move: one preview and no move here, one
  // move after the confirmation.
  EXPECT_EQ(peers->Count("prepareRequestingTransferringFungibleToken"), 1u);
  EXPECT_EQ(peers->Count("requestTransferringFungibleToken"), 0u) << "nothing moves before the confirmation";
  EXPECT_TRUE(Model<UIConfirmTransferTokenDialogViewModel>()->IsEnableTransfer);

  PressWhenShown("ConfirmTransferToken", "Buttons/Decision");
  ASSERT_TRUE(RunUntilIn(PeerStates::SpendingTop_TransferConfirmingAndTransferSubmitted));
  EXPECT_TRUE(ConfirmingShown()) << "the move without a hash waits under the confirming overlay";
  EXPECT_EQ(peers->Count("requestTransferringFungibleToken"), 1u);

  PressWhenShown("TransactionSubmit", "Buttons/Center");
  ASSERT_TRUE(RunUntilIn(PeerStates::SpendingTop));
  EXPECT_FALSE(ConfirmingShown());
  // Counts the overlays of both kinds, so an ordinary overlay left open is noticed, which
  // ConfirmingShown alone would miss.
  EXPECT_EQ(loading->OpenCounter(), 0) << "every overlay the road opened is closed";
  EXPECT_EQ(opened, (std::vector<std::string>{"TransferToken", "ConfirmTransferToken", "TransactionSubmit"}));
  ASSERT_FALSE(extras.empty());
  // The last display change is the return to the tab. The cast gives null if the page sent the
  // wallet tab's parameter or none.
  const auto back = std::dynamic_pointer_cast<UIWalletV2TopSpendingTopExtraParameter>(extras.back());
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->IsPreNftTransfer);
  EXPECT_TRUE(pageEvents.empty()) << "the page stays";

  // The server's side: the amount and the move's fee taken, the move recorded.
  const auto balance = peers->server.Balance(peers->player.userId);
  // 10 minus the 2.25 sent leaves 7.75 UT, and the fee takes GT from 3 to 2. Both sides are parsed
  // as decimals, so a difference in trailing zeros does not matter.
  EXPECT_EQ(plat::Decimal::Parse(balance.ut), plat::Decimal::Parse("7.75"));
  EXPECT_EQ(plat::Decimal::Parse(balance.gt), plat::Decimal::Parse("2"));
  const auto transfers = ServerTransfers();
  // Fatal, because the checks below index the first element.
  ASSERT_EQ(transfers.size(), 1u);
  EXPECT_EQ(transfers[0].kind, "UT");
  EXPECT_EQ(transfers[0].direction, "SPENDING_TO_CHAIN");
  EXPECT_EQ(transfers[0].status, "TRANSACTING");
  ASSERT_TRUE(transfers[0].decimalValue);
  EXPECT_EQ(plat::Decimal::Parse(*transfers[0].decimalValue), plat::Decimal::Parse("2.25"));
}

// An NFT deposit: the wallet tab's NFT opens the NFT dialog, whose decision asks the chain
// for the fee; the passcode gate hides the page until the verification calls back; the
// confirmation sends the NFT to the game contract on chain, the page checks the mined
// transaction's status under "Confirming", shows the submitted dialog and reloads the
// wallet tab told that an NFT moved. The chain's NFT now belongs to the game's server
// account, the server registered the hash once, and the tackle list's cache was dropped.
TEST_F(WalletPagePeersTest, AnNftDepositReachesTheChainAndTheServerThroughTheDialogs) {
  constexpr std::uint32_t kTokenId = 2;
  ChainPeer& chain = WalletPagePeersChain();
  // The chain keeps what a test moves, so the starting owner is checked and not assumed; without
  // this a failed deposit could look like a finished one.
  ASSERT_EQ(OwnerOnChain(kTokenId), Lower(chain.Account(0))) << "the wallet holds the NFT to begin with";
  OpenPage();
  ASSERT_TRUE(RunUntilIn(PeerStates::SpendingTop));
  // The page opens on the spending tab, and the deposit event belongs to the wallet tab, so the
  // tab is switched and its loading awaited first.
  page->OnClickWalletTab();
  ASSERT_TRUE(RunUntilIn(PeerStates::WalletTop));

  auto nft = std::make_shared<UITransferNFTViewModel>();
  nft->DisplayMode = UITransferNFTDisplayMode::Wallet;
  nft->TransferNFTType = ENonFungibleTokenType::TACKLE;
  nft->AssetId = std::to_string(kTokenId);
  nft->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>();
  // Parses the id from text and reports whether that worked; the deposit's preparation reads the
  // parsed number from the NFT dialog's model.
  ASSERT_TRUE(nft->TrySetTokenId(std::to_string(kTokenId)));
  const auto deposit =
      std::make_shared<SendSpendingNftEventParameter>(WalletV2Event::DepositWalletNft, WalletV2Event::EventAtt, nft);
  kiv::KivEvent::Publish(*deposit);
  EXPECT_TRUE(In(PeerStates::WalletTop_NftDepositDialog));

  PressWhenShown("TransferNFT", "Buttons/Decision");
  // The gate shows no dialog in this test, so the wait watches the list of requested dialogs. A
  // count of exactly one also means the page did not ask twice.
  ASSERT_TRUE(RunUntil([&] { return std::count(opened.begin(), opened.end(), "Authentication") == 1; }, 20000));
  EXPECT_EQ(walletViewModel->prepares, 1);
  EXPECT_TRUE(Model<UIConfirmTransferNFTDialogViewModel>()->IsEnableTransfer)
      << Model<UIConfirmTransferNFTDialogViewModel>()->AlertDialogMessage;
  EXPECT_FALSE(pageObject->activeSelf()) << "the page is hidden behind the gate";
  // Open has already answered Decision, yet the state must not move: the passcode callback, not
  // the dialog's result, lets the deposit go on.
  EXPECT_TRUE(In(PeerStates::WalletTop_NftDepositDialog)) << "nothing goes on before the gate answers";
  EXPECT_EQ(OwnerOnChain(kTokenId), Lower(chain.Account(0)));

  GatePassed();
  ASSERT_TRUE(RunUntilIn(PeerStates::WalletTop_NftDepositConfirmationDialog));
  EXPECT_TRUE(pageObject->activeSelf()) << "the page is back once the gate passed";

  PressWhenShown("ConfirmTransferNFT", "Buttons/Decision");
  ASSERT_TRUE(RunUntilIn(PeerStates::WalletTop_DepositConfirmingAndTransactionSubmitted));
  // Read after the send has ended; this hash then ties together the receipt, the transaction, the
  // server's registration and its transfer record.
  const std::string hash = Model<UIConfirmTransferNFTDialogViewModel>()->ResultTransactionHash;
  ASSERT_FALSE(hash.empty()) << "the confirmation kept the deposit's hash";

  PressWhenShown("TransactionSubmit", "Buttons/Center");
  ASSERT_TRUE(RunUntilIn(PeerStates::WalletTop));
  EXPECT_EQ(loading->OpenCounter(), 0) << "every overlay the road opened is closed";
  EXPECT_FALSE(ConfirmingShown());
  EXPECT_EQ(opened, (std::vector<std::string>{"TransferNFT", "Authentication", "ConfirmTransferNFT", "TransactionSubmit"}));
  ASSERT_FALSE(extras.empty());
  // The cast also proves that the page went back to the wallet tab, since the spending tab's
  // parameter is another type.
  const auto back = std::dynamic_pointer_cast<UIWalletV2TopWalletTopExtraParameter>(extras.back());
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsPreNftTransfer) << "the wallet tab is told an NFT moved";
  EXPECT_EQ(listEvents, std::vector<std::string>{"UpdateTackleListCache"});

  // The chain's side: mined, and the NFT now the game server's.
  EXPECT_EQ(chain.Rpc("eth_getTransactionReceipt", {hash}).at("status"), "0x1");
  // Account(2) is the game server's account on the local chain, so the deposit has really changed
  // the owner and not merely been submitted.
  EXPECT_EQ(OwnerOnChain(kTokenId), Lower(chain.Account(2)));
  // Moving an NFT is a call to its contract, so the transaction's "to" is the contract and not the
  // new owner, who was checked just above.
  const auto tx = chain.Rpc("eth_getTransactionByHash", {hash});
  EXPECT_EQ(Lower(tx.at("to").get<std::string>()), Lower(chain.Game().at("nft").get<std::string>()))
      << "sent through the game's NFT contract";
  // The server's side: the hash registered once, the move awaiting the chain.
  EXPECT_EQ(RegisteredHashes(), std::vector<std::string>{hash});
  // The hash was queued for registration with the server and taken out again afterwards; one left
  // here would still be waiting to be registered.
  EXPECT_TRUE(hashQueue.empty()) << "nothing left to register";
  const auto transfers = ServerTransfers();
  ASSERT_EQ(transfers.size(), 1u);
  EXPECT_EQ(transfers[0].direction, "CHAIN_TO_SPENDING");
  // The receipt shows the transaction as mined, but the server's own record still stands at
  // TRANSACTING when the page is done.
  EXPECT_EQ(transfers[0].status, "TRANSACTING");
  // Compared as an optional, so a record without a hash fails the check instead of being
  // dereferenced.
  EXPECT_EQ(transfers[0].transactionHash, std::optional<std::string>(hash));
}

}  // namespace
}  // namespace nerolu::test
