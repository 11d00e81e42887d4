#pragma once
// UIWalletV2TopMainViewModel: the wallet page's main view model, one per page scene. Its
// load keeps the previous page's name and the page parameter (when it is the wallet
// page's own), hides the header and shows the footer's back button. Offline the page gets
// the test twin, whose load leaves everything as the previous page left it.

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
class UITransactionHistoryDialogViewModel;
class UITransactionSubmitDialogViewModel;
class UITransferNFTViewModel;
class UIWalletV2TopPageParameter;

class UIWalletV2TopMainViewModel : public kiv::UIMainViewModelBase {
 public:
  /// The online view model, or the test twin when the application is offline; its
  /// collaborators come from `resolver`.
  [[nodiscard]] static std::shared_ptr<UIWalletV2TopMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UIWalletV2TopMainViewModel() = default;

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UITransactionHistoryDialogViewModel> TransactionHistoryDialogViewModel;
  std::shared_ptr<UITransactionSubmitDialogViewModel> TransactionSubmitDialogViewModel;
  /// The page shown before this one.
  std::string BeforePageName;
  /// The parameter the page opened with, until the spending state takes it; null when
  /// none or of another type.
  std::shared_ptr<UIWalletV2TopPageParameter> PageParameter;
  /// The NFT a detail page handed over, kept until its transfer has been submitted.
  std::shared_ptr<UITransferNFTViewModel> BeforeDetailPageNFTViewModel;
  /// A buy-zavo visit: the first wallet-tab load hands it to the tab and clears it.
  bool OpenSwapAndBuyZavoAfterWalletLoaded = false;
  /// Set by the wallet tab when it opens the swap for a buy-zavo visit; the swap clears it.
  bool OpenBuyZavoDialogWhenSwapShown = false;

  /// Runs InitCommon and completes at once.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken cancelToken);
  /// Keeps the name and the parameter; header hidden, footer with its back button, no
  /// selection, its callbacks cleared on each change.
  void InitCommon(std::string beforePageName, const std::any& parameter);

  /// The wallet page's own parameter held by `parameter` (a shared pointer to it or to a
  /// page parameter of that type); null otherwise.
  [[nodiscard]] static std::shared_ptr<UIWalletV2TopPageParameter> TakeWalletPageParameter(const std::any& parameter);
};

/// Offline: the load does nothing (no parameter taken, header and footer left as they are).
class UIWalletV2TopTestMainViewModel final : public UIWalletV2TopMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string, std::any, plat::CancellationToken) override { co_return; }
};

}  // namespace nerolu
