/*
 * Builds the surroundings a wallet tab test runs in and takes them down again. StartWalletLayer
 * goes from the bottom up: peers and contract list, stored phrase and configuration, both chain
 * controllers, then the wallet controller, cache and facade, and last the scope from which
 * MakeViewModel creates view models. StopWalletLayer undoes this except for the scope, which the
 * caller resets first. Async work is driven through RunToEnd. Expected balances come straight from
 * the node through TokenOnChain and NativeOnChain, so a check does not rest on the layer under
 * test.
 */
#pragma once
// The wallet tab's tests: the wallet page's fixture with the wallet layer over the local
// chain (the test phrase's account holds the game's tokens and NFTs 1 to 3 of the game's
// NFT contract, which here stands for every NFT kind) and the local game server (one
// signed-in player), NFT metadata served by the loopback web server under the paths the
// wallet layer asks for, and a page scope holding what the wallet tab's view model is
// injected with. The bridge's other chain is a second entry, id 31337, on the same node.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/settings/EvmChainSettings.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/http/HttpRequestSender.h"
#include "framework/data/http/KivHttp.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopViewModel.h"
#include "game/ui/dialog/swap/UISwapTokenSelectDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogViewModel.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialogViewModel.h"
#include "game/ui/dialog/wallet/UIReceiveWalletDialogViewModel.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/settings/LocalUserWalletSettings.h"
#include "game/wallet/storage/ISecureDataRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/native/SecureStorage.h"
#include "tests/framework/chain/ChainTestFixture.h"
#include "tests/game/pages/wallet/WalletPageTestSupport.h"
#include "tests/peers/chain/ChainPeer.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {

// One peer for the whole process, started on the first call and handed out by reference after
// that. Tests share its node, so balances are compared with what the node answers at that moment
// and not with constants.
inline kiv::test::ChainPeer& WalletTabChain() {
  static kiv::test::ChainPeer chain(true);
  return chain;
}

/// UT, GT and NT (NT bridged from the chain named by "BridgeChain"), tackles and items.
inline const char* const kWalletTabSettings = R"({
  "updateIntervalSec": 5,
  "supportTokenList": [
    {"tokenName": "Util Token", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
    {"tokenName": "Game Token", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
    {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4, "isNative": true,
     "bridgeChainKey": "BridgeChain"}
  ],
  "supportNftList": [
    {"tokenName": "Tackle", "tokenType": "TACKLE", "contractKind": "TACKLE"},
    {"tokenName": "Item", "tokenType": "ITEM", "contractKind": "ITEM"}
  ]
})";

// Derived tests get a running wallet layer in SetUp and need only make a view model. The members
// are protected so that a test body can look at the same dialogs, repository and cache that the
// view model works with.
class WalletTabFixture : public WalletPageFixture {
 protected:
  // The base comes first because StartWalletLayer uses inherited members such as peers and
  // rootScope. A fatal assertion in StartWalletLayer returns from that function only; gtest then
  // skips the test body but still runs TearDown, which must cope with a half-built layer.
  void SetUp() override {
    WalletPageFixture::SetUp();
    StartWalletLayer(kWalletTabSettings);
  }
  // The reverse of SetUp: the scope holds the wallet controller and the dialogs, so it goes before
  // the layer it was built on, and the base fixture goes last.
  void TearDown() override {
    scope.reset();
    StopWalletLayer();
    WalletPageFixture::TearDown();
  }

  // May be called again within one test, after scope.reset() and StopWalletLayer, to start over
  // with another utContract. Each step needs what the steps above it made, so the order matters.
  void StartWalletLayer(const char* settingsJson) {
    kiv::test::ChainPeer& chain = WalletTabChain();
    plat::Application::set_persistentDataPath(saves.path().string());
    StartPeers();
    const auto& game = chain.Game();
    // The contract list is what the game server will report to the wallet layer. UT alone can be
    // replaced, through utContract. TACKLE_BOX gets a contract although the settings name no such
    // NFT kind, so a box read still finds one.
    peers->server.EditState([&](kiv::test::gameserver::ModelState& s) {
      s.contracts = {{"GT", game.at("token"), game.at("tokenAbi")},
                     {"UT", utContract.empty() ? chain.Token() : utContract, ""},
                     {"NT", game.at("native"), game.at("nativeAbi")},
                     {"TACKLE", game.at("nft"), game.at("nftAbi")},
                     {"TACKLE_BOX", game.at("nft"), game.at("nftAbi")},
                     {"ITEM", game.at("nft"), game.at("nftAbi")}};
    });
    storage = std::make_shared<plat::native::SecureStorage>(folder.File("secure.bin"));
    // The repository has to be in place before the phrase is saved a few lines below. It keeps its
    // data in this fixture's own temporary folder, so no wallet is carried from one test to the
    // next.
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(storage));
    // The hooks are static and capture this fixture. They read peers when called, not now, and
    // StopWalletLayer sets them to null so that none outlives the fixture.
    WalletAppHooks::GetUserId = [this] { return std::to_string(peers->player.userId); };
    WalletAppHooks::GetAccessToken = [this] { return peers->player.accessToken; };
    WalletAppHooks::GetGameServerUrl = [this] { return peers->web.Url("/file/"); };
    kiv::Kiv::SetOnline(true);
    ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kiv::test::ChainPeer::kPhrase}));
    auto configProvider = std::make_shared<kiv::ConfigProvider>();
    // The entry names are written through Kiv::H, while the token settings give the plain key
    // BridgeChain. That key leads to the value 31337, which the tests then expect as the chain id
    // of NT's bridge row.
    nlohmann::json all = nlohmann::json::array({{{"name", kiv::Kiv::H("Chain")}, {"value", "local"}},
                                                {{"name", kiv::Kiv::H("BridgeChain")}, {"value", "31337"}},
                                                {{"name", kiv::Kiv::H("GameServerUrl")}, {"value", peers->server.Url() + "/"}}});
    configProvider->ParseFile(nlohmann::json{{"all", all}}.dump());
    config = std::make_unique<kiv::KivConfig>(configProvider);
    // The metadata reads go through the HTTP facade.
    http = std::make_unique<kiv::KivHttp>(std::make_shared<kiv::HttpRequestSender>());

    kiv::test::ChainFixture::ResetProcessState();
    auto controllerSettings = std::make_shared<kiv::EvmChainControllerSettings>();
    // Both entries name the node's test bridge (a deposit is signed for the entry's id, so
    // only the node's own id, 1337, can send one).
    auto local = kiv::test::LocalChain(chain.Url());
    local.bridgeAddress = chain.Swap("bridge");
    controllerSettings->chainSettingsList.push_back(std::make_shared<const kiv::EvmChainSettings>(local));
    // Using the same URL again means the native balance read through this entry is the one
    // NativeOnChain returns, so the bridge row can be checked without a second node.
    auto other = kiv::test::LocalChain(chain.Url(), "31337");
    other.chainName = "other";
    other.bridgeAddress = chain.Swap("bridge");
    controllerSettings->chainSettingsList.push_back(std::make_shared<const kiv::EvmChainSettings>(other));
    evmObject = plat::GameObject::Create("EvmChain");
    evm = evmObject->AddComponent<kiv::EvmChainController>();
    // Both chain controllers get the same settings object, each before its InitializeServiceAsync,
    // and select the entry called local once that has run to its end.
    evm->chainControllerSettings = controllerSettings;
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
    walletObject = plat::GameObject::Create("ChainWallet");
    controller = walletObject->AddComponent<LocalUserWalletController>();
    cache = walletObject->AddComponent<LocalUserWalletCacheController>();
    // Copied into a string because the lambda below is kept by the controller and may run after
    // this call has returned, when the caller's pointer need no longer be valid.
    const std::string settings = settingsJson;
    controller->Inject(repository, [settings](plat::CancellationToken) {
      return plat::Task<std::shared_ptr<const WalletSettings>>::FromResult(
          std::make_shared<const WalletSettings>(WalletSettings::FromJson(settings)));
    });
    cache->SetChainReads(controller);
    cache->SetCacheSettings({30.0f});
    // The tests call LocalUserWalletUtil mostly through static functions. This object binds those
    // functions to the controller and cache above, so it has to live as long as they are used.
    wallet = std::make_unique<LocalUserWalletUtil>(controller, cache);
    auto walletReady = controller->OnAllServiceInitializedAsync({});
    RunToEnd(walletReady);
    // These names reach the history's text: a swap from UT to NT is expected to read $NUT to ETH.
    LocalUserWalletUtil::SetTokenUnitNames({{"UT", "NUT"}, {"GT", "NRLU"}, {"NT", "ETH"}});
    scope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
        "WalletTabScope", rootScope, [this](plat::di::ContainerBuilder& builder) {
          builder.RegisterInstance(controller);
          builder.Register<UICommonListFrameViewModel>();
          builder.Register<UIWalletV2TopMainViewModel>(
              [](plat::di::IObjectResolver& r) { return UIWalletV2TopMainViewModel::Create(r); });
          // The dialogs are registered as the fixture's own instances, not as types to construct.
          // A test therefore reads from receive, picker or tokenConfirm exactly what the view
          // model wrote to it.
          builder.RegisterInstance(receive);
          builder.RegisterInstance(picker);
          builder.RegisterInstance(offer);
          builder.RegisterInstance(phrase);
          builder.RegisterInstance(tokenConfirm);
          builder.RegisterInstance(nftConfirm);
        });
  }
  /// UT's contract as the server reports it at the next StartWalletLayer (empty: the chain's).
  std::string utContract;

  // Users go before what they use: the facade, the caches, the wallet object, then the two chain
  // controllers. After that the process-wide settings are put back. The caller must have reset the
  // scope already.
  void StopWalletLayer() {
    wallet.reset();
    // Only caches made by FreshWalletCache are in this list. The first cache is a component of
    // walletObject and goes with it in the next loop.
    for (const auto& object : cacheObjects) plat::Object::DestroyImmediate(object.get());
    cacheObjects.clear();
    // An entry is null when StartWalletLayer stopped at its assertion before creating the object.
    for (auto* object : {walletObject.get(), projectObject.get(), evmObject.get()})
      if (object) plat::Object::DestroyImmediate(object);
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    for (auto* hook : {&WalletAppHooks::GetUserId, &WalletAppHooks::GetAccessToken, &WalletAppHooks::GetGameServerUrl})
      *hook = nullptr;
    kiv::Kiv::SetOnline(false);
    http.reset();
    config.reset();
    kiv::test::ChainFixture::ResetProcessState();
  }

  /// Binds the facade to a new, empty cache (the metadata cache included).
  void FreshWalletCache() {
    // Released first because assigning over it would run the old facade's destructor after the new
    // one's constructor. The controller and repository stay, so the stored wallet and history
    // survive, and the replaced cache lives on until StopWalletLayer.
    wallet.reset();
    cacheObjects.push_back(plat::GameObject::Create("WalletCache"));
    cache = cacheObjects.back()->AddComponent<LocalUserWalletCacheController>();
    cache->SetChainReads(controller);
    cache->SetCacheSettings({30.0f});
    wallet = std::make_unique<LocalUserWalletUtil>(controller, cache);
  }

  /// The wallet tab's view model as the page's scope makes it (online or offline by Kiv).
  std::shared_ptr<UIWalletV2WalletTopViewModel> MakeViewModel() {
    return UIWalletV2WalletTopViewModel::Create(*scope->container());
  }
  void Load(const std::shared_ptr<UIWalletV2WalletTopViewModel>& model) {
    // RunToEnd lets a failed task's exception out, so a load that throws fails the test calling
    // this.
    auto load = model->LoadAsync({});
    RunToEnd(load);
  }
  /// Serves one NFT's metadata where the wallet layer looks for it ("tackles",
  /// "tackle_boxes" or "items").
  void ServeMetadata(const std::string& kindPath, std::uint32_t tokenId, const std::string& json) {
    // For example, ("tackles", 1) is served at chains/1337/tackles/1, 1337 being the main entry's
    // chain id. Metadata that was already loaded is cached, so a changed file shows only after
    // FreshWalletCache.
    peers->web.ServeFile("chains/1337/" + kindPath + "/" + std::to_string(tokenId), json, "application/json");
  }

  // --- the chain's own answers -----------------------------------------------------------------
  static std::string WalletTabLower(std::string text) {
    // The cast matters because tolower is undefined for a negative char. Lower case lets two
    // spellings of one address compare equal, since hex addresses may carry a checksum in their
    // letter case.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
  /// Whole units of a wei amount given as decimal text.
  static plat::Decimal WalletTabUnits(const std::string& wei) {
    // Divides by ten to the eighteenth, so 1500000000000000000 becomes 1.5.
    return plat::Decimal::Parse(wei) / plat::Decimal::Parse("1000000000000000000");
  }
  /// The test account's balance of the ERC-20 token at `contract`, in whole units.
  static plat::Decimal TokenOnChain(const std::string& contract) {
    kiv::test::ChainPeer& chain = WalletTabChain();
    const auto reply = chain.Request({{"op", "call"},
                                      {"to", contract},
                                      {"signature", "balanceOf(address) view returns (uint256)"},
                                      {"args", {chain.Account(0)}}});
    const auto decimals = chain.Request({{"op", "call"},
                                         {"to", contract},
                                         {"signature", "decimals() view returns (uint8)"},
                                         {"args", nlohmann::json::array()}});
    // The reply may hold the number of decimals as JSON text or as a JSON number; either way the
    // result is bare digits that stoi can read.
    const std::string places = decimals.at("result").at(0).is_string() ? decimals.at("result").at(0).get<std::string>()
                                                                        : decimals.at("result").at(0).dump();
    // Ten to the power of the contract's decimals: with 2 decimals the unit is 100, and a raw
    // balance of 12345 becomes 123.45. With 0 decimals the loop does not run and the raw balance
    // stands.
    plat::Decimal unit = plat::Decimal(1);
    for (int i = 0; i < std::stoi(places); ++i) unit = unit * plat::Decimal(10);
    return plat::Decimal::Parse(reply.at("result").at(0).get<std::string>()) / unit;
  }
  /// The test account's native balance, in whole units.
  static plat::Decimal NativeOnChain() {
    kiv::test::ChainPeer& chain = WalletTabChain();
    const std::string hex = chain.Rpc("eth_getBalance", {chain.Account(0), "latest"}).get<std::string>();
    // 64 bits would overflow at about 18.4 whole units of 18 decimals, which a test account can
    // easily exceed.
    unsigned __int128 wei = 0;
    // Starts at 2 to skip the 0x prefix and takes one hex digit at a time: 0x1f4 gives 1, then 31,
    // then 500.
    for (std::size_t i = 2; i < hex.size(); ++i) wei = wei * 16 + static_cast<unsigned>(std::stoi(hex.substr(i, 1), nullptr, 16));
    std::string digits;
    // The standard library has no to_string for this type, so the digits are taken from the low
    // end and put in front. The test stands at the end of the loop so that a zero balance still
    // gives the digit 0.
    do {
      digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(wei % 10)));
      wei /= 10;
    } while (wei != 0);
    return WalletTabUnits(digits);
  }

  // Members are destroyed in reverse order of declaration, so both folders outlast the storage and
  // everything else declared below them.
  test_support::TemporaryFolder saves;
  test_support::TemporaryFolder folder;
  std::shared_ptr<plat::native::SecureStorage> storage;
  std::unique_ptr<kiv::KivConfig> config;
  std::unique_ptr<kiv::KivHttp> http;
  std::shared_ptr<plat::GameObject> evmObject, projectObject, walletObject;
  std::vector<std::shared_ptr<plat::GameObject>> cacheObjects;
  std::shared_ptr<kiv::EvmChainController> evm;
  std::shared_ptr<EvmProjectChainController> projectChain;
  std::shared_ptr<LocalUserWalletRepository> repository;
  std::shared_ptr<LocalUserWalletController> controller;
  // The cache in use now: walletObject's component at first, and after FreshWalletCache the one on
  // the newest entry of cacheObjects.
  std::shared_ptr<LocalUserWalletCacheController> cache;
  std::unique_ptr<LocalUserWalletUtil> wallet;
  // The dialogs are made with the fixture and not by StartWalletLayer, so they keep their contents
  // when a test stops and restarts the layer.
  std::shared_ptr<UIReceiveWalletDialogViewModel> receive = std::make_shared<UIReceiveWalletDialogViewModel>();
  std::shared_ptr<UISwapTokenSelectDialogViewModel> picker = std::make_shared<UISwapTokenSelectDialogViewModel>();
  std::shared_ptr<UIConfirmCreateWalletDialogViewModel> offer = std::make_shared<UIConfirmCreateWalletDialogViewModel>();
  std::shared_ptr<UIWalletV2SecretPhraseViewModel> phrase = std::make_shared<UIWalletV2SecretPhraseViewModel>();
  std::shared_ptr<UIConfirmTransferTokenDialogViewModel> tokenConfirm =
      std::make_shared<UIConfirmTransferTokenDialogViewModel>();
  std::shared_ptr<UIConfirmTransferNFTDialogViewModel> nftConfirm = std::make_shared<UIConfirmTransferNFTDialogViewModel>();
  std::shared_ptr<plat::di::LifetimeScope> scope;
};

}  // namespace nerolu::test
