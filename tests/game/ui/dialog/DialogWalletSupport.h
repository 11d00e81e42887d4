#pragma once
// A wallet facade bound for the dialog tests: a chain controller with the given settings, the
// wallet repository over a token table given as the wallet settings' JSON, the controller and
// cache objects, and the token unit names. Fixtures take it beside DialogFixture.

#include <map>
#include <memory>
#include <string>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/settings/EvmChainSettings.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/settings/LocalUserWalletSettings.h"
#include "platform/engine/GameObject.h"

namespace nerolu::test {

class DialogTestWallet {
 protected:
  /// Binds the facade: the chain named `chainName` (shown as `displayName`), the token table of
  /// `walletSettingsJson` (none for null), then `unitNames` as the tokens' unit names (those
  /// set before for none); `chainId` when the test needs one.
  void BindWallet(const char* chainName, const char* displayName, const char* walletSettingsJson,
                  const std::map<std::string, std::string>& unitNames, const char* chainId = "") {
    chainObject = plat::GameObject::Create("Chain");
    chain = chainObject->AddComponent<kiv::EvmChainController>();
    auto chainSettings = std::make_shared<kiv::EvmChainSettings>();
    chainSettings->chainName = chainName;
    chainSettings->chainDisplayName = displayName;
    chainSettings->chainId = chainId;
    chain->CurrentChainSettings = chainSettings;
    walletRepository = std::make_shared<LocalUserWalletRepository>(chain, nullptr);
    if (walletSettingsJson)
      walletRepository->InitCommon(std::make_shared<const WalletSettings>(WalletSettings::FromJson(walletSettingsJson)));
    walletObject = plat::GameObject::Create("Wallet");
    walletController = walletObject->AddComponent<LocalUserWalletController>();
    walletCache = walletObject->AddComponent<LocalUserWalletCacheController>();
    walletController->Inject(walletRepository, nullptr);
    wallet = std::make_unique<LocalUserWalletUtil>(walletController, walletCache);
    if (!unitNames.empty()) LocalUserWalletUtil::SetTokenUnitNames(unitNames);
  }
  /// Drops the facade and destroys its objects (nothing when none was bound).
  void UnbindWallet() {
    wallet.reset();
    for (auto* object : {walletObject.get(), chainObject.get()})
      if (object) plat::Object::DestroyImmediate(object);
  }

  std::shared_ptr<plat::GameObject> chainObject, walletObject;
  std::shared_ptr<kiv::EvmChainController> chain;
  std::shared_ptr<LocalUserWalletRepository> walletRepository;
  std::shared_ptr<LocalUserWalletController> walletController;
  std::shared_ptr<LocalUserWalletCacheController> walletCache;
  std::unique_ptr<LocalUserWalletUtil> wallet;
};

}  // namespace nerolu::test
