/*
 * Runs the whale reward page: loads its view model, draws one panel per whale and reloads on a
 * pull. InitializeMainUIAsync loads first, then binds the history button and the pull listener,
 * and last hands over the view model. A pull goes through RefreshItems to RefreshItemsAsync, which
 * reloads the view model and redraws with UpdateViewAsync. The coroutines and listeners hold the
 * view weakly across waits, and a shared flag lets one refresh run at a time.
 */
#include "game/pages/whale/reward/UIWhaleReward.h"

#include <stdexcept>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/facade/KivUI.h"
#include "game/ingame/result/UICommonWhaleRewardContent.h"
#include "game/pages/whale/reward/UIWhaleRewardMainViewModel.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/list/ScrollRect.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/ClickHandlerName.h"

namespace nerolu {

namespace {

/// What a refresh must give back on every exit: the pull's animation, the loading
/// overlay's level and the running flag.
class WhaleRewardRefreshEnd {
 public:
  WhaleRewardRefreshEnd(std::shared_ptr<bool> flag, std::shared_ptr<PullToRequestFunction> refresh)
      : flag_(std::move(flag)), refresh_(std::move(refresh)) {}
  // A copy would close the overlay a second time and clear the flag early, so the guard cannot be
  // copied.
  WhaleRewardRefreshEnd(const WhaleRewardRefreshEnd&) = delete;
  WhaleRewardRefreshEnd& operator=(const WhaleRewardRefreshEnd&) = delete;
  ~WhaleRewardRefreshEnd() {
    if (refresh_) {
      // forget: the pull's closing animation runs on its own after a failed reload
      refresh_->EndLoading().Forget();
    }
    // True when the refresh left before Close, by an exception for instance; after Close the level
    // has already been given back and must not be given back twice.
    if (open_) kiv::KivUI::CloseLoading();
    *flag_ = false;
  }
  /// The refresh ended the pull's animation and closes the overlay itself.
  void PullEnded() noexcept { refresh_.reset(); }
  void Close() {
    if (!open_) return;
    open_ = false;
    kiv::KivUI::CloseLoading();
  }

 private:
  std::shared_ptr<bool> flag_;
  std::shared_ptr<PullToRequestFunction> refresh_;
  bool open_ = true;
};

}  // namespace

// Only the template fields are taken over. The view model, the bound-button mark and the refresh
// flag start from their defaults, so a clone binds its own buttons and does not share a running
// refresh with its source.
UIWhaleReward::UIWhaleReward(const UIWhaleReward& other)
    : Cloneable(other),
      scrollContentBg(kiv::ComponentLink<plat::Transform>::CopyFor(other.scrollContentBg, other)),
      whaleRewardPrefab(other.whaleRewardPrefab),
      refreshFunction(kiv::ComponentLink<PullToRequestFunction>::CopyFor(other.refreshFunction, other)) {}

void UIWhaleReward::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UIWhaleRewardMainViewModel>();
}

void UIWhaleReward::OnDestroy() { kiv::UIMainBase::OnDestroy(); }

plat::Task<> UIWhaleReward::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                                  plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the whale reward page has no view model");
  const std::weak_ptr<UIWhaleReward> weak = WeakSelfOf(*this);
  // The scroll view scrolls (and is pulled by) the panels' content.
  if (const auto refresh = refreshFunction.Get(*this))
    if (const auto scroll = refresh->scrollRect.Get(*refresh); scroll && !scroll->content())
      if (const auto content = scrollContentBg.Get(*this))
        scroll->set_content(content->gameObject().GetComponent<plat::RectTransform>());
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  // Read after LoadAsync, which is what writes the display mode into the header's view model.
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> init = footer->InitializeAsync(token);
    co_await init;
  }
  // The view may have gone during the waits above, so members are not touched again until this
  // lock succeeds; self then keeps the view alive through the binding.
  const auto self = weak.lock();
  if (!self) co_return;
  self->BindNamedButtons();
  self->_refreshFunction = self->refreshFunction.Get(*self);
  if (const auto refresh = self->_refreshFunction) {
    // Clearing first keeps a repeated initialization from stacking listeners, which would start a
    // refresh several times per pull. It also drops listeners added elsewhere.
    refresh->OnRefresh().RemoveAllListeners();
    refresh->OnRefresh().AddListener([weak] {
      if (const auto page = weak.lock()) page->RefreshItems(page->_refreshFunction);
    });
  }
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

void UIWhaleReward::BindNamedButtons() {
  // Button listeners are added without removing earlier ones, so this mark is what keeps one click
  // from changing the page twice.
  if (buttonsBound_) return;
  buttonsBound_ = true;
  const std::weak_ptr<UIWhaleReward> weak = WeakSelfOf(*this);
  for (const auto& named : gameObject().GetComponentsInChildren<plat::ClickHandlerName>(true)) {
    // The name on the template object has to match this text exactly, or the button stays without
    // a handler.
    if (named->handlerName != "OnClickWhaleHistoryButton") continue;
    if (const auto button = named->gameObject().GetComponent<plat::Button>())
      button->onClick().AddListener([weak] {
        if (const auto page = weak.lock(); page && page->IsAlive()) page->OnClickWhaleHistoryButton();
      });
  }
}

plat::Task<> UIWhaleReward::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  const auto content = scrollContentBg.Get(*this);
  if (!viewModel || !content) co_return;
  // Every child but the history button and the loading mark goes; the new panels stand
  // in front of the history button.
  std::vector<plat::GameObject*> stale;
  // With several children of that name the first one sets the position, but all of them are kept.
  plat::Transform* historyButton = nullptr;
  for (int i = 0; i < content->childCount(); ++i) {
    auto& child = content->GetChild(i);
    if (!child.gameObject().IsAlive()) continue;
    const std::string& name = child.gameObject().name();
    if (name == WhaleHistoryButtonName) {
      if (!historyButton) historyButton = &child;
      continue;
    }
    if (name == LoadingName) continue;
    stale.push_back(&child.gameObject());
  }
  // Destroyed in a second pass, because removing children inside the loop above would shift the
  // indexes and skip some.
  for (auto* object : stale) plat::Object::DestroyImmediate(object);
  // Read after the old panels are gone. With children old, old, button, the button is now at 0, so
  // two new panels take 0 and 1 and push it to 2. Without a button the panels start at the front.
  int position = historyButton ? historyButton->GetSiblingIndex() : 0;
  std::vector<plat::Task<>> panels;
  panels.reserve(viewModel->WhaleRewardContentViewModelList->size());
  for (const auto& entry : *viewModel->WhaleRewardContentViewModelList) {
    const auto panel = kiv::Kiv::InstantiatePrefab<UICommonWhaleRewardContent>(whaleRewardPrefab);
    panels.push_back(panel->InitializeAsync(entry, token));
    panel->transform().SetParent(content.get(), false);
    panel->transform().SetSiblingIndex(position++);
  }
  // Every panel is already in its place before this wait, so the order does not depend on which
  // one finishes initializing first.
  plat::Task<> all = plat::WhenAll(std::move(panels));
  co_await all;
}

void UIWhaleReward::OnClickWhaleHistoryButton() {
  kiv::KivPage::ChangePageName(std::string(WhaleHistoryPageName), nullptr, true, false, false, "Color");
}

void UIWhaleReward::RefreshItems(const std::shared_ptr<PullToRequestFunction>& refresh) {
  // The lambda captures nothing and takes the view and the pull control as parameters, because a
  // coroutine copies its parameters into its frame, whereas captures would live only as long as
  // the lambda object.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIWhaleReward> self, plat::CancellationToken scope,
                                      std::shared_ptr<PullToRequestFunction> pulled) -> plat::Task<> {
                                     plat::Task<> run = self->RefreshItemsAsync(std::move(pulled), scope);
                                     co_await run;
                                   }),
                    refresh);
}

plat::Task<> UIWhaleReward::RefreshItemsAsync(std::shared_ptr<PullToRequestFunction> refresh, plat::CancellationToken token) {
  // A dropped pull leaves before the overlay is opened and the guard exists, so it cannot close
  // the overlay or clear the flag of the refresh that is running.
  if (*_isRefreshLoading) co_return;
  *_isRefreshLoading = true;
  const auto viewModel = _viewModel;
  const std::weak_ptr<UIWhaleReward> weak = WeakSelfOf(*this);
  kiv::KivUI::OpenLoading();
  // Built right after OpenLoading, so each later exit, by return or exception, is matched with one
  // CloseLoading.
  WhaleRewardRefreshEnd end(_isRefreshLoading, refresh);
  if (refresh) refresh->StartLoading();
  if (viewModel) {
    plat::Task<> load = viewModel->OnGetCurrentWhalesApiAsync(true, token);
    co_await load;
    // If the view has gone during the reload, the drawing is skipped but the pull and the overlay
    // are still ended below.
    if (const auto self = weak.lock()) {
      plat::Task<> draw = self->UpdateViewAsync(0, token);
      co_await draw;
    }
  }
  if (refresh) {
    // Disarms the guard before the animation is ended here; should that wait fail, the destructor
    // closes the overlay without calling EndLoading again.
    end.PullEnded();
    plat::Task<> ended = refresh->EndLoading();
    co_await ended;
  }
  end.Close();
}

}  // namespace nerolu
