// The wallet page's three roads to a wallet: creating one, importing a typed recovery
// phrase, and restoring the backup from the cloud drive. Each shows its top, moves it
// between its steps as the top's events arrive, and ends in a state that finishes the
// wallet through the wallet tab's view model.
//
// A road never stores a wallet whose address differs from the one the game server holds
// for the player: a creation never replaces a server-held address, and a restored phrase
// must derive that same address (compared as 20-byte values). The phrase, the passcode
// and the typed phrase are cleared from the flow's view models however the road ends: each
// final state holds a scope that clears them on every exit (stored, not stored, refused,
// cancelled or failed), and a back to the phrase entry drops the phrase accepted before.

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/chain/crypto/Address.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/pages/wallet/IUIWalletV2WalletTopViewModel.h"
#include "game/pages/wallet/UIWalletV2CreateWalletTop.h"
#include "game/pages/wallet/UIWalletV2GoogleDriveImportWalletTop.h"
#include "game/pages/wallet/UIWalletV2ImportWalletTop.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/page/UIWalletV2Top.h"
#include "game/pages/wallet/page/WalletPageOverlayScopes.h"
#include "game/pages/wallet/state/UIWalletV2TopStateConst.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"

namespace nerolu {

namespace {

using OnboardingC = UIWalletV2TopStateConst;

void SendWalletTopLinkEvent(const char* linkType, bool success) {
  const kiv::AnalyticsEventParameters parameters{{"cp_wallet_link_type", std::string(linkType)},
                                                 {"af_success", success}};
  kiv::KivAnalytics::SendEventCount("WalletLink", &parameters);
}

// Two address texts name the same account (their 20 bytes are equal); a text that is no
// address matches nothing.
bool IsSameWalletTopAddress(const std::string& a, const std::string& b) {
  if (!kiv::chain::IsAddressText(a) || !kiv::chain::IsAddressText(b)) return false;
  return kiv::chain::ParseAddress(a) == kiv::chain::ParseAddress(b);
}

void ClearOnboardingSecretsOf(const std::shared_ptr<UIWalletV2SecretPhraseViewModel>& phrase,
                              const std::shared_ptr<IUIWalletV2WalletTopViewModel>& wallet) {
  if (phrase) WipeSecretText(phrase->SecretPhrase);
  if (wallet) wallet->ClearOnboardingSecrets();
}

// Clears the road's secrets when a final state ends, however it ends. It holds the view
// models themselves, so it never reaches back into a page that has gone meanwhile.
class OnboardingSecretsScope {
 public:
  explicit OnboardingSecretsScope(const UIWalletV2Top::Services& services)
      : phrase_(services.secretPhraseViewModel), wallet_(services.walletViewModel) {}
  ~OnboardingSecretsScope() { ClearOnboardingSecretsOf(phrase_, wallet_); }
  OnboardingSecretsScope(const OnboardingSecretsScope&) = delete;
  OnboardingSecretsScope& operator=(const OnboardingSecretsScope&) = delete;

 private:
  std::shared_ptr<UIWalletV2SecretPhraseViewModel> phrase_;
  std::shared_ptr<IUIWalletV2WalletTopViewModel> wallet_;
};

}  // namespace

void UIWalletV2Top::RegisterOnboardingStateFunctions(kiv::FunctionStateTable<UIWalletV2Top>& table) {
  AddState(table, "State_LoadCreateWalletTop", &UIWalletV2Top::State_LoadCreateWalletTop);
  AddState(table, "State_CreateWalletTop_CreatePc", &UIWalletV2Top::State_CreateWalletTop_CreatePc);
  AddState(table, "State_CreateWalletTop_SkipSpCheck", &UIWalletV2Top::State_CreateWalletTop_SkipSpCheck);
  AddState(table, "State_CreateWalletTop_DisplaySp", &UIWalletV2Top::State_CreateWalletTop_DisplaySp);
  AddState(table, "State_CreateWalletTop_InputTestSp", &UIWalletV2Top::State_CreateWalletTop_InputTestSp);
  AddState(table, "State_CreateWalletTop_CreateWallet", &UIWalletV2Top::State_CreateWalletTop_CreateWallet);
  AddState(table, "State_LoadImportWalletTop", &UIWalletV2Top::State_LoadImportWalletTop);
  AddState(table, "State_ImportWalletTop_InputSp", &UIWalletV2Top::State_ImportWalletTop_InputSp);
  AddState(table, "State_ImportWalletTop_CreatePc", &UIWalletV2Top::State_ImportWalletTop_CreatePc);
  AddState(table, "State_ImportWalletTop_ImportWallet", &UIWalletV2Top::State_ImportWalletTop_ImportWallet);
  AddState(table, "State_LoadGoogleDriveImportWalletTop", &UIWalletV2Top::State_LoadGoogleDriveImportWalletTop);
  AddState(table, "State_GoogleDriveImportWalletTop_CreatePc", &UIWalletV2Top::State_GoogleDriveImportWalletTop_CreatePc);
  AddState(table, "State_GoogleDriveImportWalletTop_CreateWallet",
            &UIWalletV2Top::State_GoogleDriveImportWalletTop_CreateWallet);
}

void UIWalletV2Top::ClearOnboardingSecrets() {
  ClearOnboardingSecretsOf(services_.secretPhraseViewModel, services_.walletViewModel);
}

plat::Task<bool> UIWalletV2Top::IsServerAddressCompatibleAsync(std::string phrase, plat::CancellationToken cancelToken) {
  const std::optional<std::string> server = co_await wallet.GetSavedServerWalletAddressAsync(cancelToken);
  if (!server || server->empty()) co_return true;
  const std::optional<std::string> derived = wallet.AddressOfPhrase(phrase);
  co_return derived && IsSameWalletTopAddress(*server, *derived);
}

// --- creation -------------------------------------------------------------------------------------

plat::Task<> UIWalletV2Top::State_LoadCreateWalletTop(Machine&, std::any, plat::CancellationToken) {
  PublishDisplayState(UIWalletV2TopDisplayState::CreateWallet, nullptr);
  co_return;
}

plat::Task<> UIWalletV2Top::State_CreateWalletTop_CreatePc(Machine&, std::any, plat::CancellationToken) {
  if (services_.createWalletTop) services_.createWalletTop->SetDisplayMode(EUIWalletV2CreateWalletTopDisplayMode::CreatePc);
  co_return;
}

plat::Task<> UIWalletV2Top::State_CreateWalletTop_DisplaySp(Machine&, std::any, plat::CancellationToken) {
  if (services_.createWalletTop) services_.createWalletTop->SetDisplayMode(EUIWalletV2CreateWalletTopDisplayMode::DisplaySp);
  co_return;
}

plat::Task<> UIWalletV2Top::State_CreateWalletTop_InputTestSp(Machine&, std::any, plat::CancellationToken) {
  // The phrase test is not shown on this road.
  ChangeState(OnboardingC::CreateWalletTop_SkipSpCheck);
  co_return;
}

plat::Task<> UIWalletV2Top::State_CreateWalletTop_SkipSpCheck(Machine&, std::any, plat::CancellationToken) {
  // A phrase the flow already holds (the one shown) is the one stored.
  if (services_.secretPhraseViewModel && services_.secretPhraseViewModel->SecretPhrase.empty()) {
    services_.secretPhraseViewModel->SecretPhrase = wallet.CreateSecretRecoveryPhrase();
  }
  ChangeState(OnboardingC::CreateWalletTop_CreateWallet);
  co_return;
}

plat::Task<> UIWalletV2Top::State_CreateWalletTop_CreateWallet(Machine&, std::any, plat::CancellationToken ct) {
  const OnboardingSecretsScope secrets(services_);
  bool stored = false;
  {
    WalletPageLoadingScope loading(true);
    const std::string phrase = services_.secretPhraseViewModel ? services_.secretPhraseViewModel->SecretPhrase : std::string();
    const bool compatible = co_await IsServerAddressCompatibleAsync(phrase, ct);
    if (compatible) {
      plat::Task<bool> finish = services_.walletViewModel->FinishCreateWalletAsync(ct);
      stored = co_await finish;
    }
  }
  if (ct.IsCancellationRequested()) co_return;
  if (!stored) {
    plat::Task<> alert = ShowWalletSaveFailedDialogAsync(ct);
    co_await alert;
    co_return;
  }
  kiv::KivUI::DisplayNotification(kiv::KivLocalize::Str("WalletString", "WalletCreationSuccess"));
  _showSaveRecoveryPhraseDialog = true;
  SendWalletTopLinkEvent("Create", true);
  ExecStateEvent(OnboardingC::CreateWalletTop_CreateWalletEvent::CreateSuccess);
}

// --- typed import ---------------------------------------------------------------------------------

plat::Task<> UIWalletV2Top::State_LoadImportWalletTop(Machine&, std::any, plat::CancellationToken) {
  WalletPageLoadingScope loading;
  if (services_.walletViewModel) services_.walletViewModel->BindImportWalletCheck();
  PublishDisplayState(UIWalletV2TopDisplayState::ImportWallet, nullptr);
  co_return;
}

plat::Task<> UIWalletV2Top::State_ImportWalletTop_InputSp(Machine&, std::any, plat::CancellationToken) {
  if (services_.viewModel && services_.viewModel->PageFooterViewModel) {
    services_.viewModel->PageFooterViewModel->IsAutoClearCallback = false;
  }
  // The entry starts empty, also after a back from the passcode: a phrase accepted before
  // is not kept behind it.
  ClearOnboardingSecrets();
  if (services_.importWalletTop) services_.importWalletTop->SetDisplayMode(EUIWalletV2ImportWalletTopDisplayMode::InputSp);
  co_return;
}

plat::Task<> UIWalletV2Top::State_ImportWalletTop_CreatePc(Machine&, std::any, plat::CancellationToken) {
  if (services_.importWalletTop) services_.importWalletTop->SetDisplayMode(EUIWalletV2ImportWalletTopDisplayMode::CreatePc);
  co_return;
}

plat::Task<> UIWalletV2Top::State_ImportWalletTop_ImportWallet(Machine&, std::any, plat::CancellationToken ct) {
  const OnboardingSecretsScope secrets(services_);
  bool stored = false;
  {
    WalletPageLoadingScope loading;
    plat::Task<bool> finish = services_.walletViewModel->FinishImportWalletAsync(ct);
    stored = co_await finish;
    if (stored) {
      kiv::KivUI::DisplayNotification(kiv::KivLocalize::Str("SpendingString", "WalletImportSuccess"));
    } else if (!ct.IsCancellationRequested()) {
      // The alert shows above the overlay, which closes after it.
      plat::Task<> alert = ShowWalletSaveFailedDialogAsync(ct);
      co_await alert;
    }
  }
  SendWalletTopLinkEvent("Import", stored);
  if (!stored || ct.IsCancellationRequested()) co_return;
  ExecStateEvent(OnboardingC::ImportWalletTop_ImportWalletEvent::ImportSuccess);
}

// --- cloud-drive restore --------------------------------------------------------------------------

plat::Task<> UIWalletV2Top::State_LoadGoogleDriveImportWalletTop(Machine&, std::any, plat::CancellationToken) {
  PublishDisplayState(UIWalletV2TopDisplayState::GoogleDriveImportWallet, nullptr);
  co_return;
}

plat::Task<> UIWalletV2Top::State_GoogleDriveImportWalletTop_CreatePc(Machine&, std::any, plat::CancellationToken) {
  if (services_.googleDriveImportWalletTop) {
    services_.googleDriveImportWalletTop->SetDisplayMode(EUIWalletV2GoogleDriveImportWalletTopDisplayMode::CreatePc);
  }
  co_return;
}

plat::Task<> UIWalletV2Top::State_GoogleDriveImportWalletTop_CreateWallet(Machine&, std::any, plat::CancellationToken ct) {
  const OnboardingSecretsScope secrets(services_);
  bool stored = false;
  {
    WalletPageLoadingScope loading(true);
    const std::string phrase = services_.secretPhraseViewModel ? services_.secretPhraseViewModel->SecretPhrase : std::string();
    // The restored phrase must be the account the server knows for this player.
    bool compatible = false;
    if (!phrase.empty()) compatible = co_await IsServerAddressCompatibleAsync(phrase, ct);
    if (compatible) {
      plat::Task<bool> finish = services_.walletViewModel->FinishCreateWalletAsync(ct);
      stored = co_await finish;
    }
  }
  if (ct.IsCancellationRequested()) co_return;
  if (!stored) {
    plat::Task<> alert = ShowWalletSaveFailedDialogAsync(ct);
    co_await alert;
    co_return;
  }
  kiv::KivUI::DisplayNotification(kiv::KivLocalize::Str("SpendingString", "WalletImportSuccess"));
  _showSaveRecoveryPhraseDialog = false;
  SendWalletTopLinkEvent("Import", true);
  ExecStateEvent(OnboardingC::CreateWalletTop_CreateWalletEvent::CreateSuccess);
}

}  // namespace nerolu
