#pragma once
// Shared by the tackle, deck-cell and craft dialog tests: the dialog fixture with a UTC
// clock that moves only when told, the server's feature list read through the version
// service (from the local game server), a local wallet that exists or not (its phrase in an
// in-memory secure store), the buy-zavo button's page changes recorded, and presses on the
// add-point steppers as a player's press and release.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/chain/EvmChainController.h"
#include "game/domain/version/VersionInfo.h"
#include "game/ui/controls/button/UILongTapButton.h"
#include "game/ui/parts/wallet/UIBuyZavo.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/cache/LocalUserWalletCacheController.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/service/LocalUserWalletRepository.h"
#include "game/wallet/storage/ISecureDataRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/time/UtcClock.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/game/ui/dialog/DialogWalletSupport.h"

namespace nerolu::test {

/// The secure store in memory.
class TackleDialogMemorySecureStore final : public ISecureDataRepository {
 public:
  bool Save(const std::string& key, const std::string& value) override {
    entries[key] = value;
    return true;
  }
  [[nodiscard]] SecureReadResult Read(const std::string& key) override {
    const auto it = entries.find(key);
    if (it == entries.end()) return {};
    return {SecureReadState::Found, it->second};
  }
  bool Delete(const std::string& key) override {
    entries.erase(key);
    return true;
  }
  std::map<std::string, std::string> entries;
};

class TackleDialogFixture : public DialogFixture, public DialogTestWallet {
 public:
  /// The root scope's singleton, for the tables' fill functions.
  template <class VM>
  [[nodiscard]] std::shared_ptr<VM> ModelOf() const {
    return Model<VM>();
  }
  /// A press and release of the long-tap button at `path` of the dialog of `key`; false
  /// when it was not interactable.
  bool PressLongTap(const std::string& key, const std::string& path) {
    auto* object = Find(key, path);
    const auto button = object ? object->GetComponent<UILongTapButton>() : nullptr;
    if (!button) {
      ADD_FAILURE() << key << ": no long-tap button at " << path;
      return false;
    }
    const bool took = button->IsInteractable();
    button->OnButtonDown();
    button->OnButtonUp();
    Frame();
    return took;
  }

 protected:
  static constexpr const char* kWalletPhrase = "test test test test test test test test test test test junk";

  void SetUp() override {
    DialogFixture::SetUp();
    LocalUserWalletSaveFileUtil::SetRepository(secureStore);
    // The chain the wallet's address is derived for; nothing is ever sent to it.
    BindWallet("local", "", nullptr, {}, "1337");
    UIBuyZavo::ChangePageHook = [this](const UIBuyZavo::WalletPageChange& change) { pageChanges.push_back(change); };
  }
  void TearDown() override {
    UIBuyZavo::ChangePageHook = nullptr;
    versionFacade.reset();
    UnbindWallet();
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    DialogFixture::TearDown();
  }

  /// A local wallet exists from now on (its phrase stored), or none does.
  void SetWalletCreated(bool created) {
    if (created) {
      ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kWalletPhrase}));
    } else {
      LocalUserWalletSaveFileUtil::DeleteLocalWalletData();
    }
    ASSERT_EQ(LocalUserWalletUtil::IsWalletCreated(), created);
  }
  /// The server's feature list, as the version service reads it from the local game server
  /// (the peers started on first use).
  void SetFeatures(std::vector<std::string> features) {
    if (!peers) StartPeers();
    peers->server.SetVersions({"1", "1", "{}", std::move(features)});
    if (!versionFacade) versionFacade = std::make_unique<VersionInfoUtil>(versions);
    auto read = versions->GetVersionInfoAsync(false, true);
    ASSERT_TRUE(RunUntil([&] { return read.IsCompleted(); }));
    (void)read.Result();
  }


  plat::ManualUtcClock clock;
  std::shared_ptr<TackleDialogMemorySecureStore> secureStore = std::make_shared<TackleDialogMemorySecureStore>();
  std::shared_ptr<VersionInfoService> versions = std::make_shared<VersionInfoService>();
  std::unique_ptr<VersionInfoUtil> versionFacade;
  std::vector<UIBuyZavo::WalletPageChange> pageChanges;
};

}  // namespace nerolu::test
