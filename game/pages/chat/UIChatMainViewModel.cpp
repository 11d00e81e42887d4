/*
 * Holds the chat page's state: Create builds the view model and takes the shared header and footer
 * models from the resolver, then LoadAsync applies the opening parameter to them. Both models may
 * be null, so each use is guarded.
 */
#include "game/pages/chat/UIChatMainViewModel.h"

#include "game/pages/chat/UIChatPageParameter.h"
#include "game/pages/tackle/params/PageParameterOf.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/di/Container.h"

namespace nerolu {

std::shared_ptr<UIChatMainViewModel> UIChatMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  auto viewModel = std::make_shared<UIChatMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

UIChatMainViewModel::UIChatMainViewModel() = default;
UIChatMainViewModel::~UIChatMainViewModel() = default;

void UIChatMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
}

plat::Task<> UIChatMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken) {
  const auto given = PageParameterOf<UIChatPageParameter>(parameter);
  // A null result here counts as an opening by the page changer, so both bars are hidden.
  if (!given || !given->IsHomeWebOverlay) {
    if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
    if (PageFooterViewModel) PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::Hide;
  }
  // An absent or empty address leaves the earlier WebViewUrl in place, so a later load without one
  // keeps the site.
  if (given && given->WebViewUrl && !given->WebViewUrl->empty()) WebViewUrl = given->WebViewUrl;
  return plat::Task<>::CompletedTask();
}

}  // namespace nerolu
