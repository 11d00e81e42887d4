#pragma once
// The view-recovery-phrase page's view model: the frame's header and footer models and
// their settings for this page (no header; the centre "View" and back buttons).

#include <memory>

#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIPageFooterViewModel;
class UIPageHeaderViewModel;

class UIViewRecoveryPhraseMainViewModel : public UIProjectMainViewModelBase {
 public:
  [[nodiscard]] static std::shared_ptr<UIViewRecoveryPhraseMainViewModel> Create(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;

  plat::Task<> LoadAsync(plat::CancellationToken token);
};

}  // namespace nerolu
