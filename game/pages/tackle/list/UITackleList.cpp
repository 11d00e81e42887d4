/*
 * Runs a page with five list tabs, where a state machine decides which tab is current and a static
 * table says what that tab loads, shows and does on a tap. Opening the page loads the state
 * settings, lets the view model load, wires the controls, starts the machine and then requests the
 * state of the wanted tab. Entering a tab state has the view model load its data, hands the
 * resulting rows to the list frame and makes them visible. Pulls, returns from other pages and
 * long stays in the background reload the current tab through the same table. Coroutines hold the
 * page weakly across most waits and lock it again afterwards, as it may be destroyed while they
 * are suspended.
 */
#include "game/pages/tackle/list/UITackleList.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/util/Kiv.h"
#include "framework/logic/statemachine/KivStateSettings.h"
#include "framework/page/change/PageChangerEventParameter.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/app/util/MarkerUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/pages/craft/UICraftPageParameter.h"
#include "game/pages/tackle/list/UITackleListMainViewModel.h"
#include "game/pages/tackle/list/UITackleListStateConst.h"
#include "game/pages/tackle/params/UITackleBoxDetailPageParameter.h"
#include "game/pages/tackle/params/UITackleDetailOverlayResultParameter.h"
#include "game/pages/tackle/params/PageParameterOf.h"
#include "game/pages/tackle/params/UITackleListPageParameter.h"
#include "game/pages/tackle/params/UITicketDetailPageParameter.h"
#include "game/pages/shop/params/UIOtherDetailPageParameter.h"
#include "game/ui/card/other/UIOtherDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"
#include "game/ui/card/ticket/UITicketDetailInfo.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

namespace {

/// Which detail page a tapped card opens.
enum TackleListCardKind : std::int32_t { kTackleListTackleCard, kTackleListTackleBoxCard, kTackleListOtherCard };

}  // namespace

/// One tab: its state, its list kind, its view-model load, its rows and its row handler.
struct UITackleList::Tab {
  // The id compared with the machine's current state, so it ties the table row to the running tab.
  std::int64_t state;
  CommonListType kind;
  // The bool is the force flag: entering a tab passes false, a pull or a background reload passes
  // true.
  plat::Task<> (UITackleListMainViewModel::*load)(bool, plat::CancellationToken);
  // Reads the view model's row data at the moment of the call, so it has to run after the load has
  // finished.
  CommonListRows (*rows)(const UITackleListMainViewModel&);
  // Called with the tapped card, the long-press flag and the previously selected card.
  plat::Task<> (UITackleList::*handler)(CardPtr, bool, CardPtr);
  // Highlights the tab's button on the tab bar; it doesn't change the state.
  void (UIPageListTab::*mark)();
  bool craftShown;
  bool sortFilterShown;
};

// Rows stand in display-mode order, 0 for tackles to 4 for other items, and the state functions,
// SetDisplayMode and the craft return mode rely on that order. An index outside the range is
// clamped, so 7 gives row 4 and -1 gives row 0. The table is static, so references and pointers to
// a row stay valid across a co_await.
const UITackleList::Tab& UITackleList::TabOf(std::int32_t index) {
  static const Tab tabs[] = {
      {UITackleListStateConst::TackleList, CommonListType::Tackle, &UITackleListMainViewModel::OnGetTacklesApiAsync,
       [](const UITackleListMainViewModel& vm) { return CommonListRows::Of(vm.TackleListData); }, &UITackleList::OnSelectTackleList,
       &UIPageListTab::EnableFirst, false, true},
      {UITackleListStateConst::TackleBoxList, CommonListType::TackleBox, &UITackleListMainViewModel::OnGetTackleBoxesApiAsync,
       [](const UITackleListMainViewModel& vm) { return CommonListRows::Of(vm.TackleBoxListData); },
       &UITackleList::OnSelectTackleBoxList, &UIPageListTab::EnableSecond, true, true},
      {UITackleListStateConst::ZavoList, CommonListType::Zavo, &UITackleListMainViewModel::OnGetZavoApiAsync,
       [](const UITackleListMainViewModel& vm) { return CommonListRows::Of(vm.ZavoListData); }, &UITackleList::OnSelectZavoList,
       &UIPageListTab::EnableThird, true, true},
      {UITackleListStateConst::TicketList, CommonListType::Ticket, &UITackleListMainViewModel::OnGetTicketsApiAsync,
       [](const UITackleListMainViewModel& vm) { return CommonListRows::Of(vm.TicketListData); }, &UITackleList::OnSelectTicketList,
       &UIPageListTab::EnableFourth, true, false},
      {UITackleListStateConst::OtherList, CommonListType::Other, &UITackleListMainViewModel::OnGetItemsApiAsync,
       [](const UITackleListMainViewModel& vm) { return CommonListRows::Of(vm.OtherListData); }, &UITackleList::OnSelectOtherList,
       &UIPageListTab::EnableFifth, true, true},
  };
  return tabs[std::clamp(index, 0, 4)];
}

// Takes over the settings address and the component links only. The view model, the state machine,
// the event handle and the other members aren't listed, so the copy starts with their defaults and
// needs its own Inject and initialisation.
UITackleList::UITackleList(const UITackleList& other)
    : Cloneable(other),
      stateSettings(other.stateSettings),
      pageListTab(kiv::ComponentLink<UIPageListTab>::CopyFor(other.pageListTab, other)),
      listFrame(kiv::ComponentLink<UICommonListFrame>::CopyFor(other.listFrame, other)),
      craftBtn(kiv::ComponentLink<plat::Button>::CopyFor(other.craftBtn, other)) {
  for (const auto& link : other.countObjList) countObjList.push_back(kiv::ComponentLink<plat::Transform>::CopyFor(link, other));
  for (const auto& link : other.countTextList) countTextList.push_back(kiv::ComponentLink<UIText>::CopyFor(link, other));
}

// Either lookup may come back empty. The methods that use the view model check for it first, and a
// missing ProjectSettings makes the background limit zero.
void UITackleList::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UITackleListMainViewModel>();
  _projectSettings = resolver.TryResolve<ProjectSettings>();
}

// The counters stay hidden until SetInventoryStatsAsync has numbers for them.
void UITackleList::Awake() {
  kiv::UIMainBase::Awake();
  SetDeactiveAllCountObj();
}

// Unsubscribing comes first, so no framework event reaches a page that is half torn down; the
// frame is cleared before the base class does its own cleanup.
void UITackleList::OnDestroy() {
  kiv::KivEvent::UnSubscribe(_frameworkEventHandle);
  if (const auto frame = listFrame.Get(*this)) frame->Clear();
  kiv::UIMainBase::OnDestroy();
}

// --- opening, leaving and coming back -------------------------------------------------------------

plat::Task<> UITackleList::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                                 plat::CancellationToken token) {
  // The shared pointer is copied to a local because the members can't be relied on after a
  // co_await: the page may be gone by then, while this copy keeps the view model alive.
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the tackle list page has no view model");
  const std::weak_ptr<UITackleList> weak = WeakSelfOf(*this);
  // Copied before the first wait for the same reason; the member is not read again later.
  const std::string settingsAddress = stateSettings;
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  if (!settingsAddress.empty()) {
    plat::Task<kiv::AddressableController::AssetHandle<kiv::KivStateSettings>> load =
        kiv::AddressableController::LoadAssetAsync<kiv::KivStateSettings>(settingsAddress, token);
    const auto handle = co_await load;
    // The settings are copied out of the asset before its handle is unloaded, so the page's copy
    // doesn't depend on the loaded asset.
    auto settings = std::make_shared<const kiv::KivStateSettings>(*handle.Result());
    kiv::AddressableController::UnLoadAsset(handle);
    if (const auto self = weak.lock()) self->_loadedStateSettings = std::move(settings);
  }
  // Only creates the machine and gives it its settings. It is started further down, once the data
  // and the frame are ready.
  if (const auto self = weak.lock()) self->InitState(token);
  CommonListUtil::SetListAnimationForceEnd(false);

  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;

  {
    // This block limits the strong reference to the set-up of frame and footer; the page is locked
    // afresh afterwards.
    const auto self = weak.lock();
    if (!self) co_return;
    if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
      header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
    // Frame and footer are initialised side by side, and the page continues when both are done. A
    // part that isn't there is simply not added, so the list may be empty.
    std::vector<plat::Task<>> parts;
    if (const auto frame = self->listFrame.Get(*self)) parts.push_back(frame->InitializeAsync(viewModel->ListFrameViewModel, token));
    if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }

  const auto self = weak.lock();
  if (!self) co_return;
  const auto frame = self->listFrame.Get(*self);
  if (frame) frame->ForceUnDisplayEmptyMessage();
  // Order matters here: the listeners are attached, the machine is started, and only then does
  // SetDisplayMode ask it for a tab. ChangeState does nothing without a machine.
  self->WireControls();
  self->StartState();
  // A mode given by the caller replaces the one the view model holds after LoadAsync; without such
  // a parameter the view model's own mode stands.
  if (const auto given = PageParameterOf<UITackleListPageParameter>(parameter)) viewModel->DisplayMode = given->DisplayMode;
  self->SetDisplayMode();
  // Runs beside the rest of the opening, so the page doesn't wait for the counter numbers.
  self->StartPageTask(&UITackleList::SetHeldInventoryStatsAsync);
  if (frame) {
    const auto lists = frame->CommonLists();
    // The fields follow the order of the frame's lists: tackle, tackle box, zavo, ticket, other.
    // The loop stops at the shorter of the two, so with three lists the last two fields are left
    // as they were.
    std::shared_ptr<PullToRequestFunction>* fields[] = {&self->_tackleRefreshFunction, &self->_tackleBoxRefreshFunction,
                                                        &self->_zavoRefreshFunction, &self->_ticketRefreshFunction,
                                                        &self->_otherRefreshFunction};
    for (std::size_t i = 0; i < 5 && i < lists.size(); ++i) {
      const auto list = lists[i];
      auto refresh = list ? list->RefreshFunction() : nullptr;
      *fields[i] = refresh;
      if (!refresh) continue;
      // The listener is attached to the refresh object's own event, so a strong capture would let
      // that object keep itself alive.
      const std::weak_ptr<PullToRequestFunction> weakRefresh = refresh;
      refresh->OnRefresh().AddListener([weak, weakRefresh] {
        // A pull forces the load. If the refresh object has gone, lock gives null and the load
        // runs without touching the pull animation.
        if (const auto page = weak.lock()) page->StartLoad(true, weakRefresh.lock());
      });
    }
  }
  if (const auto tabs = self->pageListTab.Get(*self)) {
    // The tab bar's actions only request a state. They capture the page weakly, so a click after
    // its destruction does nothing.
    tabs->OnClickFirstButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnSelectTackleBtn();
    };
    tabs->OnClickSecondButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnSelectTackleBoxBtn();
    };
    tabs->OnClickThirdButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnSelectZavoBtn();
    };
    tabs->OnClickFourthButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnSelectTicketBtn();
    };
    tabs->OnClickFifthButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnSelectOtherBtn();
    };
  }
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
  if (const auto page = weak.lock()) {
    // Drops a subscription left from an earlier initialisation; otherwise one event would be
    // handled twice.
    kiv::KivEvent::UnSubscribe(page->_frameworkEventHandle);
    page->_frameworkEventHandle = kiv::KivEvent::Subscribe(
        kiv::KivWeakOwner(page.get()),
        [weak](const kiv::EventParameter& ep) {
          if (const auto owner = weak.lock()) owner->OnFrameworkEvent(ep);
        },
        kiv::KivFrameworkEvent::EventAtt);
  }
}

plat::Task<> UITackleList::TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) {
  plat::Task<> base = UIMainBase::TerminateMainUIAsync(std::move(nextPageName), std::move(pageName), token);
  co_await base;
}

plat::Task<> UITackleList::OnPopPageAsync(std::string, std::string, std::any parameter, bool isServerUpdate,
                                          plat::CancellationToken token) {
  // Coming back takes one of three ways: a list parameter picks a tab, an overlay result returns
  // to the tackle tab, and otherwise the current tab is reloaded if the caller reports a server
  // update. The footer and header are rebuilt first in each case.
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleList> weak = WeakSelfOf(*this);
  viewModel->InitializePageFooterViewModel();
  viewModel->InitializePageHeaderViewModel();
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> init = footer->InitializeAsync(token);
    co_await init;
  }
  const auto self = weak.lock();
  if (!self) co_return;
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  self->StartPageTask(&UITackleList::SetHeldInventoryStatsAsync);
  if (const auto tab = PageParameterOf<UITackleListPageParameter>(parameter)) {
    // Hides the old rows while the tab changes; EnterTabAsync shows them again once the new ones
    // are in place.
    self->HideRows();
    viewModel->DisplayMode = tab->DisplayMode;
    // forget: the header's balances are a side line of the return; the page's token ends them
    viewModel->OnGetHeaderInfoApiAsync(false, token).Forget();
    self->SetDisplayMode();
    // SetDisplayMode has already asked for a tab, and entering it loads its data, so the reload
    // below would be a second load.
    isServerUpdate = false;
  } else if (const auto result = PageParameterOf<UITackleDetailOverlayResultParameter>(parameter);
             result && result->ResultKind == UITackleDetailResultKind::OpenTackleBox) {
    self->HideRows();
    self->OnSelectTackleBtn();
    isServerUpdate = false;
  }
  if (isServerUpdate) {
    // Not forced, without a pull animation, and bound to the page's own token rather than the one
    // passed in. It is awaited, so the return ends only after the rows are refreshed.
    plat::Task<> load = self->DataLoadingAsync(false, nullptr, self->PageCancelToken);
    co_await load;
  }
}

// Reacts only to the event sent after an overlay page has been popped. The id is checked before
// the cast, and an event of another type with that id is ignored.
void UITackleList::OnFrameworkEvent(const kiv::EventParameter& ep) {
  if (ep.Id != kiv::KivFrameworkEvent::PostPopOverlayPage) return;
  const auto* record = dynamic_cast<const kiv::PageChangerEventParameter*>(&ep);
  if (!record) return;
  const auto result = std::dynamic_pointer_cast<UITackleDetailOverlayResultParameter>(record->PageParameter);
  // The rows come back at the end of the tab entry or of the load the return starts, so
  // the player never sees the old rows of a changed list.
  if (result && result->ResultKind == UITackleDetailResultKind::OpenTackleBox) HideRows();
  // Checked apart from the result kind, as an ordinary return with a server update reloads the
  // list too.
  if (record->IsServerUpdate) HideRows();
}

void UITackleList::OnEnterForeGround(float backGroundTimeSec) {
  UIMainBase::OnEnterForeGround(backGroundTimeSec);
  // Without project settings the limit is zero, so any positive time in the background reloads the
  // page.
  const float limit = _projectSettings ? _projectSettings->reloadBackGroundTimeSec : 0.0f;
  // The limit itself doesn't count: with a limit of 60, a stay of 60 seconds returns here and one
  // of 61 reloads. The negated comparison also returns for a value that isn't a number.
  if (!(backGroundTimeSec > limit)) return;
  StartPageTask(&UITackleList::ReloadAsync);
}

// --- tabs -------------------------------------------------------------------------------------------

void UITackleList::SetDisplayMode() {
  const auto viewModel = _viewModel;
  if (!viewModel) return;
  const auto mode = static_cast<std::int32_t>(viewModel->DisplayMode);
  // Checked here because TabOf would clamp a bad mode to the first or last tab instead of refusing
  // it.
  if (mode < 0 || mode > 4) return;
  const Tab& tab = TabOf(mode);
  if (const auto tabs = pageListTab.Get(*this)) ((*tabs).*tab.mark)();
  if (viewModel->ListFrameViewModel) {
    const std::weak_ptr<UITackleList> weak = WeakSelfOf(*this);
    // Only the member pointer is captured, together with a weak page, so the action stored in the
    // view model doesn't keep the page alive.
    const auto handler = tab.handler;
    viewModel->ListFrameViewModel->OnSelectAction = [weak, handler](CardPtr selected, bool isLong, CardPtr previous) {
      const auto page = weak.lock();
      // With the page gone the caller still gets a finished task that it can await.
      if (!page) return plat::Task<>::CompletedTask();
      return ((*page).*handler)(std::move(selected), isLong, std::move(previous));
    };
  }
  // The rows aren't touched here: loading and showing them is the work of the state function.
  ChangeState(tab.state);
}

// The five tab actions request a state and leave the view model's DisplayMode alone, so the
// current tab is to be read from the machine, not from that field.
void UITackleList::OnSelectTackleBtn() { ChangeState(UITackleListStateConst::TackleList); }
void UITackleList::OnSelectTackleBoxBtn() { ChangeState(UITackleListStateConst::TackleBoxList); }
void UITackleList::OnSelectZavoBtn() { ChangeState(UITackleListStateConst::ZavoList); }
void UITackleList::OnSelectTicketBtn() { ChangeState(UITackleListStateConst::TicketList); }
void UITackleList::OnSelectOtherBtn() { ChangeState(UITackleListStateConst::OtherList); }

// The number passed on is the row in TabOf, so these five functions and the table have to be kept
// in the same order.
plat::Task<> UITackleList::State_TackleList(Machine&, std::any, plat::CancellationToken token) { return EnterTabAsync(0, token); }
plat::Task<> UITackleList::State_TackleBoxList(Machine&, std::any, plat::CancellationToken token) {
  return EnterTabAsync(1, token);
}
plat::Task<> UITackleList::State_ZavoList(Machine&, std::any, plat::CancellationToken token) { return EnterTabAsync(2, token); }
plat::Task<> UITackleList::State_TicketList(Machine&, std::any, plat::CancellationToken token) { return EnterTabAsync(3, token); }
plat::Task<> UITackleList::State_OtherList(Machine&, std::any, plat::CancellationToken token) { return EnterTabAsync(4, token); }

// Runs when the machine enters a tab: loads, swaps the rows, then sets the highlight and the
// buttons. Everything after the wait needs the page again, hence the second lock.
plat::Task<> UITackleList::EnterTabAsync(std::int32_t index, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const Tab& tab = TabOf(index);
  const std::weak_ptr<UITackleList> weak = WeakSelfOf(*this);
  // Not forced, unlike a pull, so the view model is free to answer with what it already has.
  plat::Task<> load = ((*viewModel).*tab.load)(false, token);
  co_await load;
  const auto self = weak.lock();
  if (!self) co_return;
  // Must follow the load, since the rows are read from the view model at this point.
  self->ShowTab(tab);
  if (const auto tabs = self->pageListTab.Get(*self)) ((*tabs).*tab.mark)();
  if (const auto craft = self->craftBtn.Get(*self)) craft->gameObject().SetActive(tab.craftShown);
  const auto frame = self->listFrame.Get(*self);
  if (!frame) co_return;
  // False for tickets only, which matches OnClickSortFilterBtnImplAsync having no case for them.
  frame->EnableFilterButton(tab.sortFilterShown);
  // Undoes an earlier HideRows, and comes last so that the rows appear only after they have been
  // replaced.
  frame->SetListItemDisplayOn();
}

// Asks the machine, so the result is null before it exists or while it is in a state outside the
// table. Callers then skip the load. The pointer leads into the static table and needs no owner.
const UITackleList::Tab* UITackleList::CurrentTab() const {
  for (std::int32_t i = 0; i < 5; ++i)
    if (CheckState(TabOf(i).state)) return &TabOf(i);
  return nullptr;
}

// Hands the frame the tab's list kind, its rows as the view model has them now and a tap action.
// It doesn't load anything: callers load first.
void UITackleList::ShowTab(const Tab& tab) {
  const auto viewModel = _viewModel;
  const auto frame = listFrame.Get(*this);
  if (!viewModel || !frame) return;
  const std::weak_ptr<UITackleList> weak = WeakSelfOf(*this);
  const auto handler = tab.handler;
  UICommonListBase::SelectAction action = [weak, handler](CardPtr selected, bool isLong, CardPtr previous) {
    const auto page = weak.lock();
    if (!page) return plat::Task<>::CompletedTask();
    return ((*page).*handler)(std::move(selected), isLong, std::move(previous));
  };
  frame->ChangeDisplayType(tab.kind, tab.rows(*viewModel), std::move(action), false);
}

// Gives the table index, which is also the display mode: in the zavo state the result is 2. With
// no matching state it falls back to 0, the tackle tab.
std::int32_t UITackleList::GetCraftReturnTackleListDisplayMode() const {
  for (std::int32_t i = 0; i < 5; ++i)
    if (CheckState(TabOf(i).state)) return i;
  return 0;
}

// --- loads --------------------------------------------------------------------------------------------

namespace {

/// What a load has hidden or opened and must give back on every exit: the pull's
/// animation (left running when the load fails before it ended it), the skip-animation
/// request with its loading count, and the rows.
class TackleListLoadGuard {
 public:
  // The refresh object may be null for a load that no pull has started. From here until
  // destruction list animations are forced to end.
  TackleListLoadGuard(std::weak_ptr<UICommonListFrame> frame, std::shared_ptr<PullToRequestFunction> refresh)
      : frame_(std::move(frame)), refresh_(std::move(refresh)) {
    CommonListUtil::SetListAnimationForceEnd(true);
  }
  // A second copy would end the pull and show the rows twice, so the guard can't be copied.
  TackleListLoadGuard(const TackleListLoadGuard&) = delete;
  TackleListLoadGuard& operator=(const TackleListLoadGuard&) = delete;
  // Runs on a normal end, on an early return and when an exception leaves the coroutine. The pull
  // is ended only if PullEnded hasn't been called.
  ~TackleListLoadGuard() {
    if (refresh_) {
      // forget: the pull's closing animation runs on its own after a failed load
      refresh_->EndLoading().Forget();
    }
    // Shows the rows even if nothing had hidden them, so callers may call HideRows before a load
    // without undoing it themselves.
    if (const auto frame = frame_.lock()) frame->SetListItemDisplayOn();
    CommonListUtil::SetListAnimationForceEnd(false);
  }
  /// The pull's animation was ended by the load itself.
  void PullEnded() noexcept { refresh_.reset(); }

 private:
  // Weak, so a running load doesn't keep the frame alive after the page has let it go.
  std::weak_ptr<UICommonListFrame> frame_;
  std::shared_ptr<PullToRequestFunction> refresh_;
};

}  // namespace

// Without a frame the previously saved position is kept.
void UITackleList::SaveCurrentScrollPosition() {
  if (const auto frame = listFrame.Get(*this)) _savedScrollPosition = frame->GetCurrentListScrollPosition();
}

void UITackleList::RestoreScrollPosition() {
  const auto frame = listFrame.Get(*this);
  // A negative value means that no position is held; zero is a real one, the start of the list,
  // and is restored.
  if (frame && _savedScrollPosition >= 0.0f) frame->SetCurrentListScrollPositionDelayed(_savedScrollPosition);
}

// Reloads the current tab while the rest of the page stays usable: saves the scroll position,
// loads, ends the pull animation, swaps the rows and restores the position a frame later.
plat::Task<> UITackleList::DataLoadingAsync(bool isForce, std::shared_ptr<PullToRequestFunction> refreshFunction,
                                            plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleList> weak = WeakSelfOf(*this);
  // Has to come before the rows are replaced, because the position belongs to the list as it
  // stands now.
  SaveCurrentScrollPosition();
  // Created before StartLoading, so a failure from there on still ends the animation. It lives to
  // the end of the coroutine, so the rows are shown after the scroll position is restored.
  TackleListLoadGuard guard(listFrame.Get(*this), refreshFunction);
  if (refreshFunction) refreshFunction->StartLoading();
  if (const Tab* tab = CurrentTab()) {
    plat::Task<> load = ((*viewModel).*(tab->load))(isForce, token);
    co_await load;
    if (refreshFunction) {
      // Called before EndLoading rather than after it, so the guard won't end the pull a second
      // time if the wait below is cancelled or fails.
      guard.PullEnded();
      plat::Task<> end = refreshFunction->EndLoading();
      co_await end;
    }
    if (const auto self = weak.lock()) self->ShowTab(*tab);
  }
  // Leaves a frame between the row swap and the scroll request, so the two don't fall into the
  // same frame. It also runs when no tab was current.
  co_await plat::NextFrame(token);
  if (const auto self = weak.lock()) self->RestoreScrollPosition();
}

// The full reload after a long stay in the background. It differs from DataLoadingAsync in
// covering the page with the loading overlay, always forcing the load and refreshing the counters
// as well.
plat::Task<> UITackleList::ReloadAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleList> weak = WeakSelfOf(*this);
  SaveCurrentScrollPosition();
  kiv::KivUI::OpenLoading();
  HideRows();
  // Every exit closes the overlay (whatever its count) and shows the rows again.
  struct ReloadEnd {
    // Weak, as the frame may be destroyed with the page while the reload is still waiting.
    std::weak_ptr<UICommonListFrame> frame;
    ~ReloadEnd() {
      if (const auto shown = frame.lock()) shown->SetListItemDisplayOn();
      kiv::KivUI::CloseLoading(true);
    }
  } end{listFrame.Get(*this)};
  // Without a current tab there is nothing to load, but the counters are still refreshed.
  if (const Tab* tab = CurrentTab()) {
    plat::Task<> load = ((*viewModel).*(tab->load))(true, token);
    co_await load;
    // The rows are swapped while they are hidden and the overlay is up, so the change isn't seen.
    if (const auto self = weak.lock()) self->ShowTab(*tab);
  }
  co_await plat::DelayFrame(ListLoadDelayFrameCount, plat::PlayerLoopTiming::Update, token);
  if (const auto self = weak.lock()) {
    // The counts come from the server too: the service would answer from what it holds.
    plat::Task<> counts = self->SetInventoryStatsAsync(true, token);
    co_await counts;
  }
  // Comes before the rows are shown again, which happens when the end object is destroyed.
  if (const auto self = weak.lock()) self->RestoreScrollPosition();
}

// Needs a counterpart: EnterTabAsync, the load guard and the end of ReloadAsync turn the display
// on again. A new caller has to make sure that one of them follows.
void UITackleList::HideRows() {
  if (const auto frame = listFrame.Get(*this)) frame->SetListItemDisplayOff();
}

void UITackleList::RefreshItems(const std::shared_ptr<PullToRequestFunction>& refreshFunction) {
  StartLoad(true, refreshFunction);
}

// Starts the load as a view task and returns at once. The token and the arguments after the lambda
// are passed to it by BindWeak, so the page itself is held only weakly.
void UITackleList::StartLoad(bool isForce, std::shared_ptr<PullToRequestFunction> refreshFunction) {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UITackleList> self, plat::CancellationToken scope,
                                      plat::CancellationToken page, bool force,
                                      std::shared_ptr<PullToRequestFunction> refresh) -> plat::Task<> {
                                     // Joins the task scope's token with the page's, so cancelling
                                     // either one stops the load. The source is a local of this
                                     // coroutine and therefore lives until the load has finished.
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> load = self->DataLoadingAsync(force, std::move(refresh), linked.Token());
                                     co_await load;
                                   }),
                    PageCancelToken, isForce, std::move(refreshFunction));
}

// The same start as StartLoad for a member that takes only a token; work with further arguments
// needs a wrapper such as SetHeldInventoryStatsAsync.
void UITackleList::StartPageTask(plat::Task<> (UITackleList::*work)(plat::CancellationToken)) {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [work](plat::WeakRef<UITackleList> self, plat::CancellationToken scope,
                                          plat::CancellationToken page) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> run = ((*self.Lock()).*work)(linked.Token());
                                     co_await run;
                                   }),
                    PageCancelToken);
}

// --- counts ----------------------------------------------------------------------------------------

plat::Task<> UITackleList::SetHeldInventoryStatsAsync(plat::CancellationToken token) {
  // Fixes the force flag to false, which gives the one-argument form that StartPageTask accepts.
  return SetInventoryStatsAsync(false, std::move(token));
}

// Loads the counts and writes them to the counters by position, so the counter objects, the texts
// and the view model's CountList must be in the same order.
plat::Task<> UITackleList::SetInventoryStatsAsync(bool isForce, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UITackleList> weak = WeakSelfOf(*this);
  plat::Task<> stats = viewModel->OnGetInventoryStatsApiAsync(isForce, token);
  co_await stats;
  const auto self = weak.lock();
  if (!self) co_return;
  // No list counts as an empty one, which hides the counters instead of leaving old numbers on
  // them.
  const std::vector<std::int32_t> counts = viewModel->CountList.value_or(std::vector<std::int32_t>());
  for (std::size_t i = 0; i < self->countObjList.size(); ++i) {
    const auto obj = self->countObjList[i].Get(*self);
    // The lists may differ in length. With five objects, four texts and three counts, the fourth
    // and fifth count as zero and are hidden, and the fifth has no text at all.
    const auto text = i < self->countTextList.size() ? self->countTextList[i].Get(*self) : nullptr;
    self->SetActiveAndText(obj, text, i < counts.size() ? counts[i] : 0);
  }
}

void UITackleList::SetDeactiveAllCountObj() {
  for (const auto& link : countObjList)
    if (const auto obj = link.Get(*this)) obj->gameObject().SetActive(false);
}

void UITackleList::SetActiveAndText(const std::shared_ptr<plat::Transform>& obj, const std::shared_ptr<UIText>& text,
                                    std::int32_t count) {
  if (!obj) return;
  // Zero or less hides the counter. The text is then left as it was, which doesn't show.
  obj->gameObject().SetActive(count > 0);
  if (count <= 0 || !text) return;
  // "N0": thousands separators, no decimals.
  std::string digits = std::to_string(count);
  std::string shown;
  // The length of the first group, with 0 standing for a full group of three. For 1234567 there
  // are 7 digits, so head is 1, commas go before the digits at index 1 and 4, and the text is
  // 1,234,567. For 123456 head is 0 and the only comma goes before index 3. The count is positive
  // here, so there is no minus sign to reckon with.
  const std::size_t head = digits.size() % 3;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Index 0 is left out because with head 0 it would match too and put a comma in front of the
    // number.
    if (i != 0 && (i % 3) == head) shown += ',';
    shown += digits[i];
  }
  text->SetText(shown);
}

// --- sort and filter ----------------------------------------------------------------------------

void UITackleList::OnClickSortFilterBtn() { StartPageTask(&UITackleList::OnClickSortFilterBtnImplAsync); }

// Each case runs the same four steps in order: read the stored choices, let the player edit them
// in the dialog, save them, and filter the list by them. The read comes first so that the dialog
// opens with the stored choices.
plat::Task<> UITackleList::OnClickSortFilterBtnImplAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  const auto frame = listFrame.Get(*this);
  if (!viewModel || !frame) co_return;
  // Taken once, before the first wait, so a tab change during the dialog doesn't switch the kind
  // halfway through.
  const CommonListType kind = frame->CurrentListType();
  // The dialog's result is compared with this hashed name; any other result ends the method
  // without saving or filtering.
  const std::int64_t decision = kiv::Kiv::H("Decision");
  switch (kind) {
    case CommonListType::Tackle: {
      plat::Task<> read = viewModel->LoadSortFilterTackleListDataAsync(token);
      co_await read;
      plat::Task<std::int64_t> dialog = UIUtil::OpenSortFilterTackleListDialogAsync(token);
      if (co_await dialog != decision) co_return;
      plat::Task<> save = viewModel->SaveSortFilterTackleListDataAsync(token);
      co_await save;
      viewModel->FilterTackleListData();
      break;
    }
    case CommonListType::TackleBox: {
      plat::Task<> read = viewModel->LoadSortFilterTackleBoxListDataAsync(token);
      co_await read;
      plat::Task<std::int64_t> dialog = UIUtil::OpenSortFilterTackleBoxListDialogAsync(token);
      if (co_await dialog != decision) co_return;
      plat::Task<> save = viewModel->SaveSortFilterTackleBoxListDataAsync(token);
      co_await save;
      viewModel->FilterTackleBoxListData();
      break;
    }
    case CommonListType::Zavo: {
      plat::Task<> read = viewModel->LoadSortFilterZavoListDataAsync(token);
      co_await read;
      plat::Task<std::int64_t> dialog = UIUtil::OpenSortFilterZavoListDialogAsync(token);
      if (co_await dialog != decision) co_return;
      plat::Task<> save = viewModel->SaveSortFilterZavoListDataAsync(token);
      co_await save;
      viewModel->FilterZavoListData();
      break;
    }
    case CommonListType::Other: {
      plat::Task<> read = viewModel->LoadSortFilterOtherListDataAsync(token);
      co_await read;
      plat::Task<std::int64_t> dialog = UIUtil::OpenSortFilterOtherListDialogAsync(token);
      if (co_await dialog != decision) co_return;
      plat::Task<> save = viewModel->SaveSortFilterOtherListDataAsync(token);
      co_await save;
      viewModel->FilterOtherListData();
      break;
    }
    // Tickets end up here: they have no sort and filter dialog, and their tab turns the button
    // off.
    default:
      break;
  }
}

// Runs the same filter step as a confirmed dialog, but without opening the dialog or saving
// anything. It also covers the sort, so a change of direction needs nothing more.
void UITackleList::OnClickSortArrow() {
  const auto viewModel = _viewModel;
  const auto frame = listFrame.Get(*this);
  if (!viewModel || !frame) return;
  switch (frame->CurrentListType()) {
    case CommonListType::Tackle: viewModel->FilterTackleListData(); break;
    case CommonListType::TackleBox: viewModel->FilterTackleBoxListData(); break;
    case CommonListType::Zavo: viewModel->FilterZavoListData(); break;
    case CommonListType::Other: viewModel->FilterOtherListData(); break;
    default: break;
  }
}

void UITackleList::WireControls() {
  // Listeners add up, so a second pass after another initialisation would make one click act
  // twice.
  if (controlsWired_) return;
  controlsWired_ = true;
  const std::weak_ptr<UITackleList> weak = WeakSelfOf(*this);
  if (const auto craft = craftBtn.Get(*this))
    craft->onClick().AddListener([weak] {
      if (const auto page = weak.lock()) page->OnClickCraftBtn();
    });
  if (const auto tabs = pageListTab.Get(*this)) {
    // The listener below is attached to a button beneath the tab bar, so it holds the bar weakly.
    const std::weak_ptr<UIPageListTab> weakTabs = tabs;
    // Roots and kTabClicks are matched by index, and TabCount must not be greater than the five
    // entries they have.
    const kiv::ComponentLink<plat::Transform>* roots[] = {&tabs->tabFirstButtonRoot, &tabs->tabSecondButtonRoot,
                                                          &tabs->tabThirdButtonRoot, &tabs->tabFourthButtonRoot,
                                                          &tabs->tabFifthButtonRoot};
    for (int i = 0; i < UIPageListTab::TabCount; ++i) {
      const auto root = roots[i]->Get(*tabs);
      const auto button = root ? root->gameObject().GetComponent<plat::Button>() : nullptr;
      // A missing root or a root without a button skips this tab only; the others are still wired.
      if (!button) continue;
      static void (UIPageListTab::*const kTabClicks[])() = {
          &UIPageListTab::OnClickFirstButton, &UIPageListTab::OnClickSecondButton, &UIPageListTab::OnClickThirdButton,
          &UIPageListTab::OnClickFourthButton, &UIPageListTab::OnClickFifthButton};
      // Copied out of the table so that the listener captures the function for this tab and not
      // the loop counter, which has moved on by the time of the click.
      const auto click = kTabClicks[i];
      button->onClick().AddListener([weakTabs, click] {
        if (const auto shown = weakTabs.lock()) ((*shown).*click)();
      });
    }
  }
  const auto frame = listFrame.Get(*this);
  if (!frame) return;
  if (const auto button = frame->functionButton.Get(*frame); button && button->Button())
    button->Button()->onClick().AddListener([weak] {
      if (const auto page = weak.lock()) page->OnClickSortFilterBtn();
    });
  if (const auto button = frame->sortArrowButton.Get(*frame); button && button->Button()) {
    const std::weak_ptr<UICommonListFrame> weakFrame = frame;
    // The frame flips its direction first; the page re-sorts by the flipped one.
    button->Button()->onClick().AddListener([weak, weakFrame] {
      if (const auto shown = weakFrame.lock()) shown->OnClickSortArrowButton();
      if (const auto page = weak.lock()) page->OnClickSortArrow();
    });
  }
}

// --- rows and the craft button ------------------------------------------------------------------

plat::Task<> UITackleList::OnSelectTackleList(CardPtr component, bool, CardPtr) {
  return MarkAndOpenAsync(std::move(component), kTackleListTackleCard);
}
plat::Task<> UITackleList::OnSelectTackleBoxList(CardPtr component, bool, CardPtr) {
  return MarkAndOpenAsync(std::move(component), kTackleListTackleBoxCard);
}
plat::Task<> UITackleList::OnSelectOtherList(CardPtr component, bool, CardPtr) {
  return MarkAndOpenAsync(std::move(component), kTackleListOtherCard);
}
// The zavo tab has no detail page to open: the handler only fills its place in the table.
plat::Task<> UITackleList::OnSelectZavoList(CardPtr, bool, CardPtr) { co_return; }

// Records the tapped card as seen, removes its new icon and opens its detail page, in that order.
// The three branches differ in card type, marker and parameter. A card of the wrong type, or one
// without a view model, ends the method without opening anything.
plat::Task<> UITackleList::MarkAndOpenAsync(CardPtr component, std::int32_t kind) {
  const auto viewModel = _viewModel;
  if (!viewModel || !component) co_return;
  if (kind == kTackleListTackleCard) {
    const auto card = std::dynamic_pointer_cast<UITackleDetailInfo>(component);
    const auto info = card ? card->CurrentViewModel() : nullptr;
    if (!info) co_return;
    const std::string id = info->TackleId.Value.value_or(std::string());
    // Already marked ids skip the write, so only the first tap on a card waits for the marker to
    // be stored.
    if (!MarkerUtil::IsTackleListTackleMarker(id)) {
      plat::Task<> mark = MarkerUtil::SetTackleListTackleMarkerAsync(id, true, GetCancellationTokenOnDestroy());
      co_await mark;
    }
    // The card is notified only if the icon was really showing, which spares it a needless redraw.
    // The change is made on the card's own view model, so the list needn't be loaded again.
    if (info->IsDisplayNewIcon) {
      info->IsDisplayNewIcon = false;
      info->SetChanged();
    }
    auto parameter = std::make_shared<UITackleDetailPageParameter>();
    parameter->DisplayMode = UITackleDetailDisplayMode::ShelfMode;
    parameter->TackleId = info->TackleId;
    // The id list goes along with the tapped id, so the detail page knows the neighbouring tackles
    // as well.
    parameter->TackleIdList = viewModel->TackleIdList;
    kiv::KivPage::ChangePage(std::string(EventTackleDetailOpen), std::move(parameter), true, false, false);
  } else if (kind == kTackleListTackleBoxCard) {
    const auto card = std::dynamic_pointer_cast<UITackleBoxDetailInfo>(component);
    const auto info = card ? card->CurrentViewModel() : nullptr;
    if (!info) co_return;
    const std::string id = info->TackleBoxId.Value.value_or(std::string());
    if (!MarkerUtil::IsTackleBoxListTackleBoxMarker(id)) {
      plat::Task<> mark = MarkerUtil::SetTackleBoxListTackleBoxMarkerAsync(id, true, {});
      co_await mark;
    }
    if (info->IsDisplayNewIcon) {
      info->IsDisplayNewIcon = false;
      info->SetChanged();
    }
    auto parameter = std::make_shared<UITackleBoxDetailPageParameter>();
    parameter->TackleBoxId = info->TackleBoxId;
    // The box list is optional in the view model; if it is missing, the detail page gets an empty
    // list next to the tapped id.
    parameter->TackleBoxIdList = viewModel->TackleBoxIdList.value_or(std::vector<TackleBoxId>());
    kiv::KivPage::ChangePage(std::string(EventTackleBoxDetailOpen), std::move(parameter), true, false, false);
  } else {
    const auto card = std::dynamic_pointer_cast<UIOtherDetailInfo>(component);
    const auto info = card ? card->CurrentViewModel() : nullptr;
    if (!info) co_return;
    const std::string id = info->OtherItemId.Value.value_or(std::string());
    if (!MarkerUtil::IsOtherListOtherMarker(id)) {
      plat::Task<> mark = MarkerUtil::SetOtherListOtherMarkerAsync(id, true, {});
      co_await mark;
    }
    if (info->IsDisplayNewIcon) {
      info->IsDisplayNewIcon = false;
      info->SetChanged();
    }
    auto parameter = std::make_shared<UIOtherDetailPageParameter>();
    parameter->OtherItemId = info->OtherItemId;
    parameter->OtherItemIdList = viewModel->OtherItemIdList;
    kiv::KivPage::ChangePage(std::string(EventOtherDetailOpen), std::move(parameter), true, false, false);
  }
}

// Tickets are opened by position, not by id, and no marker is written, which is why they don't go
// through MarkAndOpenAsync.
plat::Task<> UITackleList::OnSelectTicketList(CardPtr component, bool, CardPtr) {
  const auto viewModel = _viewModel;
  const auto card = std::dynamic_pointer_cast<UITicketDetailInfo>(component);
  const auto info = card ? card->CurrentViewModel() : nullptr;
  if (!viewModel || !info) co_return;
  if (!viewModel->AllTicketDataList) co_return;
  const auto& all = *viewModel->AllTicketDataList;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Compares pointers, not contents, so two tickets with equal data are still told apart. It
    // works as long as the card shows the same object that AllTicketDataList holds.
    if (all[i].DetailInfo != info) continue;
    auto parameter = std::make_shared<UITicketDetailPageParameter>();
    // The zero-based position in AllTicketDataList: a match on the third entry sends 2. The index
    // is only meaningful for that list in that order.
    parameter->TicketIndex = static_cast<std::int32_t>(i);
    kiv::KivPage::ChangePage(std::string(EventTicketDetailOpen), std::move(parameter), true, false, false);
    co_return;
  }
}

// Sends the current tab along, so the craft page can name the tab to come back to; a return with a
// list parameter is handled in OnPopPageAsync.
void UITackleList::OnClickCraftBtn() {
  auto parameter = std::make_shared<UICraftPageParameter>();
  parameter->ReturnToTackleListDisplayMode = static_cast<UITackleListDisplayMode>(GetCraftReturnTackleListDisplayMode());
  kiv::KivPage::ChangePage(std::string(EventCraftOpen), std::move(parameter), true, false, false);
}

// --- the state machine ------------------------------------------------------------------------------

void UITackleList::RegisterStateFunctions(kiv::FunctionStateTable<UITackleList>& table) {
  // Binds the five state functions to text names. The names are plain strings that the compiler
  // doesn't check, so renaming a function doesn't rename its entry.
  table.Add("State_TackleList", &UITackleList::State_TackleList);
  table.Add("State_TackleBoxList", &UITackleList::State_TackleBoxList);
  table.Add("State_ZavoList", &UITackleList::State_ZavoList);
  table.Add("State_TicketList", &UITackleList::State_TicketList);
  table.Add("State_OtherList", &UITackleList::State_OtherList);
}

// Without loaded settings no machine is made. The other state methods then do nothing and
// CheckState is false, so the page shows no tab instead of failing.
void UITackleList::InitState(plat::CancellationToken token) {
  if (!_loadedStateSettings) return;
  auto self = std::static_pointer_cast<UITackleList>(SharedSelf());
  // The machine is created with a shared pointer to this page and the opening token; the settings
  // are loaded into it right after, before StartState runs.
  _stateMachine = Machine::Create(self, "", nullptr, true, "", "", 0, true, std::move(token));
  _stateMachine->LoadSettings(*_loadedStateSettings);
}

void UITackleList::StartState() {
  if (_stateMachine) _stateMachine->Start();
}

void UITackleList::StopState() {
  if (_stateMachine) _stateMachine->Stop();
}

void UITackleList::UpdateState(float deltaTime) {
  if (_stateMachine) _stateMachine->UpdateStateMachine(deltaTime);
}

// False while there is no machine, so CurrentTab needs no check of its own.
bool UITackleList::CheckState(std::int64_t stateId) const {
  return _stateMachine && _stateMachine->CurrentStateId() == stateId;
}

void UITackleList::ChangeState(std::int64_t stateId, std::any parameter, bool isCurrentStateEnd, bool isNotAddHistory,
                               bool isForceChange) {
  // A request made before InitState has created the machine is dropped, not kept for later.
  if (!_stateMachine) return;
  _stateMachine->PushNextStateName(stateId, std::move(parameter), isCurrentStateEnd, true, Machine::ExecMode::Exec, false,
                                   isNotAddHistory, isForceChange);
}

}  // namespace nerolu
