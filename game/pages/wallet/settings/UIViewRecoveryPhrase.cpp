/*
 * Shows the warning page that stands before the recovery phrase and moves on when the footer's
 * centre button is pressed. Initialization lets the view model write the header and footer
 * settings first, then applies them to the real frame, colours the icon and hooks the button up to
 * OnClickViewBtn.
 */
#include "game/pages/wallet/settings/UIViewRecoveryPhrase.h"

#include <stdexcept>
#include <utility>

#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/util/ChangeColorDefine.h"
#include "game/app/util/ProjectUtil.h"
#include "game/pages/wallet/settings/UIViewRecoveryPhraseMainViewModel.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"

namespace nerolu {

// The icon link is remade for the copy; the view model is not carried over, so a copy needs its
// own Inject.
UIViewRecoveryPhrase::UIViewRecoveryPhrase(const UIViewRecoveryPhrase& other)
    : Cloneable(other), iconImage(kiv::ComponentLink<plat::Image>::CopyFor(other.iconImage, other)) {}

void UIViewRecoveryPhrase::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UIViewRecoveryPhraseMainViewModel>();
}

plat::Task<> UIViewRecoveryPhrase::InitializeMainUIAsync(std::string, std::string, std::any,
                                                         plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the view-recovery-phrase page has no view model");
  // Keeps the page alive across the awaits below, which go on using its members.
  const auto keepAlive = SharedSelf();
  plat::Task<> load = viewModel->LoadAsync(token);
  co_await load;
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> frame = footer->InitializeAsync(token);
    // The button's label and state are set only after the footer has finished initializing, so
    // that this setup cannot overwrite them.
    co_await frame;
    footer->SetCenterButtonText(kiv::KivLocalize::Str("ViewRecoveryPhraseString", "View"));
    // The page asks for no input, so the button can be pressed from the start.
    footer->SetInteractiveCenterButton(true);
  }
  if (const auto icon = iconImage.Get(*this))
    icon->set_color(ChangeColorDefine::GetColor(ProjectUtil::GetCurrentChainKind(), ChangeColorDefineColorType::Sub3));
  if (viewModel->PageFooterViewModel) {
    // The footer model is shared beyond this page, so its callback holds the page weakly and does
    // nothing once the page is gone.
    const std::weak_ptr<UIViewRecoveryPhrase> weak = WeakSelfOf(*this);
    viewModel->PageFooterViewModel->OnCenterButtonAction = [weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickViewBtn();
    };
  }
  plat::Task<> bind = SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

void UIViewRecoveryPhrase::OnClickViewBtn() {
  kiv::KivPage::ChangePage("recovery_phrase", nullptr, true, /*isNotPushPageHistory=*/true);
}

}  // namespace nerolu
