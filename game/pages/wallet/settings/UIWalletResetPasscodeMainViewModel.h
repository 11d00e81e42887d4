#pragma once
// The reset-passcode page's view model: the frame's header and footer settings for this
// page (no header; the centre "Next" and back buttons) and the two checks of the codes the
// player types: the authenticator code through the game server's two-step check
// (verifyOtp), the e-mail code through the container's IWalletResetMailCodeCheck (the
// refusing default when it holds none). Both are virtual, so a page test answers in their
// place.

#include <memory>
#include <string>

#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class IWalletResetMailCodeCheck;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;

class UIWalletResetPasscodeMainViewModel : public UIProjectMainViewModelBase {
 public:
  [[nodiscard]] static std::shared_ptr<UIWalletResetPasscodeMainViewModel> Create(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<IWalletResetMailCodeCheck> MailCodeCheck;

  /// Header hidden; footer with the centre and back buttons, callbacks kept.
  plat::Task<> LoadAsync(std::string beforePageName, plat::CancellationToken token);
  /// Whether the game server accepts `code` as the player's authenticator code; false when
  /// it does not answer.
  virtual plat::Task<bool> VerifyAuthenticatorCodeAsync(std::string code, plat::CancellationToken token);
  /// Whether `code` is the e-mail code sent to the player.
  virtual plat::Task<bool> VerifyMailCodeAsync(std::string code, plat::CancellationToken token);
};

}  // namespace nerolu
