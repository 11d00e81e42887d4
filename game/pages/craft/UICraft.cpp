/*
 * Runs the craft page: a state machine shows one of four recipe lists and pushes dialog and alert
 * states over it, while KindOf maps each card type to its rows, gate, dialog and reveal so that
 * one set of templates serves all four. Opening loads the state settings, creates the machine,
 * loads the view model, wires the controls, and then starts the machine and enters the first list.
 * A craft goes from the button or row through a prepare call to the dialog state, then the reveal,
 * a reload and the old scroll position. A gate per kind lets one craft run at a time, and work
 * that waits holds the view weakly unless it must free a gate.
 */
#include "game/pages/craft/UICraft.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/logic/statemachine/KivStateSettings.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/pages/craft/UICraftMainViewModel.h"
#include "game/pages/craft/UICraftStateConst.h"
#include "game/pages/tackle/params/UITackleListPageParameter.h"
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "game/ui/card/zavo/UIZavoCountDisplay.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/cutscene/UITokenCraftCutSceneViewModel.h"
#include "game/ui/dialog/craft/UIAvatarCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UICapsuleCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UIItemCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UITokenCraftDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/numeric/Decimal.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

// --- the four kinds ---------------------------------------------------------------------------------

template <>
struct UICraft::KindOf<UITokenCraftDetailInfo> {
  using Row = UICommonTokenCraftListItemViewModel;
  using CardVm = UITokenCraftDetailInfoViewModel;
  // The kind's number: the same 0 to 3 that CurrentListKind answers, IsCraftGateTaken takes and
  // the refresh function arrays are ordered by. Changing one means changing them all.
  static constexpr std::int32_t index = 0;
  static constexpr std::int64_t listState = UICraftStateConst::TokenCraft;
  static constexpr std::int64_t dialogState = UICraftStateConst::ShowTokenCraftDialog;
  static constexpr CommonListType type = CommonListType::TokenCraft;
  /// Token and item recipes that cannot be crafted open the alert from the card's button.
  static constexpr bool alertNeedsValidId = false;
  // Whether the dialog state replaces the card's image with the one the prepare call left in the
  // view model.
  static constexpr bool takesRecipeImage = false;
  // Chooses the token the craft dialog waits on: true gives the view's destroy token, so ending
  // the dialog state does not cancel that wait; false gives the state's own token.
  static constexpr bool dialogOnDestroyToken = true;
  static auto& Rows(UICraftMainViewModel& vm) { return vm.TokenCraftListViewModel; }
  static std::atomic<std::int32_t>& Gate(UICraft& view) { return view._tokenCraftDialogEntryGate; }
  static UITokenCraftDialogViewModel* Dialog(UICraftMainViewModel& vm) { return vm.TokenCraftDialogViewModel.get(); }
  static std::shared_ptr<CardVm>& DialogCard(UITokenCraftDialogViewModel& dialog) { return dialog.TokenCraftDetailInfoViewModel; }
  // A pointer to a member of CraftPageActions, not a function, so the dialog state can apply it to
  // its own copy of the actions.
  static constexpr auto dialog = &CraftPageActions::OpenTokenCraftDialog;
  static constexpr auto cutScene = &CraftPageActions::PlayTokenCraftCutScene;
  static plat::Task<> Click(UICraft& view, std::shared_ptr<UITokenCraftDetailInfo> card) {
    return view.OnClickTokenCraftButton(std::move(card));
  }
  // A static function of one shape for all kinds, so SetDisplayMode can pass its address and
  // SetCraftList can call it by kind.
  static plat::Task<> Select(UICraft& view, CardPtr card, bool isLong, CardPtr previous) {
    return view.OnSelectTokenCraft(std::move(card), isLong, std::move(previous));
  }
};

// Item recipes: the alert rule is that of tokens, but the dialog takes the prepared image and
// waits on the state's token.
template <>
struct UICraft::KindOf<UIItemCraftDetailInfo> {
  using Row = UICommonItemCraftListItemViewModel;
  using CardVm = UIItemCraftDetailInfoViewModel;
  static constexpr std::int32_t index = 1;
  static constexpr std::int64_t listState = UICraftStateConst::ItemCraft;
  static constexpr std::int64_t dialogState = UICraftStateConst::ShowItemCraftDialog;
  static constexpr CommonListType type = CommonListType::ItemCraft;
  static constexpr bool alertNeedsValidId = false;
  static constexpr bool takesRecipeImage = true;
  static constexpr bool dialogOnDestroyToken = false;
  static auto& Rows(UICraftMainViewModel& vm) { return vm.ItemCraftListViewModel; }
  static std::atomic<std::int32_t>& Gate(UICraft& view) { return view._itemCraftDialogEntryGate; }
  static UIItemCraftDialogViewModel* Dialog(UICraftMainViewModel& vm) { return vm.ItemCraftDialogViewModel.get(); }
  static std::shared_ptr<CardVm>& DialogCard(UIItemCraftDialogViewModel& dialog) { return dialog.ItemCraftDetailInfoViewModel; }
  static constexpr auto dialog = &CraftPageActions::OpenItemCraftDialog;
  static constexpr auto cutScene = &CraftPageActions::PlayItemCraftCutScene;
  static plat::Task<> Click(UICraft& view, std::shared_ptr<UIItemCraftDetailInfo> card) {
    return view.OnClickItemCraftButton(std::move(card));
  }
  static plat::Task<> Select(UICraft& view, CardPtr card, bool isLong, CardPtr previous) {
    return view.OnSelectItemCraft(std::move(card), isLong, std::move(previous));
  }
};

// Capsule recipes: the kind whose list has no filter dialog, so EnterListStateAsync turns its
// filter button off.
template <>
struct UICraft::KindOf<UICapsuleCraftDetailInfo> {
  using Row = UICommonCapsuleCraftListItemViewModel;
  using CardVm = UICapsuleCraftDetailInfoViewModel;
  static constexpr std::int32_t index = 2;
  static constexpr std::int64_t listState = UICraftStateConst::CapsuleCraft;
  static constexpr std::int64_t dialogState = UICraftStateConst::ShowCapsuleCraftDialog;
  static constexpr CommonListType type = CommonListType::CapsuleCraft;
  /// Capsule and avatar recipes open the alert only for a real recipe id.
  static constexpr bool alertNeedsValidId = true;
  static constexpr bool takesRecipeImage = true;
  static constexpr bool dialogOnDestroyToken = false;
  static auto& Rows(UICraftMainViewModel& vm) { return vm.CapsuleCraftListViewModel; }
  static std::atomic<std::int32_t>& Gate(UICraft& view) { return view._capsuleCraftDialogEntryGate; }
  static UICapsuleCraftDialogViewModel* Dialog(UICraftMainViewModel& vm) { return vm.CapsuleCraftDialogViewModel.get(); }
  static std::shared_ptr<CardVm>& DialogCard(UICapsuleCraftDialogViewModel& dialog) {
    return dialog.CapsuleCraftDetailInfoViewModel;
  }
  static constexpr auto dialog = &CraftPageActions::OpenCapsuleCraftDialog;
  static constexpr auto cutScene = &CraftPageActions::PlayCapsuleCraftCutScene;
  static plat::Task<> Click(UICraft& view, std::shared_ptr<UICapsuleCraftDetailInfo> card) {
    return view.OnClickCapsuleCraftButton(std::move(card));
  }
  static plat::Task<> Select(UICraft& view, CardPtr card, bool isLong, CardPtr previous) {
    return view.OnSelectCapsuleCraft(std::move(card), isLong, std::move(previous));
  }
};

// Avatar recipes: the constants match the capsule's apart from index, states and list type, but
// this list can be filtered.
template <>
struct UICraft::KindOf<UIAvatarCraftDetailInfo> {
  using Row = UICommonAvatarCraftListItemViewModel;
  using CardVm = UIAvatarCraftDetailInfoViewModel;
  static constexpr std::int32_t index = 3;
  static constexpr std::int64_t listState = UICraftStateConst::AvatarCraft;
  static constexpr std::int64_t dialogState = UICraftStateConst::ShowAvatarCraftDialog;
  static constexpr CommonListType type = CommonListType::AvatarCraft;
  static constexpr bool alertNeedsValidId = true;
  static constexpr bool takesRecipeImage = true;
  static constexpr bool dialogOnDestroyToken = false;
  static auto& Rows(UICraftMainViewModel& vm) { return vm.AvatarCraftListViewModel; }
  static std::atomic<std::int32_t>& Gate(UICraft& view) { return view._avatarCraftDialogEntryGate; }
  static UIAvatarCraftDialogViewModel* Dialog(UICraftMainViewModel& vm) { return vm.AvatarCraftDialogViewModel.get(); }
  static std::shared_ptr<CardVm>& DialogCard(UIAvatarCraftDialogViewModel& dialog) { return dialog.AvatarCraftDetailInfoViewModel; }
  static constexpr auto dialog = &CraftPageActions::OpenAvatarCraftDialog;
  static constexpr auto cutScene = &CraftPageActions::PlayAvatarCraftCutScene;
  static plat::Task<> Click(UICraft& view, std::shared_ptr<UIAvatarCraftDetailInfo> card) {
    return view.OnClickAvatarCraftButton(std::move(card));
  }
  static plat::Task<> Select(UICraft& view, CardPtr card, bool isLong, CardPtr previous) {
    return view.OnSelectAvatarCraft(std::move(card), isLong, std::move(previous));
  }
};

namespace {

// Returns a copy of the list of shared entries, so a caller can hold the entries across a wait
// while the card's own list changes. A missing card or a missing list gives an empty result, not
// an error.
template <class CardVm>
std::vector<std::shared_ptr<UIZavoCountDisplayViewModel>> CraftPageEntriesOf(const std::shared_ptr<CardVm>& card) {
  if (!card || !card->ZavoCountDisplayViewModelList) return {};
  return card->ZavoCountDisplayViewModelList->ZavoCountDisplayViewModelList;
}

// Notifies an entry only when its mode differs, so setting the same mode on every list rebuild
// causes no needless change events. The entries are shared with the cards, so the change shows
// there too.
void CraftPageSetMode(const std::vector<std::shared_ptr<UIZavoCountDisplayViewModel>>& entries, UIZavoCountDisplayMode mode) {
  for (const auto& entry : entries)
    if (entry && entry->ZavoCountDisplayMode != mode) {
      entry->ZavoCountDisplayMode = mode;
      entry->SetChanged();
    }
}

/// Frees a kind's gate on every exit.
class CraftGateRelease {
 public:
  // Expects a gate that is already taken: it does not take one itself, it only gives it back.
  explicit CraftGateRelease(std::atomic<std::int32_t>& gate) : gate_(&gate) {}
  CraftGateRelease(const CraftGateRelease&) = delete;
  CraftGateRelease& operator=(const CraftGateRelease&) = delete;
  // Runs on early returns and on exceptions from a wait too, so a failed prepare call does not
  // leave the kind's cards dead.
  ~CraftGateRelease() {
    if (gate_) gate_->store(0);
  }
  /// The gate stays taken (the dialog state frees it).
  void Keep() noexcept { gate_ = nullptr; }

 private:
  // Null once Keep was called. The gate is a member of the view, so the view must outlive this
  // object.
  std::atomic<std::int32_t>* gate_;
};

/// What a recipe load opened, given back on every exit: the list animation flag or one
/// loading overlay level, and the pull-to-refresh indicator when the load did not end it.
class CraftLoadGuard {
 public:
  // Opens one of two things by the flag, and the destructor closes the same one, so the overlay
  // level and the animation flag stay balanced however the load ends.
  CraftLoadGuard(bool enableAnimation, std::shared_ptr<PullToRequestFunction> refresh)
      : enableAnimation_(enableAnimation), refresh_(std::move(refresh)) {
    if (enableAnimation_)
      CommonListUtil::SetListAnimationForceEnd(true);
    else
      kiv::KivUI::OpenLoading();
    if (refresh_) refresh_->StartLoading();
  }
  CraftLoadGuard(const CraftLoadGuard&) = delete;
  CraftLoadGuard& operator=(const CraftLoadGuard&) = delete;
  // Mirrors the constructor by the stored flag. A refresh function still held here means the load
  // left before its normal end, so the indicator is closed from this place.
  ~CraftLoadGuard() {
    if (enableAnimation_)
      CommonListUtil::SetListAnimationForceEnd(false);
    else
      kiv::KivUI::CloseLoading(false);
    if (refresh_) {
      // forget: the indicator's closing animation runs on its own after a failed load
      refresh_->EndLoading().Forget();
    }
  }
  // Lets go of the indicator so the destructor does not end it a second time; called just before
  // the load ends it itself.
  void IndicatorEnded() noexcept { refresh_.reset(); }

 private:
  bool enableAnimation_;
  std::shared_ptr<PullToRequestFunction> refresh_;
};

}  // namespace

// Copies the template's settings, links and actions. Members of this class that are not named
// here, such as the gates and the wired flag, begin with their own initial values and not with
// those of the other view.
UICraft::UICraft(const UICraft& other)
    : Cloneable(other),
      stateSettings(other.stateSettings),
      pageListTab(kiv::ComponentLink<UIPageListTab>::CopyFor(other.pageListTab, other)),
      listFrame(kiv::ComponentLink<UICommonListFrame>::CopyFor(other.listFrame, other)),
      checkBoxSelectedImage(kiv::ComponentLink<plat::Transform>::CopyFor(other.checkBoxSelectedImage, other)),
      checkBoxButton(kiv::ComponentLink<plat::Button>::CopyFor(other.checkBoxButton, other)) {
  Actions = other.Actions;
}

// A null result is not reported here: InitializeMainUIAsync throws for it, and the other methods
// that need the view model return early or fall back.
void UICraft::Inject(plat::di::IObjectResolver& resolver) { _viewModel = resolver.TryResolve<UICraftMainViewModel>(); }

void UICraft::Awake() {
  kiv::UIMainBase::Awake();
  // OnClickCheckBox reads its state from whether the mark is active, so the mark must start hidden
  // for the first click to switch the filter on.
  if (const auto mark = checkBoxSelectedImage.Get(*this)) mark->gameObject().SetActive(false);
}

void UICraft::OnDestroy() {
  if (const auto frame = listFrame.Get(*this)) frame->Clear();
  kiv::UIMainBase::OnDestroy();
}

bool UICraft::IsCraftGateTaken(int kind) const noexcept {
  // Takes the numbers of KindOf::index; a number outside 0 to 3 answers false.
  switch (kind) {
    case 0: return _tokenCraftDialogEntryGate.load() != 0;
    case 1: return _itemCraftDialogEntryGate.load() != 0;
    case 2: return _capsuleCraftDialogEntryGate.load() != 0;
    case 3: return _avatarCraftDialogEntryGate.load() != 0;
    default: return false;
  }
}

// --- opening and leaving ----------------------------------------------------------------------------

plat::Task<> UICraft::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                            plat::CancellationToken token) {
  // The view model is held strongly and the view weakly: the loads below can finish after the view
  // is gone, and each use of the view afterwards locks the weak pointer again.
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the craft page has no view model");
  const std::weak_ptr<UICraft> weak = WeakSelfOf(*this);
  // Copied before the first wait, because the member cannot be read once the view is gone.
  const std::string settingsAddress = stateSettings;
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  // Without an address there are no settings, InitState then makes no machine, and the later state
  // calls do nothing.
  if (!settingsAddress.empty()) {
    plat::Task<kiv::AddressableController::AssetHandle<kiv::KivStateSettings>> load =
        kiv::AddressableController::LoadAssetAsync<kiv::KivStateSettings>(settingsAddress, token);
    const auto handle = co_await load;
    // The settings are copied out before the asset is unloaded, so the page's copy does not depend
    // on the handle.
    auto settings = std::make_shared<const kiv::KivStateSettings>(*handle.Result());
    kiv::AddressableController::UnLoadAsset(handle);
    if (const auto self = weak.lock()) self->_loadedStateSettings = std::move(settings);
  }
  // Only creates the machine. It starts after the view model has loaded, because the first list
  // state depends on the display mode and on the frame being ready.
  if (const auto self = weak.lock()) self->InitState(token);
  CommonListUtil::SetListAnimationForceEnd(false);

  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  {
    const auto self = weak.lock();
    if (!self) co_return;
    if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
      header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
    // The list frame and the footer are set up together. Self stays locked in this block until
    // both are done, then is let go and locked anew.
    std::vector<plat::Task<>> parts;
    if (const auto frame = self->listFrame.Get(*self); frame && viewModel->ListFrameViewModel)
      parts.push_back(frame->InitializeAsync(viewModel->ListFrameViewModel, token));
    if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }
  const auto self = weak.lock();
  if (!self) co_return;
  const auto frame = self->listFrame.Get(*self);
  if (frame) {
    frame->ForceUnDisplayEmptyMessage();
    // The lists in creation order: token, item, capsule, avatar (offline none may exist).
    const auto lists = frame->CommonLists();
    // The fields stand in the same order as the lists, so list 0 fills the token field and list 3
    // the avatar field.
    std::shared_ptr<PullToRequestFunction>* fields[] = {&self->_tokenCraftRefreshFunction, &self->_itemCraftRefreshFunction,
                                                        &self->_capsuleCraftRefreshFunction, &self->_avatarCraftRefreshFunction};
    // Bounded by both counts: with two lists the token and item fields are set and the other two
    // are left as they are.
    for (std::size_t i = 0; i < 4 && i < lists.size(); ++i) {
      auto refresh = lists[i] ? lists[i]->RefreshFunction() : nullptr;
      *fields[i] = refresh;
      if (!refresh) continue;
      // The listener is stored in the refresh function itself, so capturing it strongly would make
      // a cycle that never frees it.
      const std::weak_ptr<PullToRequestFunction> weakRefresh = refresh;
      refresh->OnRefresh().AddListener([weak, weakRefresh] {
        if (const auto page = weak.lock()) page->RefreshItems(weakRefresh.lock());
      });
    }
  }
  // The order matters: controls first, then the machine's start, then SetDisplayMode, which asks
  // the running machine for the first list state.
  self->WireControls();
  self->StartState();
  self->SetDisplayMode();
  // The tab actions are set after SetDisplayMode has enabled the opening tab, so on a first
  // opening that call cannot reach them and change the state twice.
  if (const auto tabs = self->pageListTab.Get(*self)) {
    tabs->OnClickFirstButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnSelectTokenTabBtn();
    };
    tabs->OnClickSecondButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnSelectItemsTabBtn();
    };
    tabs->OnClickThirdButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnSelectCapsuleTabBtn();
    };
    tabs->OnClickFourthButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnSelectAvatarTabBtn();
    };
  }
  // The footer's model is shared between pages and has one back action, so this assignment
  // replaces the handler that was there. The weak pointer makes the button do nothing once this
  // page is gone.
  if (viewModel->PageFooterViewModel)
    viewModel->PageFooterViewModel->OnBackButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnClickBackButton();
    };
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

// Leaving needs no wait, so this finishes at once.
plat::Task<> UICraft::TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) { co_return; }

// Turns the view model's opening mode into three matching things: the enabled tab, the row select
// action and the list state. ItemCraft, for example, enables the second tab, binds
// OnSelectItemCraft and changes to the state that shows list kind 1.
void UICraft::SetDisplayMode() {
  const auto viewModel = _viewModel;
  if (!viewModel) return;
  const auto tabs = pageListTab.Get(*this);
  const std::weak_ptr<UICraft> weak = WeakSelfOf(*this);
  // Stores the action on the frame's view model, which may outlive the view; with the view gone a
  // select answers a finished task.
  auto bindSelect = [&](auto select) {
    if (!viewModel->ListFrameViewModel) return;
    viewModel->ListFrameViewModel->OnSelectAction = [weak, select](CardPtr card, bool isLong, CardPtr previous) {
      const auto page = weak.lock();
      if (!page) return plat::Task<>::CompletedTask();
      return select(*page, std::move(card), isLong, std::move(previous));
    };
  };
  switch (viewModel->DisplayMode) {
    case UICraftDisplayMode::TokenCraft:
      if (tabs) tabs->EnableFirst();
      bindSelect(&KindOf<UITokenCraftDetailInfo>::Select);
      ChangeState(UICraftStateConst::TokenCraft);
      break;
    case UICraftDisplayMode::ItemCraft:
      if (tabs) tabs->EnableSecond();
      bindSelect(&KindOf<UIItemCraftDetailInfo>::Select);
      ChangeState(UICraftStateConst::ItemCraft);
      break;
    case UICraftDisplayMode::CapsuleCraft:
      if (tabs) tabs->EnableThird();
      bindSelect(&KindOf<UICapsuleCraftDetailInfo>::Select);
      ChangeState(UICraftStateConst::CapsuleCraft);
      break;
    case UICraftDisplayMode::AvatarCraft:
      if (tabs) tabs->EnableFourth();
      bindSelect(&KindOf<UIAvatarCraftDetailInfo>::Select);
      ChangeState(UICraftStateConst::AvatarCraft);
      break;
  }
}

void UICraft::WireControls() {
  // Listeners are added and not replaced, so wiring again on a second opening would run every
  // click twice; the check box would then switch on and off in one click.
  if (controlsWired_) return;
  controlsWired_ = true;
  const std::weak_ptr<UICraft> weak = WeakSelfOf(*this);
  if (const auto box = checkBoxButton.Get(*this))
    box->onClick().AddListener([weak] {
      if (const auto page = weak.lock()) page->OnClickCheckBox();
    });
  if (const auto tabs = pageListTab.Get(*this)) {
    // The button's listener holds the tab bar weakly, so it does not keep the bar alive.
    const std::weak_ptr<UIPageListTab> weakTabs = tabs;
    // Roots and click methods are paired by position, so both arrays must keep the same order.
    const kiv::ComponentLink<plat::Transform>* roots[] = {&tabs->tabFirstButtonRoot, &tabs->tabSecondButtonRoot,
                                                          &tabs->tabThirdButtonRoot, &tabs->tabFourthButtonRoot};
    static void (UIPageListTab::*const kTabClicks[])() = {&UIPageListTab::OnClickFirstButton, &UIPageListTab::OnClickSecondButton,
                                                          &UIPageListTab::OnClickThirdButton, &UIPageListTab::OnClickFourthButton};
    for (int i = 0; i < 4; ++i) {
      const auto root = roots[i]->Get(*tabs);
      const auto button = root ? root->gameObject().GetComponent<plat::Button>() : nullptr;
      // A tab without a root or a button is skipped, and the others are still wired.
      if (!button) continue;
      const auto click = kTabClicks[i];
      button->onClick().AddListener([weakTabs, click] {
        if (const auto shown = weakTabs.lock()) ((*shown).*click)();
      });
    }
  }
  if (const auto frame = listFrame.Get(*this))
    if (const auto button = frame->functionButton.Get(*frame); button && button->Button())
      button->Button()->onClick().AddListener([weak] {
        if (const auto page = weak.lock()) page->OnClickSortFilterBtn();
      });
}

// Runs a member coroutine among the view's tasks. It is cancelled by whichever comes first, the
// end of the task scope or that of the page.
void UICraft::StartPageTask(plat::Task<> (UICraft::*work)(plat::CancellationToken)) {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [work](plat::WeakRef<UICraft> self, plat::CancellationToken scope,
                                          plat::CancellationToken page) -> plat::Task<> {
                                     // The linked source is a local of this coroutine and so lives
                                     // until the awaited work has ended.
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> run = ((*self.Lock()).*work)(linked.Token());
                                     co_await run;
                                   }),
                    PageCancelToken);
}

// --- tabs and list states -------------------------------------------------------------------------

namespace {

// A tab change ends the states pushed above the list state (finished dialog states, an
// alert) with their tokens; a tap on the current tab changes nothing.
void CraftPageChangeTab(UICraft& page, std::int64_t state) {
  if (page.CheckState(state)) return;
  page.AllPopState();
  page.ChangeState(state);
}

}  // namespace

// The tab buttons only ask for a state. Entering that state loads the recipes if needed and shows
// the list.
void UICraft::OnSelectTokenTabBtn() { CraftPageChangeTab(*this, UICraftStateConst::TokenCraft); }
void UICraft::OnSelectItemsTabBtn() { CraftPageChangeTab(*this, UICraftStateConst::ItemCraft); }
void UICraft::OnSelectCapsuleTabBtn() { CraftPageChangeTab(*this, UICraftStateConst::CapsuleCraft); }
void UICraft::OnSelectAvatarTabBtn() { CraftPageChangeTab(*this, UICraftStateConst::AvatarCraft); }

// The number passed on is the kind's index, as in KindOf.
plat::Task<> UICraft::State_TokenCraft(Machine&, std::any, plat::CancellationToken token) { return EnterListStateAsync(0, token); }
plat::Task<> UICraft::State_ItemCraft(Machine&, std::any, plat::CancellationToken token) { return EnterListStateAsync(1, token); }
plat::Task<> UICraft::State_CapsuleCraft(Machine&, std::any, plat::CancellationToken token) {
  return EnterListStateAsync(2, token);
}
plat::Task<> UICraft::State_AvatarCraft(Machine&, std::any, plat::CancellationToken token) {
  return EnterListStateAsync(3, token);
}

plat::Task<> UICraft::EnsureRecipesLoadedForInitialStateAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  // When the view model says its recipes can be reused, no load starts and no overlay opens.
  if (!viewModel || viewModel->CanSkipRecipeReload()) co_return;
  // Not animated, so the load shows the loading overlay, and not forced. The refresh function goes
  // along, so its indicator runs as well.
  plat::Task<> load = DataLoadingAsync(GetRefreshFunctionForCurrentCraftTab(), false, false, token);
  co_await load;
}

plat::Task<> UICraft::EnterListStateAsync(std::int32_t kind, plat::CancellationToken token) {
  const std::weak_ptr<UICraft> weak = WeakSelfOf(*this);
  plat::Task<> ensure = EnsureRecipesLoadedForInitialStateAsync(token);
  co_await ensure;
  const auto self = weak.lock();
  if (!self) co_return;
  // Needed even though a load fills the list itself: when the load was skipped nothing has been
  // shown yet.
  self->SetCraftList();
  // Kind 2, the capsules, has no filter; OnClickSortFilterBtnImpAsync likewise does nothing for
  // that list type.
  if (const auto frame = self->listFrame.Get(*self)) frame->EnableFilterButton(kind != 2);
}

// Answers -1 when none of the list states is the current one, and also when there is no machine.
// SetCraftList then changes nothing, so callers need not check first.
std::int32_t UICraft::CurrentListKind() const {
  if (CheckState(UICraftStateConst::TokenCraft)) return 0;
  if (CheckState(UICraftStateConst::ItemCraft)) return 1;
  if (CheckState(UICraftStateConst::CapsuleCraft)) return 2;
  if (CheckState(UICraftStateConst::AvatarCraft)) return 3;
  return -1;
}

std::shared_ptr<PullToRequestFunction> UICraft::GetRefreshFunctionForCurrentCraftTab() const {
  const std::shared_ptr<PullToRequestFunction> controls[] = {_tokenCraftRefreshFunction, _itemCraftRefreshFunction,
                                                             _capsuleCraftRefreshFunction, _avatarCraftRefreshFunction};
  const std::int32_t kind = CurrentListKind();
  // The state decides when it is a list state. Otherwise the list type the frame shows is used,
  // and the token list's function is the last resort.
  if (kind >= 0) return controls[kind];
  const auto frame = listFrame.Get(*this);
  if (!frame) return _tokenCraftRefreshFunction;
  switch (frame->CurrentListType()) {
    case CommonListType::ItemCraft: return _itemCraftRefreshFunction;
    case CommonListType::CapsuleCraft: return _capsuleCraftRefreshFunction;
    case CommonListType::AvatarCraft: return _avatarCraftRefreshFunction;
    default: return _tokenCraftRefreshFunction;
  }
}

// Asked again after the waits of a load, because the frame can go away while the recipes are on
// their way.
bool UICraft::IsCraftViewReadyForListUpdate() const { return listFrame.Get(*this) != nullptr; }

// Gives each row's view model the action for its craft button. The action is assigned, not added,
// so calling this on every rebuild leaves one action per row. The rows may outlive the page, so
// the page is captured weakly and a click after its end answers a finished task.
template <class Card>
void UICraft::SetCraftButtonAction(const std::vector<std::shared_ptr<typename KindOf<Card>::Row>>& rows) {
  const std::weak_ptr<UICraft> weak = WeakSelfOf(*this);
  for (const auto& row : rows) {
    if (!row || !row->DetailInfo) continue;
    row->DetailInfo->OnCraftButtonClicked = [weak](std::shared_ptr<Card> card) -> plat::Task<> {
      const auto page = weak.lock();
      if (!page) return plat::Task<>::CompletedTask();
      return KindOf<Card>::Click(*page, std::move(card));
    };
  }
}

// Rebuilds the shown list from the view model's rows without any server call, so the check box,
// the filters and the loads can all end with it. The kind comes from the current state.
void UICraft::SetCraftList() {
  const auto viewModel = _viewModel;
  const auto frame = listFrame.Get(*this);
  if (!viewModel || !frame) return;
  const std::weak_ptr<UICraft> weak = WeakSelfOf(*this);
  // The tag argument carries the card type, so one lambda body is compiled for each of the four
  // kinds with the right row and view model types.
  auto show = [&](auto kindTag) {
    using Card = typename decltype(kindTag)::type;
    using Kind = KindOf<Card>;
    const auto& all = Kind::Rows(*viewModel);
    // The craft dialog puts these same entry objects into its own mode, so each rebuild sets the
    // card layout on all rows, shown or not.
    for (const auto& row : all)
      if (row) CraftPageSetMode(CraftPageEntriesOf(row->DetailInfo), UIZavoCountDisplayMode::DetailInfo);
    std::vector<std::shared_ptr<typename Kind::Row>> shown;
    // With the check on, a row stays only if every entry is covered. An entry with 3 owned of 5
    // needed drops its row, while 5 of 5 keeps it.
    if (_isCheck) {
      for (const auto& row : all) {
        const auto entries =
            row ? CraftPageEntriesOf(row->DetailInfo) : std::vector<std::shared_ptr<UIZavoCountDisplayViewModel>>{};
        // Null entries do not count against a recipe, and one without entries passes, since all_of
        // over an empty range is true.
        if (std::all_of(entries.begin(), entries.end(),
                        [](const auto& e) { return !e || e->CurrentZavoCount >= e->NeededZavoCount; }))
          shown.push_back(row);
      }
    } else {
      shown.assign(all.begin(), all.end());
    }
    // Passed with every list change, so the select action matches the type of the cards being
    // shown.
    UICommonListBase::SelectAction action = [weak](CardPtr card, bool isLong, CardPtr previous) {
      const auto page = weak.lock();
      if (!page) return plat::Task<>::CompletedTask();
      return Kind::Select(*page, std::move(card), isLong, std::move(previous));
    };
    frame->ChangeDisplayType(Kind::type, CommonListRows::Of(shown), std::move(action), false);
    // Only the rows shown get the action here; those hidden by the check get theirs when a later
    // rebuild shows them.
    SetCraftButtonAction<Card>(shown);
  };
  // The tag chosen must match the index in KindOf; with no list state current nothing is touched.
  switch (CurrentListKind()) {
    case 0: show(std::type_identity<UITokenCraftDetailInfo>{}); break;
    case 1: show(std::type_identity<UIItemCraftDetailInfo>{}); break;
    case 2: show(std::type_identity<UICapsuleCraftDetailInfo>{}); break;
    case 3: show(std::type_identity<UIAvatarCraftDetailInfo>{}); break;
    default: return;
  }
  // Hooks the cards that exist by now. Cards laid out later are picked up by the second call at
  // the end of DataLoadingAsync.
  WireCraftButtons();
}

// Hooks each card's craft button once, however often it runs. The buttons already hooked are
// remembered weakly, which neither keeps destroyed cards alive nor hooks a living one twice.
void UICraft::WireCraftButtons() {
  const auto frame = listFrame.Get(*this);
  if (!frame) return;
  // Buttons that are gone are removed first, so the list does not grow with every batch of new
  // cards.
  wiredCraftButtons_.erase(std::remove_if(wiredCraftButtons_.begin(), wiredCraftButtons_.end(),
                                          [](const std::weak_ptr<plat::Button>& b) { return b.expired(); }),
                           wiredCraftButtons_.end());
  for (const auto& card : frame->gameObject().GetComponentsInChildren<UIRecipeDetailInfoBase>(true)) {
    const auto button = card ? card->craftButton.Get(*card) : nullptr;
    if (!button) continue;
    // An expired entry locks to null and so never equals the button, which is not null here.
    const bool wired = std::any_of(wiredCraftButtons_.begin(), wiredCraftButtons_.end(),
                                   [&](const std::weak_ptr<plat::Button>& b) { return b.lock() == button; });
    if (wired) continue;
    wiredCraftButtons_.push_back(button);
    // The listener sits on the card's own button, so it holds the card weakly and does nothing
    // once the card is gone.
    const std::weak_ptr<UIRecipeDetailInfoBase> weakCard = card;
    button->onClick().AddListener([weakCard] {
      if (const auto shown = weakCard.lock()) shown->OnClickCraftBtn();
    });
  }
}

// --- loads ----------------------------------------------------------------------------------------

plat::Task<> UICraft::DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken token) {
  // The pull-to-refresh form: animated, so without the loading overlay, and forced.
  return DataLoadingAsync(std::move(refreshFunction), true, true, std::move(token));
}

plat::Task<> UICraft::DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refreshFunction, bool enableAnimation,
                                       bool isForce, plat::CancellationToken token) {
  // Takes the steps in a fixed order: open the guard, fetch, show the list, end the indicator,
  // show again, wait a frame and hook the buttons. A pull runs this with the list animation flag
  // set, while entering a tab runs it under the overlay.
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UICraft> weak = WeakSelfOf(*this);
  // Stops with the caller's token or with the view's destruction, whichever comes first.
  auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({token, GetCancellationTokenOnDestroy()});
  const plat::CancellationToken loadToken = linked.Token();
  // Given a copy of the refresh function, because the normal end below still needs it. If the
  // fetch throws or the view is gone, the guard closes the indicator and the overlay or flag.
  CraftLoadGuard guard(enableAnimation, refreshFunction);
  plat::Task<> load = viewModel->OnGetRecipesApiAsync(isForce, loadToken);
  co_await load;
  {
    const auto self = weak.lock();
    if (!self || !self->IsCraftViewReadyForListUpdate()) co_return;
    // The new rows are shown before the indicator closes, so its closing does not run over the old
    // list.
    self->SetCraftList();
  }
  if (refreshFunction) {
    // Must come before EndLoading: from here on this function ends the indicator, and the guard
    // must not do so too.
    guard.IndicatorEnded();
    plat::Task<> end = refreshFunction->EndLoading();
    co_await end;
  }
  {
    const auto self = weak.lock();
    if (!self || !self->IsCraftViewReadyForListUpdate()) co_return;
    // The wait for the indicator gave time for a tab or check change, so the list is built again
    // from what holds now.
    self->SetCraftList();
  }
  co_await plat::NextFrame(loadToken);
  // The rows laid out by now: their cards' craft buttons are hooked.
  if (const auto self = weak.lock()) self->WireCraftButtons();
}

// Called by a list's refresh listener. The argument can be null when that refresh function is
// already gone, and the load then runs without an indicator.
void UICraft::RefreshItems(const std::shared_ptr<PullToRequestFunction>& refreshFunction) {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UICraft> self, plat::CancellationToken scope, plat::CancellationToken page,
                                      std::shared_ptr<PullToRequestFunction> refresh) -> plat::Task<> {
                                     // Joins the scope's and the page's tokens; DataLoadingAsync
                                     // adds the view's destruction to them.
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> load = self->DataLoadingAsync(std::move(refresh), linked.Token());
                                     co_await load;
                                   }),
                    PageCancelToken, refreshFunction);
}

void UICraft::SaveCurrentScrollPosition() {
  // Without a frame the earlier position is kept.
  if (const auto frame = listFrame.Get(*this)) _savedScrollPosition = frame->GetCurrentListScrollPosition();
}

void UICraft::RestoreScrollPosition() {
  const auto frame = listFrame.Get(*this);
  // A negative value counts as nothing saved, while 0.0 is a real position and is restored.
  if (frame && _savedScrollPosition >= 0.0f) frame->SetCurrentListScrollPositionDelayed(_savedScrollPosition);
}

// --- check box, filter and back -------------------------------------------------------------------

void UICraft::OnClickCheckBox() {
  const auto mark = checkBoxSelectedImage.Get(*this);
  // The mark's visible state decides when there is one, so the filter cannot drift from what the
  // user sees: hidden turns on, shown turns off. Without a mark the stored flag is flipped
  // instead.
  const bool on = mark ? !mark->gameObject().activeSelf() : !_isCheck;
  if (mark) mark->gameObject().SetActive(on);
  _isCheck = on;
  // Filters the rows already loaded, so no fetch is needed.
  SetCraftList();
}

// Started among the view's tasks because a click handler cannot wait for the dialog.
void UICraft::OnClickSortFilterBtn() { StartPageTask(&UICraft::OnClickSortFilterBtnImpAsync); }

// For each list type: read the filter data, open the dialog on it, and only on a decision save it
// and filter the view model's rows. Any other answer, 0 included, leaves before the save, so the
// shown list stays as it was.
plat::Task<> UICraft::OnClickSortFilterBtnImpAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  const auto frame = listFrame.Get(*this);
  if (!viewModel || !frame) co_return;
  const std::weak_ptr<UICraft> weak = WeakSelfOf(*this);
  // The dialogs wait on the view's destroy token, while the reads and saves use the token of the
  // page task.
  const plat::CancellationToken destroy = GetCancellationTokenOnDestroy();
  const std::int64_t decision = kiv::Kiv::H("Decision");
  // Copied so the calls stay valid through the waits even if the view is destroyed.
  const auto actions = Actions;
  switch (frame->CurrentListType()) {
    case CommonListType::TokenCraft: {
      plat::Task<> read = viewModel->LoadSortFilterTokenCraftListDataAsync(token);
      co_await read;
      plat::Task<std::int64_t> dialog = actions.OpenSortFilterTokenCraftListDialog(destroy);
      if (co_await dialog != decision) co_return;
      plat::Task<> save = viewModel->SaveSortFilterTokenCraftListDataAsync(token);
      co_await save;
      viewModel->FilterTokenCraftListData();
      break;
    }
    case CommonListType::ItemCraft: {
      plat::Task<> read = viewModel->LoadSortFilterItemCraftListDataAsync(token);
      co_await read;
      plat::Task<std::int64_t> dialog = actions.OpenSortFilterItemCraftListDialog(destroy);
      if (co_await dialog != decision) co_return;
      plat::Task<> save = viewModel->SaveSortFilterItemCraftListDataAsync(token);
      co_await save;
      viewModel->FilterItemCraftListData();
      break;
    }
    case CommonListType::AvatarCraft: {
      plat::Task<> read = viewModel->LoadSortFilterAvatarCraftListDataAsync(token);
      co_await read;
      plat::Task<std::int64_t> dialog = actions.OpenSortFilterAvatarCraftListDialog(destroy);
      if (co_await dialog != decision) co_return;
      plat::Task<> save = viewModel->SaveSortFilterAvatarCraftListDataAsync(token);
      co_await save;
      // This filter is a task and must be awaited; the token and item ones are done when they
      // return.
      plat::Task<> filter = viewModel->FilterAvatarCraftListDataAsync(token);
      co_await filter;
      break;
    }
    // Other lists, the capsules among them, have no filter dialog.
    default:
      co_return;
  }
  // The filters change the view model's rows only; this brings them to the screen. The list shown
  // is that of the state current now.
  if (const auto self = weak.lock()) self->SetCraftList();
}

void UICraft::OnClickBackButton() {
  const auto viewModel = _viewModel;
  // The tackle list reopens in the mode the view model holds for the return, or in ZavoMode
  // without a view model.
  auto parameter = std::make_shared<UITackleListPageParameter>(
      viewModel ? viewModel->ReturnToTackleListDisplayMode : UITackleListDisplayMode::ZavoMode);
  if (Actions.ChangePage) Actions.ChangePage(std::string(EventTackleList), std::move(parameter));
}

// --- crafts -----------------------------------------------------------------------------------------

template <class Card>
plat::Task<> UICraft::CraftButtonAsync(std::shared_ptr<Card> card) {
  using Kind = KindOf<Card>;
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  std::int32_t expected = 0;
  // Moves the gate from 0 to 1 in one step, so of two quick taps the first goes on and the second
  // finds 1 and ends. Row selection of the same kind uses the same gate.
  if (!Kind::Gate(*this).compare_exchange_strong(expected, 1)) co_return;
  // The gate lives in this view: it stays until the craft's last step has freed it.
  const auto keep = std::static_pointer_cast<UICraft>(SharedSelf());
  const std::weak_ptr<UICraft> weak = WeakSelfOf(*this);
  // Declared after the strong pointer, so it is destroyed before it and still finds the gate's
  // memory when the view was otherwise released.
  CraftGateRelease release(Kind::Gate(*this));
  const auto cardVm = card ? card->CurrentViewModel() : nullptr;
  if (!cardVm) co_return;
  // Copied before the wait, because the card may show another recipe by the time the prepare call
  // ends.
  const RecipeId recipeId = cardVm->RecipeId;
  plat::Task<> prepare = viewModel->OnPreparePerformingRecipeApiAsync(recipeId, PageCancelToken);
  co_await prepare;
  // Tells whether the prepare call left a view to work on. The strong pointer above is for the
  // gate.
  const auto self = weak.lock();
  if (!self) co_return;
  // IsPerformable is read after the prepare call, so it must not be moved above the wait.
  bool alert = !viewModel->IsPerformable;
  // For capsules and avatars an unusable id suppresses the alert. Such a recipe goes on to the
  // dialog, where crafting is disabled because IsPerformable is false; a token recipe in the same
  // case gets the alert.
  if constexpr (Kind::alertNeedsValidId) alert = alert && recipeId.Value && !recipeId.Value->empty() && recipeId.IsValid();
  if (alert) {
    // The gate is freed on return here, since the alert state does not take it over.
    self->PushState(UICraftStateConst::ShowAlertDialog);
    co_return;
  }
  // Hands the gate to DialogStateAsync, which frees it. Freeing it here would let a second tap
  // push another dialog while the first is open.
  release.Keep();
  self->PushState(Kind::dialogState, std::any(card));
}

// The row's way into the same dialog. Unlike the button it never opens the alert: a recipe that
// cannot be performed still gets its dialog, with crafting disabled.
template <class Card>
plat::Task<> UICraft::SelectRowAsync(CardPtr component) {
  using Kind = KindOf<Card>;
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  std::int32_t expected = 0;
  if (!Kind::Gate(*this).compare_exchange_strong(expected, 1)) co_return;
  const auto keep = std::static_pointer_cast<UICraft>(SharedSelf());
  CraftGateRelease release(Kind::Gate(*this));
  // A component of another card type casts to null, and the call then ends with the gate freed.
  const auto card = std::dynamic_pointer_cast<Card>(component);
  const auto cardVm = card ? card->CurrentViewModel() : nullptr;
  if (!cardVm) co_return;
  const std::weak_ptr<UICraft> weak = WeakSelfOf(*this);
  // Prepares the recipe first, because the dialog state reads the image and IsPerformable that
  // belong to it from the view model.
  plat::Task<> prepare = viewModel->OnPreparePerformingRecipeApiAsync(cardVm->RecipeId, PageCancelToken);
  co_await prepare;
  const auto self = weak.lock();
  if (!self) co_return;
  // From here the dialog state owns the gate, as with the button.
  release.Keep();
  self->PushState(Kind::dialogState, std::any(card));
}

// Runs one craft from open dialog to refreshed list. It takes over the gate its caller left taken
// and gives back the gate and the card layout on every exit, whether the dialog was closed, a wait
// was cancelled or the craft went through.
template <class Card>
plat::Task<> UICraft::DialogStateAsync(std::any parameter, plat::CancellationToken token) {
  using Kind = KindOf<Card>;
  const auto viewModel = _viewModel;
  const auto keep = std::static_pointer_cast<UICraft>(SharedSelf());
  // Made before the first check, so even a missing view model or a wrong parameter frees the gate.
  // The strong pointer above keeps the gate's memory until then.
  CraftGateRelease release(Kind::Gate(*this));
  if (!viewModel) co_return;
  // The pointer form of any_cast gives null for another type and does not throw. The type must be
  // exactly the shared_ptr<Card> that the push put in.
  const std::shared_ptr<Card>* given = std::any_cast<std::shared_ptr<Card>>(&parameter);
  const std::shared_ptr<Card> card = given ? *given : nullptr;
  auto* dialog = Kind::Dialog(*viewModel);
  const auto cardVm = card ? card->CurrentViewModel() : nullptr;
  if (!dialog || !cardVm) co_return;
  const std::weak_ptr<UICraft> weak = WeakSelfOf(*this);
  const plat::CancellationToken destroy = GetCancellationTokenOnDestroy();
  // The dialog gets the row's own view model and not a copy, so what changes here also shows on
  // the card in the list.
  Kind::DialogCard(*dialog) = cardVm;
  if constexpr (Kind::takesRecipeImage) {
    // The prepared recipe's image; a recipe without one keeps the card's own.
    if (viewModel->ItemImageUrlViewModel) {
      cardVm->UrlImageViewModel = viewModel->ItemImageUrlViewModel;
      cardVm->SetChanged();
    }
  }
  // Set before the dialog opens; this is what disables crafting for a recipe opened by its row
  // that cannot be performed.
  dialog->IsEnableCraft = viewModel->IsPerformable;
  dialog->SetChanged();
  const auto entries = CraftPageEntriesOf(cardVm);
  CraftPageSetMode(entries, UIZavoCountDisplayMode::Dialog);
  // Every exit gives the rows their card layout back.
  struct LayoutBack {
    // Holds its own copy of the entry pointers, so it restores the right ones even if the card's
    // list is replaced during the craft.
    std::vector<std::shared_ptr<UIZavoCountDisplayViewModel>> entries;
    ~LayoutBack() { CraftPageSetMode(entries, UIZavoCountDisplayMode::DetailInfo); }
  } layoutBack{entries};

  const auto actions = Actions;
  // The token dialog waits on the view's destruction. The others wait on the state's token and so
  // are cancelled when a tab change ends the state.
  plat::Task<std::int64_t> open = (actions.*Kind::dialog)(Kind::dialogOnDestroyToken ? destroy : token);
  const std::int64_t result = co_await open;
  // Cancel and 0 both end here: no reveal and no reload, and the locals above restore the layout
  // and free the gate.
  if (result != kiv::Kiv::H("Decision")) co_return;
  // Taken before the reload rebuilds the list; RestoreScrollPosition uses it afterwards.
  if (const auto self = weak.lock()) self->SaveCurrentScrollPosition();

  const auto header = UIUtil::GetPageHeader();
  try {
    if constexpr (Kind::index == 0) {
      if (const auto& cut = viewModel->TokenCraftCutSceneViewModel; cut && header) {
        // A price text that does not parse counts as zero, and a missing token type as UT, so the
        // reveal still goes on.
        const plat::Decimal amount = plat::Decimal::TryParse(cut->PriceValue).value_or(plat::Decimal{});
        const ETokenType type = cut->TokenTypeViewModel ? cut->TokenTypeViewModel->TokenType() : ETokenType::UT;
        header->PlayIncreaseAnimation(type, amount);
      }
      // The header is told of the increase before the new balances are fetched. The pending
      // animations start only after the reveal and the reload.
      plat::Task<> balances = viewModel->OnGetHeaderInfoApiAsync(token);
      co_await balances;
    }
    // Waits on the destroy token for every kind, so ending the state does not cut the reveal
    // short.
    plat::Task<> reveal = (actions.*Kind::cutScene)(destroy);
    co_await reveal;
    UIUtil::SetLoadingDisplayEnable(true);
    const auto self = weak.lock();
    if (!self) co_return;
    // No indicator, no overlay and no forced fetch. It runs on the page's token and so goes on
    // when this state ends.
    plat::Task<> reload = self->DataLoadingAsync(nullptr, true, false, self->PageCancelToken);
    co_await reload;
    // Only after the reload, because the position belongs to the rebuilt list.
    if (const auto shown = weak.lock()) shown->RestoreScrollPosition();
    if constexpr (Kind::index == 0) {
      if (header) header->StartPendingIncreaseAnimations();
    }
  } catch (const plat::OperationCanceledException&) {
    if constexpr (Kind::index == 0) {
      // The increase was announced before the reveal; dropping it here keeps it from playing at
      // some later start.
      if (header) header->ClearPendingIncreaseAnimations();
    }
    // Thrown on, so whoever awaits this state still sees the cancellation.
    throw;
  }
}

// The card type is deduced from the argument here and in the three methods below, and it selects
// the KindOf used.
plat::Task<> UICraft::OnClickTokenCraftButton(std::shared_ptr<UITokenCraftDetailInfo> card) { return CraftButtonAsync(std::move(card)); }
plat::Task<> UICraft::OnClickItemCraftButton(std::shared_ptr<UIItemCraftDetailInfo> card) { return CraftButtonAsync(std::move(card)); }
plat::Task<> UICraft::OnClickCapsuleCraftButton(std::shared_ptr<UICapsuleCraftDetailInfo> card) {
  return CraftButtonAsync(std::move(card));
}
plat::Task<> UICraft::OnClickAvatarCraftButton(std::shared_ptr<UIAvatarCraftDetailInfo> card) {
  return CraftButtonAsync(std::move(card));
}

// The card arrives as the common type, so the kind must be named. The long-press flag and the
// previous card are ignored: a long press opens the dialog like a tap.
plat::Task<> UICraft::OnSelectTokenCraft(CardPtr component, bool, CardPtr) {
  return SelectRowAsync<UITokenCraftDetailInfo>(std::move(component));
}
plat::Task<> UICraft::OnSelectItemCraft(CardPtr component, bool, CardPtr) {
  return SelectRowAsync<UIItemCraftDetailInfo>(std::move(component));
}
plat::Task<> UICraft::OnSelectCapsuleCraft(CardPtr component, bool, CardPtr) {
  return SelectRowAsync<UICapsuleCraftDetailInfo>(std::move(component));
}
plat::Task<> UICraft::OnSelectAvatarCraft(CardPtr component, bool, CardPtr) {
  return SelectRowAsync<UIAvatarCraftDetailInfo>(std::move(component));
}

// The type named here must match the one pushed with this state. With another type the cast in
// DialogStateAsync gives null and no dialog opens.
plat::Task<> UICraft::State_ShowTokenCraftDialog(Machine&, std::any parameter, plat::CancellationToken token) {
  return DialogStateAsync<UITokenCraftDetailInfo>(std::move(parameter), std::move(token));
}
plat::Task<> UICraft::State_ShowItemCraftDialog(Machine&, std::any parameter, plat::CancellationToken token) {
  return DialogStateAsync<UIItemCraftDetailInfo>(std::move(parameter), std::move(token));
}
plat::Task<> UICraft::State_ShowCapsuleCraftDialog(Machine&, std::any parameter, plat::CancellationToken token) {
  return DialogStateAsync<UICapsuleCraftDetailInfo>(std::move(parameter), std::move(token));
}
plat::Task<> UICraft::State_ShowAvatarCraftDialog(Machine&, std::any parameter, plat::CancellationToken token) {
  return DialogStateAsync<UIAvatarCraftDetailInfo>(std::move(parameter), std::move(token));
}

plat::Task<> UICraft::State_ShowAlertDialog(Machine&, std::any, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  const std::weak_ptr<UICraft> weak = WeakSelfOf(*this);
  // Copied, as in the other dialog steps, so the opener outlives the view during the wait.
  const auto actions = Actions;
  // The message is read when the state starts, after the prepare call that led here.
  plat::Task<std::int64_t> alert =
      actions.OpenAlert(kiv::KivLocalize::Str("CraftString", "Craft"), viewModel ? viewModel->AlertDialogMessage : std::string(),
                        kiv::KivLocalize::CommonStr("Ok"), token);
  (void)co_await alert;
  // The answer does not matter: however the alert ends, the pushed states go and the list state is
  // left.
  if (const auto self = weak.lock()) self->AllPopState();
}

// --- the state machine ------------------------------------------------------------------------------

void UICraft::RegisterStateFunctions(kiv::FunctionStateTable<UICraft>& table) {
  // Each state the page changes to or pushes has its handler added here by name, so a new state
  // needs an entry as well as its id.
  table.Add("State_TokenCraft", &UICraft::State_TokenCraft);
  table.Add("State_ItemCraft", &UICraft::State_ItemCraft);
  table.Add("State_CapsuleCraft", &UICraft::State_CapsuleCraft);
  table.Add("State_AvatarCraft", &UICraft::State_AvatarCraft);
  table.Add("State_ShowTokenCraftDialog", &UICraft::State_ShowTokenCraftDialog);
  table.Add("State_ShowItemCraftDialog", &UICraft::State_ShowItemCraftDialog);
  table.Add("State_ShowCapsuleCraftDialog", &UICraft::State_ShowCapsuleCraftDialog);
  table.Add("State_ShowAvatarCraftDialog", &UICraft::State_ShowAvatarCraftDialog);
  table.Add("State_ShowAlertDialog", &UICraft::State_ShowAlertDialog);
}

void UICraft::InitState(plat::CancellationToken token) {
  // Without settings the machine pointer is left as it is; on a first opening it stays null and
  // the methods below do nothing.
  if (!_loadedStateSettings) return;
  auto self = std::static_pointer_cast<UICraft>(SharedSelf());
  _stateMachine = Machine::Create(self, "", nullptr, true, "", "", 0, true, std::move(token));
  // The settings go in before StartState is called, which happens later in the opening.
  _stateMachine->LoadSettings(*_loadedStateSettings);
}

void UICraft::StartState() {
  if (_stateMachine) _stateMachine->Start();
}

void UICraft::StopState() {
  // The machine itself is kept, so CheckState can still read its current state afterwards.
  if (_stateMachine) _stateMachine->Stop();
}

void UICraft::UpdateState(float deltaTime) {
  if (_stateMachine) _stateMachine->UpdateStateMachine(deltaTime);
}

// False without a machine, which is why CurrentListKind answers -1 then.
bool UICraft::CheckState(std::int64_t stateId) const { return _stateMachine && _stateMachine->CurrentStateId() == stateId; }

void UICraft::ChangeState(std::int64_t stateId, std::any parameter, bool isCurrentStateEnd, bool isNotAddHistory,
                          bool isForceChange) {
  // Without a machine the request is dropped without an error.
  if (!_stateMachine) return;
  _stateMachine->PushNextStateName(stateId, std::move(parameter), isCurrentStateEnd, true, Machine::ExecMode::Exec, false,
                                   isNotAddHistory, isForceChange);
}

void UICraft::PushState(std::int64_t stateId, std::any parameter) {
  // Unlike ChangeState this stacks the state on top, so the list state is still there when the
  // dialog or alert is popped.
  if (_stateMachine) _stateMachine->PushStateStack(stateId, std::move(parameter));
}

void UICraft::PopState() {
  if (_stateMachine) _stateMachine->PopStateStack();
}

void UICraft::AllPopState() {
  // Ends all stacked states at once; the tab change and the alert use it to get back to the list
  // state.
  if (_stateMachine) _stateMachine->AllPopStackState();
}

}  // namespace nerolu
