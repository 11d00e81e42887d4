#pragma once
// The make-passcode page's view model: the frame's header and footer settings for this
// page (no header; the back button only, callbacks kept), where the player came from
// ("WalletResetPasscode" or "Spending") and the first entry of a new passcode.

#include <any>
#include <memory>
#include <string>

#include "framework/ui/main/UIMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIPageFooterViewModel;
class UIPageHeaderViewModel;

class UIWalletMakePasscodeMainViewModel : public kiv::UIMainViewModelBase {
 public:
  [[nodiscard]] static std::shared_ptr<UIWalletMakePasscodeMainViewModel> Create(plat::di::IObjectResolver& resolver);
  ~UIWalletMakePasscodeMainViewModel() override;

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  /// The page shown before was "WalletResetPasscode".
  bool IsFromWalletResetPasscode = false;
  /// The page shown before was "Spending".
  bool IsFromSpending = false;
  /// The first entry of the new passcode.
  std::string NewPasscode;

  /// The footer and header settings and the two origin flags; completes at once.
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  void InitializePageFooterViewModel();
  void InitializePageHeaderViewModel();
  /// Stores nothing: false for every passcode.
  [[nodiscard]] bool CreatePasscode(const std::string& passcode) const;
};

}  // namespace nerolu
