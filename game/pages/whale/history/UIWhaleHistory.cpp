/*
 * Runs the whale history page from opening to destruction. Opening loads the state settings and
 * the page data, prepares the list frame, starts the state machine and then wires the tab bar and
 * the pull. A tab click travels from the button through the tab bar's action to ChangeState, and
 * the state entered asks the view model for its history and hands the rows to the list frame. Pull
 * to refresh makes the same request for the current state without changing it. During the server
 * loads the coroutines hold the page only weakly and lock it again afterwards, so a page destroyed
 * meanwhile is not touched.
 */
#include "game/pages/whale/history/UIWhaleHistory.h"

#include <charconv>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "framework/logic/statemachine/KivStateSettings.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/SettingsRegistry.h"
#include "game/pages/whale/history/UIWhaleHistoryMainViewModel.h"
#include "game/pages/whale/history/UIWhaleHistoryStateConst.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

namespace {

// Reads the leading decimal digits as an unsigned number. Text that does not start with a digit,
// or a number beyond 64 bits, gives 0 because from_chars then leaves value alone. The unsigned
// type matters: BelugaId, 9972559094216680376, is above the signed maximum of 9223372036854775807.
std::uint64_t WhaleIdNumber(std::string_view text) {
  std::uint64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

/// What a refresh raised and must give back on every exit: the pull's animation (while the
/// refresh has not ended it itself) and the rows' skip-animation request with its level of
/// the loading overlay.
class WhaleHistoryRefreshGuard {
 public:
  explicit WhaleHistoryRefreshGuard(std::shared_ptr<PullToRequestFunction> refresh) : refresh_(std::move(refresh)) {
    CommonListUtil::SetListAnimationForceEnd(true);
  }
  // A copy would give the same request back a second time, so the guard cannot be copied.
  WhaleHistoryRefreshGuard(const WhaleHistoryRefreshGuard&) = delete;
  WhaleHistoryRefreshGuard& operator=(const WhaleHistoryRefreshGuard&) = delete;
  // Runs on a normal return, an exception and the destruction of a suspended coroutine alike.
  // After PullEnded and Lower have both been called it has nothing left to do.
  ~WhaleHistoryRefreshGuard() {
    if (refresh_) {
      // forget: the pull's closing animation runs on its own after a failed reload
      refresh_->EndLoading().Forget();
    }
    if (raised_) CommonListUtil::SetListAnimationForceEnd(false);
  }
  // Hands the closing of the animation over to the caller; the destructor would otherwise call
  // EndLoading a second time.
  void PullEnded() noexcept { refresh_.reset(); }
  // Gives the request back early, at most once: the flag falls before the call, so neither a
  // second Lower nor the destructor repeats it.
  void Lower() {
    if (!raised_) return;
    raised_ = false;
    CommonListUtil::SetListAnimationForceEnd(false);
  }

 private:
  std::shared_ptr<PullToRequestFunction> refresh_;
  bool raised_ = true;
};

}  // namespace

// Copies the template fields only, each link rebuilt through CopyFor with the source page. The
// view model, loaded settings, state machine and tabsWired_ start at their defaults, so a clone
// needs its own Inject and its own opening.
UIWhaleHistory::UIWhaleHistory(const UIWhaleHistory& other)
    : Cloneable(other),
      pageListTab(kiv::ComponentLink<UIPageListTab>::CopyFor(other.pageListTab, other)),
      blueWhaleButton(kiv::ComponentLink<plat::Button>::CopyFor(other.blueWhaleButton, other)),
      spermWhaleButton(kiv::ComponentLink<plat::Button>::CopyFor(other.spermWhaleButton, other)),
      belugaButton(kiv::ComponentLink<plat::Button>::CopyFor(other.belugaButton, other)),
      listFrame(kiv::ComponentLink<UICommonListFrame>::CopyFor(other.listFrame, other)),
      stateSettings(other.stateSettings) {}

void UIWhaleHistory::Inject(plat::di::IObjectResolver& resolver) {
  // May leave the pointer null. Opening then throws, while the tab, row and refresh methods just
  // return.
  _viewModel = resolver.TryResolve<UIWhaleHistoryMainViewModel>();
}

void UIWhaleHistory::OnDestroy() {
  // A page can be destroyed before its opening got as far as InitState, so the machine may not
  // exist yet.
  if (_stateMachine) _stateMachine->Dispose();
  if (const auto frame = listFrame.Get(*this)) frame->Clear();
  kiv::UIMainBase::OnDestroy();
}

// --- opening ----------------------------------------------------------------------------------------

plat::Task<> UIWhaleHistory::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                                   plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the whale history page has no view model");
  // The view model, the settings address and this weak reference are taken before the first await;
  // after it the coroutine no longer relies on this being alive.
  const std::weak_ptr<UIWhaleHistory> weak = WeakSelfOf(*this);
  const std::string settingsAddress = stateSettings;
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  // An empty address skips the load, and InitState below then throws unless settings were already
  // loaded.
  if (!settingsAddress.empty()) {
    plat::Task<kiv::AddressableController::AssetHandle<kiv::KivStateSettings>> load =
        kiv::AddressableController::LoadAssetAsync<kiv::KivStateSettings>(settingsAddress, token);
    const auto handle = co_await load;
    // The settings are copied out of the asset before its handle is released, so the page's copy
    // outlives the asset. The release comes before the lock, so it also happens when the page is
    // gone.
    auto settings = std::make_shared<const kiv::KivStateSettings>(*handle.Result());
    kiv::AddressableController::UnLoadAsset(handle);
    if (const auto self = weak.lock()) self->_loadedStateSettings = std::move(settings);
  }
  // The machine gets the page's own cancel token, not the token of this opening, because it goes
  // on working after the opening has finished. It is only created here and starts further down.
  if (const auto self = weak.lock()) self->InitState(self->PageCancelToken);
  CommonListUtil::SetListAnimationForceEnd(false);

  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;

  {
    // This strong reference lasts to the end of the block, so the page stays alive while the list
    // frame and the footer initialise side by side. It is then dropped and the page locked afresh.
    const auto self = weak.lock();
    if (!self) co_return;
    if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
      header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
    std::vector<plat::Task<>> parts;
    if (const auto frame = self->listFrame.Get(*self)) parts.push_back(frame->InitializeAsync(viewModel->ListFrameViewModel, token));
    if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }

  const auto self = weak.lock();
  if (!self) co_return;
  // Starting waits for the list frame's initialisation because a tab state puts its rows into that
  // frame.
  self->StartState();
  if (const auto tabs = self->pageListTab.Get(*self)) {
    tabs->EnableFirst();
    // The tab bar stores these actions, so they hold the page weakly; a strong capture would let
    // the bar keep the page alive.
    tabs->OnClickFirstButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnSelectAllBtn();
    };
    tabs->OnClickSecondButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnSelectBlueWhaleBtn();
    };
    tabs->OnClickThirdButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnSelectSpermWhaleBtn();
    };
    tabs->OnClickFourthButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnSelectBelugaBtn();
    };
  }
  self->WireTabs();
  self->ShowWhaleTabs();
  if (const auto frame = self->listFrame.Get(*self)) {
    const auto lists = frame->CommonLists();
    // The pull belongs to the first common list; with no list, or a null first one, the page has
    // no pull to refresh.
    self->_refreshFunction = !lists.empty() && lists.front() ? lists.front()->RefreshFunction() : nullptr;
    if (const auto refresh = self->_refreshFunction) {
      // Old listeners go first, so that opening the page again does not make one pull start two
      // refreshes.
      refresh->OnRefresh().RemoveAllListeners();
      refresh->OnRefresh().AddListener([weak] {
        if (const auto page = weak.lock()) page->RefreshItems(page->_refreshFunction);
      });
    }
  }
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

plat::Task<> UIWhaleHistory::TerminateMainUIAsync(std::string nextPageName, std::string pageName,
                                                  plat::CancellationToken token) {
  plat::Task<> base = UIMainBase::TerminateMainUIAsync(std::move(nextPageName), std::move(pageName), token);
  co_await base;
}

// Hides the three whale tabs, then shows those whose id is in the view model's list, so it must
// run after the load. With a list of only BelugaId, beluga shows and the other two stay hidden. An
// id outside the table matches nothing, and a duplicate just activates its button again. The
// all-whales tab is not in the table and is left alone.
void UIWhaleHistory::ShowWhaleTabs() {
  const std::pair<kiv::ComponentLink<plat::Button>*, std::string_view> tabs[] = {
      {&blueWhaleButton, BlueWhaleId}, {&spermWhaleButton, SpermWhaleId}, {&belugaButton, BelugaId}};
  for (const auto& [link, id] : tabs)
    if (const auto button = link->Get(*this)) button->gameObject().SetActive(false);
  if (!_viewModel) return;
  for (const auto& id : _viewModel->WhaleHistoryWhaleIdList)
    for (const auto& [link, whaleId] : tabs)
      if (id == whaleId)
        if (const auto button = link->Get(*this)) button->gameObject().SetActive(true);
}

// Connects the tab bar's buttons to its click methods once per page object; a second pass would
// add second listeners and make one click count twice. The flag is set only after the bar is
// found, so a call without a bar can be repeated later.
void UIWhaleHistory::WireTabs() {
  if (tabsWired_) return;
  const auto tabs = pageListTab.Get(*this);
  if (!tabs) return;
  tabsWired_ = true;
  const std::weak_ptr<UIPageListTab> weakTabs = tabs;
  // The roots and kTabClicks are paired by index and must keep the same order: index 1 joins the
  // second root to OnClickSecondButton.
  const kiv::ComponentLink<plat::Transform>* roots[] = {&tabs->tabFirstButtonRoot, &tabs->tabSecondButtonRoot,
                                                        &tabs->tabThirdButtonRoot, &tabs->tabFourthButtonRoot};
  static void (UIPageListTab::*const kTabClicks[])() = {&UIPageListTab::OnClickFirstButton, &UIPageListTab::OnClickSecondButton,
                                                        &UIPageListTab::OnClickThirdButton, &UIPageListTab::OnClickFourthButton};
  for (int i = 0; i < 4; ++i) {
    const auto root = roots[i]->Get(*tabs);
    const auto button = root ? root->gameObject().GetComponent<plat::Button>() : nullptr;
    // A root that is missing or carries no button is skipped, and the other tabs are still wired.
    if (!button) continue;
    const auto click = kTabClicks[i];
    button->onClick().AddListener([weakTabs, click] {
      if (const auto shown = weakTabs.lock()) ((*shown).*click)();
    });
  }
}

// --- tabs ---------------------------------------------------------------------------------------------

void UIWhaleHistory::OnSelectAllBtn() { ChangeState(UIWhaleHistoryStateConst::AllWhaleHistory); }
// The select methods only ask the machine for a state; loading and showing the rows is left to
// that state's function.
void UIWhaleHistory::OnSelectBlueWhaleBtn() { ChangeState(UIWhaleHistoryStateConst::BlueWhaleHistory); }
void UIWhaleHistory::OnSelectSpermWhaleBtn() { ChangeState(UIWhaleHistoryStateConst::SpermWhaleHistory); }
void UIWhaleHistory::OnSelectBelugaBtn() { ChangeState(UIWhaleHistoryStateConst::BelugaHistory); }

std::optional<std::uint64_t> UIWhaleHistory::ItemMasterIdOf(std::int64_t stateId) {
  if (stateId == UIWhaleHistoryStateConst::BlueWhaleHistory) return WhaleIdNumber(BlueWhaleId);
  if (stateId == UIWhaleHistoryStateConst::SpermWhaleHistory) return WhaleIdNumber(SpermWhaleId);
  if (stateId == UIWhaleHistoryStateConst::BelugaHistory) return WhaleIdNumber(BelugaId);
  // InitState lands here too, so a refresh made before a tab state is reached asks for all whales.
  return std::nullopt;
}

// The four state functions differ only in state id and tab index. The index must agree with the
// switch in MarkTab, where 0 falls to the default case, the first tab.
plat::Task<> UIWhaleHistory::State_AllWhaleHistory(Machine&, std::any, plat::CancellationToken token) {
  return EnterTabAsync(UIWhaleHistoryStateConst::AllWhaleHistory, 0, std::move(token));
}
plat::Task<> UIWhaleHistory::State_BlueWhaleHistory(Machine&, std::any, plat::CancellationToken token) {
  return EnterTabAsync(UIWhaleHistoryStateConst::BlueWhaleHistory, 1, std::move(token));
}
plat::Task<> UIWhaleHistory::State_SpermWhaleHistory(Machine&, std::any, plat::CancellationToken token) {
  return EnterTabAsync(UIWhaleHistoryStateConst::SpermWhaleHistory, 2, std::move(token));
}
plat::Task<> UIWhaleHistory::State_BelugaHistory(Machine&, std::any, plat::CancellationToken token) {
  return EnterTabAsync(UIWhaleHistoryStateConst::BelugaHistory, 3, std::move(token));
}

// Loads first and touches the view afterwards, so a load that throws leaves before the rows or the
// tab mark are changed here.
plat::Task<> UIWhaleHistory::EnterTabAsync(std::int64_t stateId, std::int32_t tabIndex, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIWhaleHistory> weak = WeakSelfOf(*this);
  plat::Task<> load = viewModel->OnGetWhaleHistoryApiAsync(ItemMasterIdOf(stateId), token);
  co_await load;
  const auto self = weak.lock();
  if (!self) co_return;
  self->ShowRows();
  // The mark follows the state and not the click, so a state entered without a click, such as the
  // initial one, also gets its tab marked.
  self->MarkTab(tabIndex);
  if (const auto frame = self->listFrame.Get(*self)) frame->SetListItemDisplayOn();
}

// Shows whatever rows the view model holds now. It does not check which tab they belong to, so
// callers must do so where the tab may have changed.
void UIWhaleHistory::ShowRows() {
  const auto frame = listFrame.Get(*this);
  if (!frame || !_viewModel) return;
  frame->ChangeDisplayType(CommonListType::WhaleHistory, _viewModel->DisplayRows(), {}, false);
}

void UIWhaleHistory::MarkTab(std::int32_t tabIndex) {
  const auto tabs = pageListTab.Get(*this);
  if (!tabs) return;
  switch (tabIndex) {
    case 1: tabs->EnableSecond(); break;
    case 2: tabs->EnableThird(); break;
    case 3: tabs->EnableFourth(); break;
    default: tabs->EnableFirst(); break;
  }
}

// --- pull to refresh ----------------------------------------------------------------------------------

void UIWhaleHistory::RefreshItems(const std::shared_ptr<PullToRequestFunction>& refreshFunction) {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIWhaleHistory> self, plat::CancellationToken scope,
                                      plat::CancellationToken page,
                                      std::shared_ptr<PullToRequestFunction> refresh) -> plat::Task<> {
                                     // Cancelling either the view's task scope or the page cancels
                                     // the refresh. The linked source is a local of this
                                     // coroutine, and awaiting the run here keeps it alive until
                                     // the refresh ends.
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> run = self->RefreshItemsAsync(std::move(refresh), linked.Token());
                                     co_await run;
                                   }),
                    PageCancelToken, refreshFunction);
}

plat::Task<> UIWhaleHistory::RefreshItemsAsync(std::shared_ptr<PullToRequestFunction> refreshFunction,
                                               plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIWhaleHistory> weak = WeakSelfOf(*this);
  // Built before StartLoading, so the skip-animation request is given back even if starting the
  // pull throws.
  WhaleHistoryRefreshGuard guard(refreshFunction);
  if (refreshFunction) refreshFunction->StartLoading();
  // The state is noted before the wait, because a tab click during the load can change it. A
  // refresh begun on blue whale that ends on beluga fails the CheckState test below and shows no
  // rows.
  const std::int64_t state = _stateMachine ? _stateMachine->CurrentStateId() : UIWhaleHistoryStateConst::InitState;
  plat::Task<> load = viewModel->OnGetWhaleHistoryApiAsync(ItemMasterIdOf(state), token);
  co_await load;
  if (refreshFunction) {
    // Called before EndLoading, so that if closing the animation fails or is cancelled, the guard
    // does not close it again.
    guard.PullEnded();
    plat::Task<> end = refreshFunction->EndLoading();
    co_await end;
  }
  // A tab changed meanwhile shows its own rows (its entry loads them); the frame keeps them.
  if (const auto self = weak.lock(); self && self->CheckState(state)) self->ShowRows();
  // The request stays raised until the next frame, so the rows just handed over get a frame under
  // it. If this wait is cancelled, the guard lowers the request instead.
  co_await plat::NextFrame(token);
  guard.Lower();
}

// --- the state machine --------------------------------------------------------------------------------

void UIWhaleHistory::RegisterStateFunctions(kiv::FunctionStateTable<UIWhaleHistory>& table) {
  // The machine's table finds each function by this string, so renaming a method leaves the name
  // unchanged, and changing the string breaks whatever refers to it.
  table.Add("State_AllWhaleHistory", &UIWhaleHistory::State_AllWhaleHistory);
  table.Add("State_BlueWhaleHistory", &UIWhaleHistory::State_BlueWhaleHistory);
  table.Add("State_SpermWhaleHistory", &UIWhaleHistory::State_SpermWhaleHistory);
  table.Add("State_BelugaHistory", &UIWhaleHistory::State_BelugaHistory);
}

// Needs the settings loaded and the page owned by a shared pointer, since the machine is created
// with a shared reference to it. Call it before StartState, which does nothing without a machine.
void UIWhaleHistory::InitState(plat::CancellationToken token) {
  if (!_loadedStateSettings) throw std::logic_error("state setting is null. please set state setting.");
  auto self = std::static_pointer_cast<UIWhaleHistory>(SharedSelf());
  _stateMachine = Machine::Create(self, "", nullptr, true, "", "", 0, true, std::move(token));
  _stateMachine->LoadSettings(*_loadedStateSettings);
}

void UIWhaleHistory::StartState() {
  if (_stateMachine) _stateMachine->Start();
}

void UIWhaleHistory::StopState() {
  if (_stateMachine) _stateMachine->Stop();
}

void UIWhaleHistory::DisposeState() {
  if (_stateMachine) _stateMachine->Dispose();
}

void UIWhaleHistory::UpdateState(float deltaTime) {
  if (_stateMachine) _stateMachine->UpdateStateMachine(deltaTime);
}

// False without a machine, even for InitState, so a refresh on a page with no machine loads but
// shows nothing.
bool UIWhaleHistory::CheckState(std::int64_t stateId) const {
  return _stateMachine && _stateMachine->CurrentStateId() == stateId;
}

// Without a machine the request is dropped, not kept for later. The tab buttons pass only the
// state id, so they use the defaults: isCurrentStateEnd true, isNotAddHistory and isForceChange
// false.
void UIWhaleHistory::ChangeState(std::int64_t stateId, std::any parameter, bool isCurrentStateEnd, bool isNotAddHistory,
                                 bool isForceChange) {
  if (!_stateMachine) return;
  _stateMachine->PushNextStateName(stateId, std::move(parameter), isCurrentStateEnd, true, Machine::ExecMode::Exec, false,
                                   isNotAddHistory, isForceChange);
}

}  // namespace nerolu
