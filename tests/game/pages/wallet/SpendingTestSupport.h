#pragma once
// The spending tab's tests: the wallet page's fixture with the local game server (one
// signed-in player, MessagePack replies) and the wallet facade bound over it as the
// game-play scope binds it (the supported tokens and NFT kinds of a settings table, the
// spending side's server calls), and a page scope holding what the spending view model
// is injected with. The player's authenticator codes can be switched on, and helpers give
// the code of now.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/settings/EvmChainSettings.h"
#include "framework/core/util/Kiv.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/spending/UIWalletV2SpendingTopViewModel.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/settings/LocalUserWalletSettings.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/GameObject.h"
#include "tests/game/pages/wallet/WalletPageTestSupport.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/SecondFactors.h"

namespace nerolu::test {

/// Every kind the spending side knows, USDC (no spending balance) and XT1 (no spending list) included.
inline const char* const kSpendingSettings = R"({
  "supportTokenList": [
    {"tokenName": "Util Token", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
    {"tokenName": "Game Token", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
    {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4, "isNative": true},
    {"tokenName": "USD Coin", "tokenType": "USDC", "contractKind": "USDC", "decimalPlacesNum": 2}
  ],
  "supportNftList": [
    {"tokenName": "Tackle", "tokenType": "TACKLE", "contractKind": "TACKLE"},
    {"tokenName": "Tackle Box", "tokenType": "TACKLE_BOX", "contractKind": "TACKLE_BOX"},
    {"tokenName": "Squid", "tokenType": "XT1", "contractKind": "ITEM"},
    {"tokenName": "Item", "tokenType": "ITEM", "contractKind": "ITEM"}
  ]
})";

class SpendingFixture : public WalletPageFixture {
 protected:
  void SetUp() override {
    WalletPageFixture::SetUp();
    StartPeers();
    kiv::Kiv::SetOnline(true);
    BindSpendingWallet(kSpendingSettings);
  }
  void TearDown() override {
    spendingScope.reset();
    wallet.reset();
    for (auto* object : {walletObject.get(), projectObject.get(), chainObject.get()})
      if (object) plat::Object::DestroyImmediate(object);
    kiv::Kiv::SetOnline(false);
    WalletPageFixture::TearDown();
  }

  /// The wallet facade over a repository whose supported tokens and NFT kinds are those of
  /// `settingsJson` (the spending calls go to the local game server), and a new page scope
  /// over it.
  void BindSpendingWallet(const char* settingsJson) {
    chainObject = plat::GameObject::Create("Chain");
    chain = chainObject->AddComponent<kiv::EvmChainController>();
    auto chainSettings = std::make_shared<kiv::EvmChainSettings>();
    chainSettings->chainName = "local";
    chainSettings->chainDisplayName = "Local";
    chainSettings->chainId = "1337";
    chain->CurrentChainSettings = chainSettings;
    projectObject = plat::GameObject::Create("EvmProjectChainController");
    projectChain = projectObject->AddComponent<EvmProjectChainController>();
    walletRepository = std::make_shared<LocalUserWalletRepository>(chain, projectChain);
    walletRepository->InitCommon(std::make_shared<const WalletSettings>(WalletSettings::FromJson(settingsJson)));
    walletObject = plat::GameObject::Create("Wallet");
    walletController = walletObject->AddComponent<LocalUserWalletController>();
    walletCache = walletObject->AddComponent<LocalUserWalletCacheController>();
    walletController->Inject(walletRepository, nullptr);
    wallet = std::make_unique<LocalUserWalletUtil>(walletController, walletCache);
    spendingScope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
        "SpendingScope", rootScope, [this](plat::di::ContainerBuilder& builder) {
          builder.RegisterInstance(walletController);
          builder.Register<UICommonListFrameViewModel>();
          builder.Register<UIWalletV2TopMainViewModel>(
              [](plat::di::IObjectResolver& r) { return UIWalletV2TopMainViewModel::Create(r); });
        });
  }

  /// A spending view model as the page's scope makes it (online or offline by Kiv).
  std::shared_ptr<UIWalletV2SpendingTopViewModel> MakeViewModel() {
    return UIWalletV2SpendingTopViewModel::Create(*spendingScope->container());
  }

  [[nodiscard]] std::uint64_t UserId() const { return peers->player.userId; }
  kiv::test::LocalGameServer& Server() { return peers->server; }
  /// Switches the player's authenticator codes on; the code of the server's now.
  void EnableOtp() {
    Server().EditState([&](kiv::test::gameserver::ModelState& s) { s.players.at(UserId()).social.otpSecret = kOtpSecret; });
  }
  [[nodiscard]] std::string OtpNow() const {
    return kiv::test::gameserver::OtpCodeFor(kOtpSecret, peers->peerClock->NowMs());
  }
  /// The player's moves between spending and the chain, oldest first.
  std::vector<kiv::test::gameserver::TransferRecord> Transfers() {
    std::vector<kiv::test::gameserver::TransferRecord> out;
    Server().ReadState([&](const kiv::test::gameserver::ModelState& s) { out = s.players.at(UserId()).social.transfers; });
    return out;
  }
  void AddTransfer(kiv::test::gameserver::TransferRecord record) {
    Server().EditState(
        [&](kiv::test::gameserver::ModelState& s) { s.players.at(UserId()).social.transfers.push_back(std::move(record)); });
  }

  static constexpr const char* kOtpSecret = "JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP";

  std::shared_ptr<plat::GameObject> chainObject, projectObject, walletObject;
  std::shared_ptr<kiv::EvmChainController> chain;
  std::shared_ptr<EvmProjectChainController> projectChain;
  std::shared_ptr<LocalUserWalletRepository> walletRepository;
  std::shared_ptr<LocalUserWalletController> walletController;
  std::shared_ptr<LocalUserWalletCacheController> walletCache;
  std::unique_ptr<LocalUserWalletUtil> wallet;
  std::shared_ptr<plat::di::LifetimeScope> spendingScope;
};

}  // namespace nerolu::test
