#pragma once
// The wallet tab's fixture with what the onboarding's steps stand on beside it: the user
// record in the peers' data model store (under their save key), the flag service over a
// store in memory, the passcode and import view models, and the page scope that hands them
// out. Helpers read and set the wallet address the server holds for the player.

#include <memory>
#include <optional>
#include <string>

#include "framework/core/flag/FlagController.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/ui/parts/wallet/UIWalletNewImportWalletViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2WalletMakePasscodeViewModel.h"
#include "tests/game/pages/wallet/wallettab/WalletTabTestSupport.h"
#include "tests/support/MemoryFlagAdapter.h"

namespace nerolu::test {

class WalletOnboardingFixture : public WalletTabFixture {
 protected:
  void SetUp() override {
    WalletTabFixture::SetUp();
    userRecord = std::make_shared<LocalUserDataRepository>(peers->models, storage);
    auto start = userRecord->InitializeServiceAsync({});
    RunToEnd(start);
    userData = std::make_unique<LocalUserDataUtil>(userRecord);
    flags->SetAdapter(flagStore);
  }
  void TearDown() override {
    if (userData) userData->Dispose();
    userData.reset();
    if (userRecord) userRecord->Dispose();
    WalletTabFixture::TearDown();
  }

  /// The page's scope `name` with the onboarding's view models and the flag service, as the
  /// root scope gives them.
  void MakeOnboardingScope(const char* name) {
    scope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(name, rootScope, [this](plat::di::ContainerBuilder& builder) {
      builder.RegisterInstance(controller);
      builder.Register<UICommonListFrameViewModel>();
      builder.RegisterInstance(receive);
      builder.RegisterInstance(picker);
      builder.RegisterInstance(offer);
      builder.RegisterInstance(phrase);
      builder.RegisterInstance(tokenConfirm);
      builder.RegisterInstance(nftConfirm);
      builder.RegisterInstance(passcode);
      builder.RegisterInstance(typed);
      builder.RegisterInstance(flags);
    });
  }

  /// What the server holds as the player's wallet address.
  std::optional<std::string> ServerAddress() {
    std::optional<std::string> held;
    peers->server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
      held = s.players.at(peers->player.userId).social.walletAddress;
    });
    return held;
  }
  void SetServerAddress(std::optional<std::string> address) {
    peers->server.EditState([&](kiv::test::gameserver::ModelState& s) {
      s.players.at(peers->player.userId).social.walletAddress = std::move(address);
    });
  }

  std::shared_ptr<LocalUserDataRepository> userRecord;
  std::unique_ptr<LocalUserDataUtil> userData;
  std::shared_ptr<kiv::FlagController> flags = std::make_shared<kiv::FlagController>();
  std::shared_ptr<test_support::MemoryFlagAdapter> flagStore = std::make_shared<test_support::MemoryFlagAdapter>();
  std::shared_ptr<UIWalletV2WalletMakePasscodeViewModel> passcode = std::make_shared<UIWalletV2WalletMakePasscodeViewModel>();
  std::shared_ptr<UIWalletNewImportWalletViewModel> typed = std::make_shared<UIWalletNewImportWalletViewModel>();
};

}  // namespace nerolu::test
