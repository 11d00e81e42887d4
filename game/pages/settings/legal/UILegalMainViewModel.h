#pragma once
// UILegalMainViewModel: the legal page's view model. It hides the header, sets the footer
// (back button alone) and puts the credits text of the game master data into the credits
// dialog's shared view model. No server call; the page has no offline twin.

#include <any>
#include <memory>
#include <string>

#include "framework/ui/main/UIMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {
class DataModelContainer;
}
namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UICreditsDialogViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;

class UILegalMainViewModel : public kiv::UIMainViewModelBase {
 public:
  UILegalMainViewModel();
  ~UILegalMainViewModel() override;

  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UICreditsDialogViewModel> CreditsDialogViewModel;

  /// Header hidden, footer with the back button alone, the credits text; completes at once.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);

 private:
  std::shared_ptr<kiv::DataModelContainer> _dataModelContainer;
};

}  // namespace nerolu
