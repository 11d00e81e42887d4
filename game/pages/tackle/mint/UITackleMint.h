#pragma once
// UITackleMint: the view of the tackle mint page. Two pedestals hold the left and the right
// parent; tapping one lists the candidates (state TackleList), where a tapped card is
// pending until Confirm makes it that side's parent and, once both are set, asks the
// server for the pair's preview (costs, probability text, whether Mint is allowed). Mint
// plays the mint timeline, chosen by the outcome and filled with the animation for the
// parents' rarities, while the parents' images follow the pedestal bones; its end changes
// to the tackle box acquisition page without keeping this page in the history. Back
// returns to the tackle detail page it came from.
//
// The presentation: the DSR meter, the skeletal background scaled to the screen (checked
// every frame), the selection effect of a confirmed pedestal, the cost row fitted to its
// width and the probability pop-up.
//
// One flow at a time: a press on Mint or Confirm while the preview or the mint runs does
// nothing. Mint is allowed only after the current pair's own preview answered: a changed
// pair disables it until then. A failed mint drops the touch guard; the page stays usable
// and the failure reaches the exception handler.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "game/pages/tackle/detailflow/DetailFlowLatch.h"
#include "game/protocol/ValueObjects.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace kiv {
struct KivStateSettings;
}
namespace plat {
class Canvas;
class CanvasGroup;
class Material;
class PlayableAsset;
class PlayableDirector;
class RawImage;
class RichText;
class SkeletonRenderer;
struct SkeletonBone;
}  // namespace plat

namespace nerolu {

class CommonListItemDetailInfoBase;
class PullToRequestFunction;
class UICommonListFrame;
class UIHelpPopup;
class UITackleDetailInfoViewModel;
class UITackleMintMainViewModel;
class UIText;
class UIUrlImage;

class UITackleMint final : public plat::Cloneable<UITackleMint, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  using Machine = kiv::FunctionStateMachine<UITackleMint>;
  using CardPtr = std::shared_ptr<CommonListItemDetailInfoBase>;

  /// The slot being chosen.
  enum class Tackle : std::int32_t { None = 0, LeftTackle = 1, RightTackle = 2 };
  /// The pedestal selection animations (by name).
  enum class MintAnimationType : std::int32_t { None = 0, Tackle_L = 1, Tackle_R = 2 };

  static constexpr const char* leftBoneName = "Pedestal_L";
  static constexpr const char* rightBoneName = "Pedestal_R";
  static constexpr const char* spineAnimationTrack = "Spine_Animation_Track";
  /// The event the mint's end fires, and the page it opens (the parameter cache is dropped
  /// when leaving for that page).
  static constexpr const char* kTackleBoxGetEvent = "tackle_box_get";
  static constexpr const char* kTackleBoxGetPageName = "TackleBoxGet";
  static constexpr const char* kBlankTackleImage = "Assets/Project/Runtime/Asset/Local/Common/Tackle/Texture/99999_blank.png";

  UITackleMint() = default;
  UITackleMint(const UITackleMint& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UITackleMintMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<plat::Transform> contentsTackleList;
  kiv::ComponentLink<UICommonListFrame> listFrame;
  kiv::ComponentLink<plat::Transform> dsrArea;
  kiv::ComponentLink<UIText> possessionValue, zavoUnit, zavoValue, squidValue;
  kiv::ComponentLink<plat::RichText> outlineTitleTMP;
  std::shared_ptr<plat::Material> outlineMaterial;
  kiv::ComponentLink<UIUrlImage> leftTackleUIUrlImage, rightTackleUIUrlImage;
  kiv::ComponentLink<plat::Transform> probabilityBtnObj;
  kiv::ComponentLink<UIHelpPopup> probabilityPopup;
  kiv::ComponentLink<plat::CanvasGroup> uiAreaCanvasGroup, costValueAreaCanvasGroup;
  kiv::ComponentLink<plat::PlayableDirector> uiAreaDirector, titleAreaDirector, costValueAreaDirector,
      probabilityBtnDirector, probabilityPopupDirector;
  kiv::ComponentLink<plat::Transform> touchGuardObj;
  std::string stateSettings;

  kiv::ComponentLink<plat::RectTransform> dsrArrowRect, dsrMeterCenterRect;
  kiv::ComponentLink<UIText> dsrNumText, dsrStatusText;
  kiv::ComponentLink<plat::RawImage> leftTackleImage, rightTackleImage;
  kiv::ComponentLink<plat::SkeletonRenderer> skeletonGraphic;
  kiv::ComponentLink<plat::PlayableDirector> playableDirector;
  std::shared_ptr<plat::PlayableAsset> successTimeline, greatSuccessTimeline;
  std::shared_ptr<plat::Material> tackleSelectMaterial;
  kiv::ComponentLink<plat::PlayableDirector> leftTackleDirector, rightTackleDirector;
  kiv::ComponentLink<plat::Transform> leftCollect, rightCollect;
  kiv::ComponentLink<plat::Canvas> canvas;
  kiv::ComponentLink<plat::Transform> spineBg;
  kiv::ComponentLink<plat::RectTransform> contValuesRect;

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> OnPopPageAsync(std::string beforePageName, std::string pageName, std::any parameter,
                              bool isServerUpdate, plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName,
                                    plat::CancellationToken token) override;
  void StartMainUI() override {}
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  // --- scene-bound handlers -------------------------------------------------------------------
  void OnclickLeftTackle();
  void OnclickRightTackle();
  void OnClickProbabilityButton();
  void RefreshItems(const std::shared_ptr<PullToRequestFunction>& refreshFunction);
  // --- footer callbacks -----------------------------------------------------------------------
  void OnClickMintBtn();
  void OnClickInactiveMintBtn();
  void OnClickBackBtn();
  void OnClickConfirmBtn();
  void OnClickListBackBtn();
  /// The list's select action.
  plat::Task<> OnSelectTackleList(CardPtr card, bool isLongPress, CardPtr previous);

  plat::Task<> OnClickMintBtnImplAsync(std::shared_ptr<DetailFlowLatch::Hold> hold, plat::CancellationToken token);
  plat::Task<> OnClickConfirmBtnImplAsync(std::shared_ptr<DetailFlowLatch::Hold> hold, plat::CancellationToken token);
  plat::Task<> OnClickBackBtnImplAsync(plat::CancellationToken token);

  // --- the mint timeline's signals ------------------------------------------------------------
  void OnStartTackleMint();
  void OnFinishTackleMint();
  /// The receivers the timelines' signals may call, by method name; null for another name.
  using SignalReceiverMethod = void (UITackleMint::*)();
  [[nodiscard]] static SignalReceiverMethod SignalMethod(std::string_view name) noexcept;

  // --- presentation ---------------------------------------------------------------------------
  void SetDsr();
  void UpdateSpineBgScale();
  plat::Task<> SetTackleMaterialAsync(bool isRight);
  void SetTackleSelect(bool isRight);
  void AdjustWidth();
  plat::Task<> PlayMintAsync();
  /// Moves the parents' images and collect marks with the pedestal bones.
  void ExecuteLateUpdateLogic();
  /// The per-frame work after every update: the screen check, then the bone following.
  void AfterLateUpdate();

  // --- internal operations --------------------------------------------------------------------
  plat::Task<> UpdateTopFooterAsync(plat::CancellationToken token);
  plat::Task<> DataLoading(std::shared_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken token);
  void SetPendingTackleSelection(std::shared_ptr<UITackleDetailInfoViewModel> card);
  void UpdateTackleSelectedState(const CardPtr& card, const CardPtr& previous, bool update);
  bool UpdateSelectedDisplayByTackleId(const ::nerolu::TackleId& tackleId, bool valid, bool notify, bool preserve);
  bool ApplySelectedStateForRefresh();
  void CacheSelectedTackleIdForList();
  [[nodiscard]] std::optional<bool> GetTargetIsLeft() const;
  void ClearAllSelectedDisplay();
  void SetCostValue(const std::string& zavo, std::int32_t squid);
  void SetPossessionValue(std::int32_t value);
  plat::Task<> SetTackleStatusAsync(plat::CancellationToken token);
  /// Mint may be pressed: both parents set and the current pair's own preview allowed it.
  [[nodiscard]] bool IsMintAllowed() const;
  [[nodiscard]] bool IsPreviewOfCurrentPair() const;

  // --- state machine --------------------------------------------------------------------------
  static void RegisterStateFunctions(kiv::FunctionStateTable<UITackleMint>& table);
  void InitState(plat::CancellationToken token);
  void StartState();
  void StopState();
  [[nodiscard]] bool CheckState(std::int64_t stateId) const;
  void PushState(std::int64_t stateId, std::any parameter = {});
  void PopState();
  void AllPopState();

  plat::Task<> State_Top(Machine& machine, std::any parameter, plat::CancellationToken token);
  void State_OnPop_Top(Machine& machine, const std::any& parameter, const std::string& popped);
  plat::Task<> State_TackleList(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_AlertDialog(Machine& machine, std::any parameter, plat::CancellationToken token);

  // --- what tests read ------------------------------------------------------------------------
  [[nodiscard]] Tackle SelectedTackle() const noexcept { return _selectedTackle; }
  [[nodiscard]] const ::nerolu::TackleId& SelectedTackleIdForList() const noexcept { return _selectedTackleIdForList; }
  [[nodiscard]] const std::shared_ptr<UITackleDetailInfoViewModel>& PendingLeft() const noexcept {
    return _pendingLeftTackleDetailInfoViewModel;
  }
  [[nodiscard]] const std::shared_ptr<UITackleDetailInfoViewModel>& PendingRight() const noexcept {
    return _pendingRightTackleDetailInfoViewModel;
  }
  [[nodiscard]] bool IsSkipAnimation() const noexcept { return isSkipAnimation; }
  [[nodiscard]] bool IsExecuteLateUpdateLogic() const noexcept { return executeLateUpdateLogic; }
  [[nodiscard]] const std::shared_ptr<Machine>& StateMachine() const noexcept { return _stateMachine; }
  [[nodiscard]] bool IsFlowRunning() const noexcept { return latch_.IsHeld(); }

 protected:
  void Awake() override;

 private:
  void StartFlow(plat::Task<> (UITackleMint::*work)(std::shared_ptr<DetailFlowLatch::Hold>, plat::CancellationToken));
  /// Starts member work in the view's task scope, held weakly.
  template <class... Params, class... Args>
  void StartWork(plat::Task<> (UITackleMint::*work)(Params...), Args&&... args);
  plat::Task<> OpenListFooterAsync(plat::CancellationToken token);
  plat::Task<> EndRefreshAsync(std::shared_ptr<PullToRequestFunction> refreshFunction);
  void SetCenterButton(bool interactable, bool showInactive);
  void SetProbabilityShown(bool popup, bool button);
  /// Binds the scene's buttons that name one of the page's handlers (once).
  void BindNamedButtons();
  [[nodiscard]] std::shared_ptr<plat::Canvas> PageCanvas() const;

  std::shared_ptr<UITackleMintMainViewModel> _viewModel;
  std::shared_ptr<const kiv::KivStateSettings> _loadedStateSettings;
  std::shared_ptr<Machine> _stateMachine;
  Tackle _selectedTackle = Tackle::None;
  ::nerolu::TackleId _selectedTackleIdForList{std::string("-1")};
  std::shared_ptr<UITackleDetailInfoViewModel> _pendingLeftTackleDetailInfoViewModel;
  std::shared_ptr<UITackleDetailInfoViewModel> _pendingRightTackleDetailInfoViewModel;
  std::shared_ptr<PullToRequestFunction> _tackleMintRefreshFunction;
  /// The pair whose preview answered last (ids of the left and the right parent).
  std::optional<std::pair<::nerolu::TackleId, ::nerolu::TackleId>> _previewedPair;
  const plat::SkeletonBone* leftBone = nullptr;
  const plat::SkeletonBone* rightBone = nullptr;
  bool isSkipAnimation = false;
  bool executeLateUpdateLogic = false;
  std::int32_t lastScreenWidth = 0;
  std::int32_t lastScreenHeight = 0;
  bool frameActionAdded_ = false;
  bool buttonsBound_ = false;
  DetailFlowLatch latch_;
  /// The mint's hold on the flow, kept until the animation's end leaves the page.
  std::optional<DetailFlowLatch::Hold> mintHold_;
};

}  // namespace nerolu
