#pragma once
// The wallet settings page's view model: the frame's header and footer models and their
// settings for this page (no header, the back button only, callbacks cleared after use),
// the verification dialog's model, and the backup key's calls and replies (shared with the
// spending tab). It lives as long as the page.

#include <any>
#include <memory>
#include <string>

#include "game/pages/wallet/backup/WalletBackupKeyViewModel.h"
#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIAuthenticationDialogViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;

class UIWalletSettingMainViewModel : public UIProjectMainViewModelBase, public WalletBackupKeyViewModel {
 public:
  [[nodiscard]] static std::shared_ptr<UIWalletSettingMainViewModel> Create(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UIAuthenticationDialogViewModel> AuthenticationDialogViewModel;

  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
};

}  // namespace nerolu
