/*
 * Runs the page shown after a tackle box mint, from loading to leaving. InitializeMainUIAsync
 * loads the view model, applies its frame modes, hooks up the collect button and binds;
 * StartMainUI then starts PlayAsync, which picks the cut scene or the alert by the flag set during
 * loading. Both ways out meet in OnClickCollectBtn, where collected_ lets one page change through
 * per initialization. A wait can outlast the page, so the coroutines hold weak pointers to it and
 * lock them again afterwards.
 */
#include "game/pages/tackle/tackleboxget/UITackleBoxGet.h"

#include <stdexcept>
#include <utility>

#include "framework/page/facade/KivPage.h"
#include "framework/page/parameter/IPageParameter.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/pages/tackle/params/UITackleListPageParameter.h"
#include "game/pages/tackle/tackleboxget/UITackleBoxGetMainViewModel.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/cutscene/UITackleBoxGetCutSceneViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/async/TaskScope.h"
#include "platform/localization/LocalizationSystem.h"

namespace nerolu {
namespace {

// Without a localization system the key itself is the text, so "Ok" still reads as Ok. An empty
// table name selects the common strings.
std::string TackleBoxGetText(std::string_view table, std::string_view key) {
  if (!plat::LocalizationSystem::CurrentOrNull()) return std::string(key);
  return table.empty() ? kiv::KivLocalize::CommonStr(key) : kiv::KivLocalize::Str(std::string(table), key);
}

plat::Task<std::int64_t> TackleBoxGetAlertAsync(std::string title, std::string description, plat::CancellationToken token) {
  plat::Task<std::int64_t> open = kiv::KivUI::OpenAlertDialogAsync(std::move(title), std::move(description),
                                                                  TackleBoxGetText({}, "Ok"), std::string(), std::move(token));
  co_return co_await open;
}

}  // namespace

UITackleBoxGet::Actions UITackleBoxGet::Actions::Default() {
  Actions a;
  a.PlayTackleBoxGetCutScene = &UIUtil::PlayTackleBoxGetCutSceneAsync;
  a.OpenAlert = &TackleBoxGetAlertAsync;
  a.ChangePage = [](const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter) {
    kiv::KivPage::ChangePage(event, std::move(parameter), true, false, false);
  };
  return a;
}

void UITackleBoxGet::Inject(plat::di::IObjectResolver& resolver) { _viewModel = resolver.TryResolve<UITackleBoxGetMainViewModel>(); }

plat::Task<> UITackleBoxGet::InitializeMainUIAsync(std::string beforePageName, std::string, std::any parameter,
                                                   plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the tackle box acquisition page has no view model");
  const std::weak_ptr<UITackleBoxGet> weak = WeakSelfOf(*this);
  // A page object that is initialized again must accept a new collect, so the guard is cleared
  // before loading.
  collected_ = false;
  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  if (!weak.lock()) co_return;
  // This has to follow the load, since the online LoadAsync sets the header mode read here.
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> init = footer->InitializeAsync(token);
    co_await init;
  }
  // The page may have gone during the footer's wait, so it is checked again; the strong pointer
  // then holds it through the binding.
  const auto self = weak.lock();
  if (!self) co_return;
  if (viewModel->TackleBoxGetCutSceneViewModel)
    viewModel->TackleBoxGetCutSceneViewModel->OnCollectButtonAction = [weak]() -> plat::Task<> {
      // The weak pointer keeps the cut scene's view model from holding the page alive, and a click
      // after the page has gone does nothing.
      if (const auto page = weak.lock()) page->OnClickCollectBtn();
      return plat::Task<>::CompletedTask();
    };
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

plat::Task<> UITackleBoxGet::TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) { co_return; }
plat::Task<> UITackleBoxGet::UpdateViewAsync(std::int32_t, plat::CancellationToken) { co_return; }

void UITackleBoxGet::StartMainUI() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UITackleBoxGet> self, plat::CancellationToken scope) -> plat::Task<> {
                                     plat::Task<> play = self->PlayAsync(scope);
                                     co_await play;
                                   }));
}

plat::Task<> UITackleBoxGet::PlayAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleBoxGet> weak = WeakSelfOf(*this);
  // This copy of the callbacks stays valid in the coroutine even if the page is destroyed while
  // one of them is awaited.
  const Actions act = actions;
  if (viewModel->IsTackleBoxesReady) {
    if (act.PlayTackleBoxGetCutScene) {
      plat::Task<> play = act.PlayTackleBoxGetCutScene(token);
      co_await play;
    }
    // The end of the cut scene does not leave the page here; that waits for the collect action.
    co_return;
  }
  // The boxes could not be read: say so, then leave as collect does.
  if (act.OpenAlert) {
    plat::Task<std::int64_t> alert = act.OpenAlert(TackleBoxGetText("TackleBoxGetString", "TackleBoxGetErrorTitle"),
                                                   TackleBoxGetText("TackleBoxGetString", "TackleBoxGetErrorMessage"), token);
    (void)co_await alert;
  }
  // The alert's answer is ignored, so any button leads here; with no alert callback set the page
  // leaves at once.
  if (const auto page = weak.lock()) page->OnClickCollectBtn();
}

void UITackleBoxGet::OnClickCollectBtn() {
  // With two quick clicks the first sets collected_ and changes the page, and the second returns
  // here, so ChangePage runs once.
  if (collected_) return;
  collected_ = true;
  if (const auto header = UIUtil::GetPageHeader()) header->ResetCanvasGroup();
  if (const auto footer = UIUtil::GetPageFooter()) footer->ResetCanvasGroup();
  auto parameter = std::make_shared<UITackleListPageParameter>();
  parameter->DisplayMode = UITackleListDisplayMode::TackleBoxMode;
  if (actions.ChangePage) actions.ChangePage(std::string(EventPop), std::move(parameter));
}

}  // namespace nerolu
