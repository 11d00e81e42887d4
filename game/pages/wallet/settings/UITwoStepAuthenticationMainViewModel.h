#pragma once
// The two-step page's view model: the footer's model and its settings for this page (the
// back button, kept after use, when an authenticator is set up; else no footer).

#include <memory>

#include "framework/ui/main/UIMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIPageFooterViewModel;

class UITwoStepAuthenticationMainViewModel : public kiv::UIMainViewModelBase {
 public:
  [[nodiscard]] static std::shared_ptr<UITwoStepAuthenticationMainViewModel> Create(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;

  plat::Task<> LoadAsync(plat::CancellationToken token);
};

}  // namespace nerolu
