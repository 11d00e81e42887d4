#pragma once
// UIChatMainViewModel: the chat page's view model: the address of the chat site to show,
// and the shared header and footer modes. Opened by the page changer (not as the home
// overlay) the page hides both; the home overlay leaves them as the home page set them.
// There is no server call and no offline twin: Create makes this class in both modes.

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIPageFooterViewModel;
class UIPageHeaderViewModel;

class UIChatMainViewModel : public UIProjectMainViewModelBase {
 public:
  [[nodiscard]] static std::shared_ptr<UIChatMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UIChatMainViewModel();
  ~UIChatMainViewModel() override;

  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  /// The chat site's address; none until a parameter gives a non-empty one.
  std::optional<std::string> WebViewUrl;

  /// Takes the modes and the address from `parameter` (a UIChatPageParameter); at once.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
};

}  // namespace nerolu
