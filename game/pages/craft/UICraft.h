#pragma once
// UICraft: the view of the craft page, four recipe lists (tokens, skill items, capsules,
// avatars) behind four tabs of the common list frame. Each tab is a list state of the
// page's state machine; a craft pushes the kind's dialog state (dialog, reveal, reload)
// or the alert state above it. The filter button opens the shown list's filter dialog
// (none for capsules), the check box keeps only the recipes the player can craft now, and
// the back button returns to the tackle list on the tab the page was opened from.
//
// One craft per kind runs at a time (a gate per kind, taken from the tap to the end of the
// dialog state). Every load closes what it opened (the loading overlay level or the list
// animation flag, the pull-to-refresh indicator) on every exit. The view never asks the
// server itself: everything goes through the view model or the dialogs' bound perform.

#include <any>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "game/pages/craft/CraftPageActions.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace kiv {
struct KivStateSettings;
}
namespace plat {
class Button;
}

namespace nerolu {

class CommonListItemDetailInfoBase;
class PullToRequestFunction;
class UICommonListFrame;
class UICraftMainViewModel;
class UIPageListTab;
class UITokenCraftDetailInfo;
class UIItemCraftDetailInfo;
class UICapsuleCraftDetailInfo;
class UIAvatarCraftDetailInfo;

class UICraft final : public plat::Cloneable<UICraft, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  using Machine = kiv::FunctionStateMachine<UICraft>;
  using CardPtr = std::shared_ptr<CommonListItemDetailInfoBase>;

  static constexpr std::string_view EventTackleList = "tackle_list";

  UICraft() = default;
  UICraft(const UICraft& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  /// The dialogs, reveals, alert and page changes the page uses (the game's own by default).
  CraftPageActions Actions = CraftPageActions::Default();
  [[nodiscard]] const std::shared_ptr<UICraftMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  // --- template fields ------------------------------------------------------------------------
  /// The address of the page's state-settings asset.
  std::string stateSettings;
  kiv::ComponentLink<UIPageListTab> pageListTab;
  kiv::ComponentLink<UICommonListFrame> listFrame;
  /// The craftable-only check box's mark (its active state is the check box's) and button.
  kiv::ComponentLink<plat::Transform> checkBoxSelectedImage;
  kiv::ComponentLink<plat::Button> checkBoxButton;

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  void StartMainUI() override {}
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  // --- handlers bound in the page's scene -----------------------------------------------------
  void OnClickSortFilterBtn();
  void OnClickCheckBox();
  void RefreshItems(const std::shared_ptr<PullToRequestFunction>& refreshFunction);
  void OnClickBackButton();

  // --- tabs, rows and card buttons ------------------------------------------------------------
  void OnSelectTokenTabBtn();
  void OnSelectItemsTabBtn();
  void OnSelectCapsuleTabBtn();
  void OnSelectAvatarTabBtn();
  plat::Task<> OnSelectTokenCraft(CardPtr component, bool isLong, CardPtr currentSelectInfo);
  plat::Task<> OnSelectItemCraft(CardPtr component, bool isLong, CardPtr currentSelectInfo);
  plat::Task<> OnSelectCapsuleCraft(CardPtr component, bool isLong, CardPtr currentSelectInfo);
  plat::Task<> OnSelectAvatarCraft(CardPtr component, bool isLong, CardPtr currentSelectInfo);
  plat::Task<> OnClickTokenCraftButton(std::shared_ptr<UITokenCraftDetailInfo> card);
  plat::Task<> OnClickItemCraftButton(std::shared_ptr<UIItemCraftDetailInfo> card);
  plat::Task<> OnClickCapsuleCraftButton(std::shared_ptr<UICapsuleCraftDetailInfo> card);
  plat::Task<> OnClickAvatarCraftButton(std::shared_ptr<UIAvatarCraftDetailInfo> card);

  // --- state machine --------------------------------------------------------------------------
  static void RegisterStateFunctions(kiv::FunctionStateTable<UICraft>& table);
  void InitState(plat::CancellationToken token);
  void StartState();
  void StopState();
  void UpdateState(float deltaTime);
  [[nodiscard]] bool CheckState(std::int64_t stateId) const;
  void ChangeState(std::int64_t stateId, std::any parameter = {}, bool isCurrentStateEnd = true,
                   bool isNotAddHistory = false, bool isForceChange = false);
  void PushState(std::int64_t stateId, std::any parameter = {});
  void PopState();
  void AllPopState();
  [[nodiscard]] const std::shared_ptr<Machine>& StateMachine() const noexcept { return _stateMachine; }

  plat::Task<> State_TokenCraft(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ItemCraft(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_CapsuleCraft(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_AvatarCraft(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ShowTokenCraftDialog(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ShowItemCraftDialog(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ShowCapsuleCraftDialog(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ShowAvatarCraftDialog(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ShowAlertDialog(Machine& machine, std::any parameter, plat::CancellationToken token);

  // --- loads and lists ------------------------------------------------------------------------
  /// Loads the recipes and shows the current list; closes what it opened on every exit.
  plat::Task<> DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refreshFunction, bool enableAnimation, bool isForce,
                                plat::CancellationToken token);
  plat::Task<> DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken token);
  /// Shows the list of the current list state (nothing in any other state).
  void SetCraftList();
  [[nodiscard]] std::shared_ptr<PullToRequestFunction> GetRefreshFunctionForCurrentCraftTab() const;
  [[nodiscard]] bool IsCheck() const noexcept { return _isCheck; }
  /// Whether a craft of the kind (0 token, 1 item, 2 capsule, 3 avatar) is under way.
  [[nodiscard]] bool IsCraftGateTaken(int kind) const noexcept;

  /// One recipe kind's members (defined in UICraft.cpp).
  template <class Card>
  struct KindOf;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  template <class Card>
  friend struct KindOf;

  plat::Task<> EnsureRecipesLoadedForInitialStateAsync(plat::CancellationToken token);
  plat::Task<> EnterListStateAsync(std::int32_t kind, plat::CancellationToken token);
  plat::Task<> OnClickSortFilterBtnImpAsync(plat::CancellationToken token);
  template <class Card>
  plat::Task<> CraftButtonAsync(std::shared_ptr<Card> card);
  template <class Card>
  plat::Task<> SelectRowAsync(CardPtr component);
  template <class Card>
  plat::Task<> DialogStateAsync(std::any parameter, plat::CancellationToken token);
  template <class Card>
  void SetCraftButtonAction(const std::vector<std::shared_ptr<typename KindOf<Card>::Row>>& rows);
  void SetDisplayMode();
  void SaveCurrentScrollPosition();
  void RestoreScrollPosition();
  [[nodiscard]] bool IsCraftViewReadyForListUpdate() const;
  [[nodiscard]] std::int32_t CurrentListKind() const;
  void WireControls();
  /// Hooks the craft button of every recipe card under the list frame to the card (once each).
  void WireCraftButtons();
  void StartPageTask(plat::Task<> (UICraft::*work)(plat::CancellationToken));

  std::shared_ptr<PullToRequestFunction> _tokenCraftRefreshFunction;
  std::shared_ptr<PullToRequestFunction> _itemCraftRefreshFunction;
  std::shared_ptr<PullToRequestFunction> _capsuleCraftRefreshFunction;
  std::shared_ptr<PullToRequestFunction> _avatarCraftRefreshFunction;
  bool _isCheck = false;
  float _savedScrollPosition = 0.0f;
  std::atomic<std::int32_t> _tokenCraftDialogEntryGate{0};
  std::atomic<std::int32_t> _itemCraftDialogEntryGate{0};
  std::atomic<std::int32_t> _capsuleCraftDialogEntryGate{0};
  std::atomic<std::int32_t> _avatarCraftDialogEntryGate{0};
  std::shared_ptr<UICraftMainViewModel> _viewModel;
  std::shared_ptr<const kiv::KivStateSettings> _loadedStateSettings;
  std::shared_ptr<Machine> _stateMachine;
  bool controlsWired_ = false;
  std::vector<std::weak_ptr<plat::Button>> wiredCraftButtons_;
};

}  // namespace nerolu
