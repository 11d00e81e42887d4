#pragma once
// UITackleRepair: the view of the tackle repair page. It shows the target tackle's image,
// stars and hearts above the list of possible materials, with a footer of Repair and back.
// A tap on a material asks for the repair's preview and shows the hearts it announces (or
// an alert with the server's reasons); Repair confirms in the repair dialog, commits, and
// plays the repair cut scene and, when the rarity rose, the rarity-up cut scene; then the
// page fades to white and goes back to the tackle detail page. A long press opens the
// material's own detail page.
//
// Repair can be pressed only while the latest preview allowed the repair for the material
// chosen now: choosing another material (a tap or a long press) disables it until that
// material's own preview answers. One flow runs at a time: a press on Repair while a
// repair runs does nothing. A failing load, preview or repair ends its flow: the loading
// overlay closes, the pull animation ends, the rows show, the touch guard drops and the page
// stays usable; the failure goes on to the unobserved-failure hook.
//
// What the page asks of the world outside goes through `actions` (the game's own by
// default; tests put scripted ones there).

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "game/pages/tackle/detailflow/DetailFlowLatch.h"
#include "game/pages/tackle/repair/TackleRepairPageActions.h"
#include "game/ui/list/base/UICommonListBase.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace plat {
class PlayableDirector;
}

namespace nerolu {

class PullToRequestFunction;
class UICommonListFrame;
class UIRaritySymbol;
class UITackleHp;
class UITackleRepairMainViewModel;
class UIUrlImage;

class UITackleRepair final : public plat::Cloneable<UITackleRepair, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  using CardPtr = UICommonListBase::CardPtr;

  static constexpr std::string_view EventTackleDetail = "tackle_detail";
  static constexpr std::string_view EventBack = "back";
  /// The sorting layer of the touch guard's canvas.
  static constexpr std::string_view TouchGuardSortingLayer = "CutSceneFront";
  static constexpr std::string_view ClickGuardOverlayBackName = "ClickGuardOverlayBack";

  UITackleRepair() = default;
  UITackleRepair(const UITackleRepair& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UITackleRepairMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UITackleHp> tackleHp;
  kiv::ComponentLink<UIRaritySymbol> raritySymbol;
  kiv::ComponentLink<UICommonListFrame> listFrame;
  /// Blocks touches while its object is active (its canvas over the cut scenes).
  kiv::ComponentLink<plat::Transform> touchGuard;
  /// The page's own timeline, played with the rarity-up cut scene.
  kiv::ComponentLink<plat::PlayableDirector> playableDirector;

  TackleRepairPageActions actions = TackleRepairPageActions::Default();

  void Awake() override;

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopPageAsync(std::string beforePageName, std::string pageName, std::any parameter, bool isServerUpdate,
                              plat::CancellationToken token) override;

  /// The list's select action: a tap previews the card as material, a long press opens its
  /// detail page.
  plat::Task<> OnSelectTackleList(CardPtr card, bool isLongPress, CardPtr previous);
  void OnClickRepairBtn();
  void OnClickBackBtn();
  void OnClickRepairCloseBtn();
  void OnClickSortFilterBtn();
  void OnClickSortArrow();
  /// Pull-to-refresh: reloads the tackles and the list.
  void RefreshItems(const std::shared_ptr<PullToRequestFunction>& refreshFunction);

  /// Marks the card with `tackleId` selected (and every other not) when `valid`; true when
  /// some card was marked.
  bool UpdateSelectedDisplayByTackleId(const std::string& tackleId, bool valid, bool notify);
  [[nodiscard]] bool IsTouchGuardActive() const;
  /// A flow of the page (a preview, a repair or its cut scenes) runs.
  [[nodiscard]] bool IsFlowRunning() const noexcept { return latch_.IsHeld(); }
  /// The page's handlers' work that has not ended yet (previews, repairs, loads, fades).
  [[nodiscard]] std::size_t RunningWorkCount() noexcept { return ViewTasks().RunningCount(); }

 private:
  using Hold = DetailFlowLatch::Hold;

  void StartWork(std::function<plat::Task<>(UITackleRepair&, plat::CancellationToken)> work);
  void WireListFrame();
  void SetRepairInteractable(bool value) const;
  void SetTargetHp(float hp, bool isBroken) const;
  void UpdateTackleSelectedState(const CardPtr& card, const CardPtr& previous, bool update);
  bool ApplySelectedStateForRefresh();
  plat::Task<> SelectTackleAsync(CardPtr card, bool isLongPress, CardPtr previous, plat::CancellationToken token);
  plat::Task<> RepairAsync(std::shared_ptr<Hold> hold, plat::CancellationToken token);
  plat::Task<> RarityUpAsync(plat::CancellationToken token);
  plat::Task<> BackAsync(plat::CancellationToken token);
  plat::Task<> SortFilterAsync(plat::CancellationToken token);
  plat::Task<> FilterAsync(plat::CancellationToken token);
  plat::Task<> DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken token);
  plat::Task<> OpenFooterAsync(plat::CancellationToken token);
  [[nodiscard]] plat::Transform* FindChildByName(const std::string& name) const;

  std::shared_ptr<UITackleRepairMainViewModel> _viewModel;
  std::shared_ptr<PullToRequestFunction> _tackleRepairRefreshFunction;
  bool listFrameWired_ = false;
  DetailFlowLatch latch_;
  // A cut scene's close button may be pressed again while it still shows: each cut scene's
  // close acts once, from when that cut scene starts.
  bool repairCloseTaken_ = true;
  bool rarityUpCloseTaken_ = true;
};

}  // namespace nerolu
