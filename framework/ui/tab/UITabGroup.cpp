/*
 * Tracks which tab of a strip is current and moves the selection on request or on a click. Clicks
 * arrive through the handler that BindTabs installs, and OnTabClicked either starts an
 * asynchronous selection or reports a reselection. Both selection paths cancel the running
 * transition, take down the old tab and make the new one current before opening it, so a later
 * request compares against the newest choice. Initialisation deselects the tabs and then goes
 * through the asynchronous path.
 */
#include "framework/ui/tab/UITabGroup.h"

#include <utility>

namespace kiv {
namespace {

template <class T>
std::shared_ptr<T> UITabGroupAlive(const std::weak_ptr<T>& link) {
  auto target = link.lock();
  return target && target->IsAlive() ? target : nullptr;
}

}  // namespace

// Keeps one entry per slot, null for a missing or dead tab, so positions match the indices TabAt
// takes.
std::vector<std::shared_ptr<UITab>> UITabGroup::uiTabs() const {
  std::vector<std::shared_ptr<UITab>> tabs;
  tabs.reserve(tabs_.size());
  for (const auto& tab : tabs_) tabs.push_back(UITabGroupAlive(tab));
  return tabs;
}

void UITabGroup::set_uiTabs(const std::vector<std::shared_ptr<UITab>>& tabs) {
  tabs_.assign(tabs.begin(), tabs.end());
  // Before Awake the tabs are only stored; Awake then binds them.
  if (awoken_) BindTabs();
}

std::shared_ptr<UITab> UITabGroup::defaultUITab() const { return UITabGroupAlive(defaultTab_); }
std::shared_ptr<UITab> UITabGroup::CurrentSelectedUITab() const { return UITabGroupAlive(current_); }

std::shared_ptr<UITab> UITabGroup::TabAt(int index) const {
  // With three tabs, 0 to 2 are looked up, while -1 and 3 give null.
  if (index < 0 || index >= static_cast<int>(tabs_.size())) return nullptr;
  return UITabGroupAlive(tabs_[static_cast<std::size_t>(index)]);
}

void UITabGroup::BindTabs() {
  for (const auto& tab : uiTabs()) {
    if (tab) tab->SetOnClicked([this](UITab& clicked) { OnTabClicked(clicked); });
  }
}

void UITabGroup::CancelTransition() {
  if (!transitionCts_) return;
  transitionCts_->Cancel();
  transitionCts_->Dispose();
  transitionCts_.reset();
}

void UITabGroup::Awake() {
  awoken_ = true;
  BindTabs();
}

void UITabGroup::OnDestroy() {
  // The handlers capture this group's raw pointer, so a tab that outlives the group must not keep
  // one.
  for (const auto& tab : uiTabs()) {
    if (tab) tab->SetOnClicked(nullptr);
  }
  CancelTransition();
  onReselected_ = nullptr;
}

void UITabGroup::Initialize() { Initialize(defaultUITab()); }

void UITabGroup::Initialize(const std::shared_ptr<UITab>& initialUITab) {
  if (isInitialized_) return;
  for (const auto& tab : uiTabs()) {
    if (tab) tab->OnDeSelectSync();
  }
  // forget: holds the tab and ends with the group's destroy token
  if (initialUITab) SelectUITabAsync(initialUITab, GetCancellationTokenOnDestroy()).Forget();
  isInitialized_ = true;
}

void UITabGroup::Initialize(int initialTabIndex) {
  auto tab = TabAt(initialTabIndex);
  Initialize(tab ? tab : defaultUITab());
}

plat::Task<> UITabGroup::InitializeAsync(plat::CancellationToken token) {
  return InitializeAsync(defaultUITab(), std::move(token));
}

plat::Task<> UITabGroup::InitializeAsync(std::shared_ptr<UITab> initialUITab, plat::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  if (isInitialized_) co_return;
  for (const auto& tab : uiTabs()) {
    if (tab) tab->OnDeSelectSync();
  }
  // Set before the await, so a second initialisation arriving while the first tab opens returns at
  // once.
  isInitialized_ = true;
  if (!initialUITab) co_return;
  plat::Task<> selecting = SelectUITabAsync(std::move(initialUITab), token);
  co_await selecting;
}

plat::Task<> UITabGroup::InitializeAsync(int initialTabIndex, plat::CancellationToken token) {
  auto tab = TabAt(initialTabIndex);
  return InitializeAsync(tab ? tab : defaultUITab(), std::move(token));
}

void UITabGroup::SelectUITabSync(int index) {
  if (auto tab = TabAt(index)) SelectUITabSync(tab);
}

void UITabGroup::SelectUITabSync(const std::shared_ptr<UITab>& uiTab) {
  auto current = CurrentSelectedUITab();
  if (!uiTab || uiTab == current) return;
  // A transition still opening would otherwise show its content next to this one.
  CancelTransition();
  if (current) current->OnDeSelectSync();
  current_ = uiTab;
  uiTab->OnSelectSync();
}

plat::Task<> UITabGroup::SelectUITabAsync(int index, plat::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  auto tab = TabAt(index);
  if (!tab) co_return;
  plat::Task<> selecting = SelectUITabAsync(std::move(tab), token);
  co_await selecting;
}

plat::Task<> UITabGroup::SelectUITabAsync(std::shared_ptr<UITab> uiTab, plat::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  auto current = CurrentSelectedUITab();
  if (!uiTab || uiTab == current) co_return;
  CancelTransition();
  // Linked to the caller's token, so either CancelTransition or the caller can cancel the opening.
  transitionCts_ = std::make_unique<plat::CancellationTokenSource>(
      plat::CancellationTokenSource::CreateLinkedTokenSource({token}));
  // A local copy is needed because a newer selection replaces transitionCts_ while this coroutine
  // is suspended.
  const plat::CancellationToken transition = transitionCts_->Token();
  if (current) current->OnCancelAndReset();
  // Set before the await, so a selection made while this tab opens finds it as current and hides
  // it through OnCancelAndReset.
  current_ = uiTab;
  // The task is named: gcc 12 destroys an awaited temporary twice when it throws.
  plat::Task<> selecting = uiTab->OnSelectAsync(transition);
  // After a newer selection, transition is cancelled but token is not, so the exception is
  // swallowed. If the caller cancelled, token is cancelled too and the exception is rethrown, as
  // is one raised while neither is cancelled.
  try {
    co_await selecting;
  } catch (const plat::OperationCanceledException&) {
    // Superseded by a newer selection or the group's destruction: end quietly.
    if (!transition.IsCancellationRequested() || token.IsCancellationRequested()) throw;
  }
}

void UITabGroup::OnTabClicked(UITab& clickedUITab) {
  auto current = CurrentSelectedUITab();
  if (current.get() != &clickedUITab) {
    auto clicked = std::dynamic_pointer_cast<UITab>(clickedUITab.SharedSelf());
    // forget: holds the tab and ends with the group's destroy token
    SelectUITabAsync(std::move(clicked), GetCancellationTokenOnDestroy()).Forget();
    return;
  }
  // Called through a copy, so the handler may replace itself while it runs.
  if (ReselectHandler handler = onReselected_) handler(clickedUITab);
}

}  // namespace kiv
