/*
 * Sets the legal page up in a fixed order and answers its three buttons. Set-up runs the base
 * class, then the view model's load, and only then applies the header mode that the load wrote and
 * initializes the footer; binding the buttons and the view model comes last. The two document
 * buttons read their address from the master data when pressed, while the credits button opens a
 * dialog whose text the load has already stored.
 */
#include "game/pages/settings/legal/UILegal.h"

#include <stdexcept>
#include <utility>

#include "framework/data/model/DataModelContainer.h"
#include "game/pages/settings/legal/UILegalMainViewModel.h"
#include "game/protocol/master/GameMasterData.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/document/ExternalLinkOpener.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/async/TaskScope.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/ClickHandlerName.h"

namespace nerolu {

void UILegal::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UILegalMainViewModel>();
  _dataModelContainer = resolver.TryResolve<kiv::DataModelContainer>();
}

plat::Task<> UILegal::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                            plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the legal page has no view model");
  // The page may be destroyed during one of the awaits below, so it is locked again before its
  // members are used. The local viewModel copy keeps the view model alive meanwhile.
  const std::weak_ptr<UILegal> weak = WeakSelfOf(*this);
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> init = footer->InitializeAsync(token);
    co_await init;
  }
  if (const auto page = weak.lock()) {
    page->BindNamedButtons();
    plat::Task<> bind = page->SetViewModelAsync(viewModel, token, true);
    co_await bind;
  }
}

void UILegal::BindNamedButtons() {
  // A second set-up of the same page must not add the listeners again, or one press would run its
  // handler twice. The copy constructor leaves the flag false, so a cloned page binds its own
  // buttons.
  if (buttonsBound_) return;
  buttonsBound_ = true;
  const std::weak_ptr<UILegal> weak = WeakSelfOf(*this);
  for (const auto& named : gameObject().GetComponentsInChildren<plat::ClickHandlerName>(true)) {
    void (UILegal::*handler)() = nullptr;
    if (named->handlerName == "OnClickTermsOfUseButton")
      handler = &UILegal::OnClickTermsOfUseButton;
    else if (named->handlerName == "OnClickPrivacyPolicyButton")
      handler = &UILegal::OnClickPrivacyPolicyButton;
    else if (named->handlerName == "OnClickCreditsButton")
      handler = &UILegal::OnClickCreditsButton;
    // Handler names other than these three are skipped, so the page leaves those buttons without a
    // listener from here.
    if (!handler) continue;
    if (const auto button = named->gameObject().GetComponent<plat::Button>())
      button->onClick().AddListener([weak, handler] {
        // The button may outlive the page, so the listener holds no strong reference and a press
        // does nothing once the page is gone or no longer alive.
        if (const auto page = weak.lock(); page && page->IsAlive()) ((*page).*handler)();
      });
  }
}

void UILegal::OnClickTermsOfUseButton() {
  const std::string address = _dataModelContainer ? _dataModelContainer->Get<GameMasterData>()->TermsOfUseUrl : std::string();
  ExternalLinkOpener::OpenInBrowser(address);
}

void UILegal::OnClickPrivacyPolicyButton() {
  const std::string address = _dataModelContainer ? _dataModelContainer->Get<GameMasterData>()->UserPrivacyUrl : std::string();
  ExternalLinkOpener::OpenInBrowser(address);
}

void UILegal::OnClickCreditsButton() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UILegal> self, plat::CancellationToken scope) -> plat::Task<> {
    plat::Task<> run = self->OnClickCreditsButtonImplAsync(scope);
    co_await run;
  }));
}

plat::Task<> UILegal::OnClickCreditsButtonImplAsync(plat::CancellationToken token) {
  plat::Task<std::int64_t> dialog = UIUtil::OpenCreditsDialogAsync(std::move(token));
  (void)co_await dialog;
}

}  // namespace nerolu
