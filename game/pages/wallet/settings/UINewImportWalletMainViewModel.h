#pragma once
// The phrase import page's view model: the frame's header and footer models and their
// settings for this page (no header; the centre "Import" and back buttons).

#include <memory>

#include "framework/ui/main/UIMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIPageFooterViewModel;
class UIPageHeaderViewModel;

class UINewImportWalletMainViewModel : public kiv::UIMainViewModelBase {
 public:
  [[nodiscard]] static std::shared_ptr<UINewImportWalletMainViewModel> Create(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;

  plat::Task<> LoadAsync(plat::CancellationToken token);
};

}  // namespace nerolu
