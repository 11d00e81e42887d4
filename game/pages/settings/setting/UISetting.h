#pragma once
// UISetting: the view of the settings page: the e-mail row, the vibration switch, the
// entries of the volume, performance, language and tips dialogs, the wallet creation or
// wallet settings entry, the e-mail change, account deletion, other-settings and legal
// pages, and the game's X and Discord links. The header stays hidden and the footer's back
// button fires "back". Buttons are bound by their scene handler names (the entry points
// below, "OnClickEmailButton" and so on).
//
// The tips entry shows while the server's features hold "tutorial". The wallet entries are
// decided when the page opens: creation while the wallet feature is on, no wallet is on the
// device and creation is not disabled; the wallet settings while the feature is on and a
// wallet is. A dialog entry loads the settings record into the dialog's view model first
// and saves it only when the dialog closes with "Decision". A guest must register an
// e-mail address before making a wallet: only "Decision" of that notice goes on, to the
// e-mail change page; any other answer stays.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIBlueSettingButton;
class UISettingMainViewModel;

class UISetting final : public plat::Cloneable<UISetting, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  /// The width of the e-mail row's text by locale, in layout units.
  static constexpr std::int32_t EnEmailTextWidth = 586;
  static constexpr std::int32_t JaEmailTextWidth = 420;
  static constexpr std::int32_t ZhEmailTextWidth = 530;

  UISetting() = default;
  UISetting(const UISetting& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UISettingMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  kiv::ComponentLink<UIBlueSettingButton> profileEmailButton;
  kiv::ComponentLink<plat::RectTransform> web3WalletButton;
  kiv::ComponentLink<plat::RectTransform> walletButton;
  kiv::ComponentLink<UIBlueSettingButton> vibrationButton;
  kiv::ComponentLink<plat::RectTransform> tutorialButton;

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  /// Nothing is saved on leaving.
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  void StartMainUI() override {}
  /// The wallet entries by the features and the device's wallet.
  plat::Task<> UpdateViewAsync(std::int32_t changedFlags, plat::CancellationToken token) override;

  // Entry points. Those with an implementation start it on the view's destruction token
  // without awaiting it.
  void OnClickEmailButton();
  void OnClickWeb3WalletButton();
  void OnClickWalletButton();
  void OnClickAudioButton();
  void OnClickPerformanceButton();
  void OnClickLanguageButton();
  void OnClickVibrationButton();
  void OnClickTutorialButton();
  void OnClickLegalButton();
  void OnClickOtherButton();
  void OnClickDeleteAccountBtn();
  void OnClickXButton();
  void OnClickDiscordButton();

  plat::Task<> OnClickAudioButtonImplAsync(plat::CancellationToken token);
  plat::Task<> OnClickPerformanceButtonImplAsync(plat::CancellationToken token);
  plat::Task<> OnClickLanguageButtonImplAsync(plat::CancellationToken token);
  plat::Task<> OnClickVibrationButtonImplAsync(plat::CancellationToken token);
  plat::Task<> OnClickTutorialButtonImplAsync(plat::CancellationToken token);
  /// The wallet creation: a guest's notice first, then the wallet page behind a white fade.
  plat::Task<> OpenWeb3WalletAsync(plat::CancellationToken token);

 private:
  using DialogOpener = plat::Task<std::int64_t> (*)(plat::CancellationToken);
  /// Loads the record into the dialogs' view models, opens the dialog and saves on "Decision".
  plat::Task<> OpenSettingDialogAsync(DialogOpener open, plat::CancellationToken token);
  void StartTask(plat::Task<> (UISetting::*work)(plat::CancellationToken));
  void BindNamedButtons();
  void ApplyEmailTextWidth();

  std::shared_ptr<UISettingMainViewModel> _viewModel;
  bool buttonsBound_ = false;
};

}  // namespace nerolu
