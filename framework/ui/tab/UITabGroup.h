#pragma once
// UITabGroup: the tabs of one strip. Keeps the current tab and switches between tabs,
// either at once or as an awaitable transition that a newer selection cancels.

#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/tab/UITab.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace kiv {

class UITabGroup : public plat::Behaviour {
 public:
  using ReselectHandler = std::function<void(UITab&)>;

  /// Invoked with the current tab when it is clicked again.
  [[nodiscard]] const ReselectHandler& OnUITabReselected() const noexcept { return onReselected_; }
  void SetOnUITabReselected(ReselectHandler handler) { onReselected_ = std::move(handler); }

  /// The tabs in order; entries may be empty. Setting them once the group is awake
  /// hands every tab the group's click handler.
  [[nodiscard]] std::vector<std::shared_ptr<UITab>> uiTabs() const;
  void set_uiTabs(const std::vector<std::shared_ptr<UITab>>& tabs);
  /// The tab the plain initialisation selects; may be empty.
  [[nodiscard]] std::shared_ptr<UITab> defaultUITab() const;
  void set_defaultUITab(const std::shared_ptr<UITab>& tab) { defaultTab_ = tab; }

  /// The current tab; null before the first selection.
  [[nodiscard]] std::shared_ptr<UITab> CurrentSelectedUITab() const;
  /// True once an initialisation ran.
  [[nodiscard]] bool IsInitialized() const noexcept { return isInitialized_; }

  /// First initialisation: deselects every tab, then starts selecting the default tab
  /// (the given one, or the one at the index; the default tab when out of range)
  /// without awaiting it. Later calls do nothing.
  void Initialize();
  void Initialize(const std::shared_ptr<UITab>& initialUITab);
  void Initialize(int initialTabIndex);
  /// As Initialize, awaiting the selection; fails at once on a cancelled token.
  plat::Task<> InitializeAsync(plat::CancellationToken token);
  plat::Task<> InitializeAsync(std::shared_ptr<UITab> initialUITab, plat::CancellationToken token);
  plat::Task<> InitializeAsync(int initialTabIndex, plat::CancellationToken token);

  /// Switches at once (closing the current content with its hooks, opening the new
  /// one); cancels an asynchronous selection still running. Nothing for an empty or
  /// current tab, or an index out of range.
  void SelectUITabSync(int index);
  void SelectUITabSync(const std::shared_ptr<UITab>& uiTab);
  /// Switches as a transition: cancels the previous transition, hides the current
  /// content at once and awaits the new tab's opening. A transition superseded by a
  /// newer selection ends quietly; other failures, or cancellation of `token` itself,
  /// reach the caller. Nothing for an empty or current tab, or an index out of range.
  plat::Task<> SelectUITabAsync(int index, plat::CancellationToken token);
  plat::Task<> SelectUITabAsync(std::shared_ptr<UITab> uiTab, plat::CancellationToken token);

  /// The click handler of every tab: selects a new tab, or reports a reselection.
  void OnTabClicked(UITab& clickedUITab);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] std::shared_ptr<UITab> TabAt(int index) const;
  void BindTabs();
  void CancelTransition();

  ReselectHandler onReselected_;
  std::vector<std::weak_ptr<UITab>> tabs_;
  std::weak_ptr<UITab> defaultTab_;
  std::weak_ptr<UITab> current_;
  bool isInitialized_ = false;
  bool awoken_ = false;
  std::unique_ptr<plat::CancellationTokenSource> transitionCts_;
};

}  // namespace kiv
