#pragma once
// FishingDeck: the on-screen deck of up to 16 cells over a background. It binds the deck
// view model and hands each cell its cell view model; turns cell touches into the view
// model's selection, long-touch and add-cell callbacks; turns a flick or swipe into a move
// between Default and Center; plays the open, close and move clips ("BlueEntry",
// "TileExist", "DeckMoveUp", "DeckMoveDown"; a missing clip counts as finished); scales
// itself by the screen's aspect ratio and by the number of cells in use.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/page/gesture/TouchParameter.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "platform/ui/animation/ClipAnimation.h"

namespace kiv {
class TouchGestureDispatcher;
}
namespace plat {
class Tween;
}

namespace nerolu {

class FishingDeckCell;
class FishingDeckBgBase;
class FishingDeckSettings;

class FishingDeck : public plat::Cloneable<FishingDeck, kiv::ViewBase> {
 public:
  static constexpr const char* EntryAnimName = "Entry";
  static constexpr const char* ExistAnimName = "Exist";
  static constexpr const char* UpAnimName = "DeckMoveUp";
  static constexpr const char* DownAnimName = "DeckMoveDown";

  struct BgData {
    FishingDeckBgType fishingDeckBgType = FishingDeckBgType::Blue;
    kiv::ComponentLink<FishingDeckBgBase> bg;
  };

  FishingDeck() = default;
  FishingDeck(const FishingDeck& other);

  // --- set in the scene ----------------------------------------------------------------------
  kiv::ComponentLink<plat::Transform> deckCellArea;
  kiv::ComponentLink<plat::Transform> bg;
  std::vector<kiv::ComponentLink<FishingDeckCell>> deckCellList;
  std::vector<BgData> bgList;
  kiv::ComponentLink<plat::ClipAnimation> simpleAnimation;
  /// Animated by the open and close clips; OpenForce sets it to 1.
  float deckAlpha = 1.0f;
  std::vector<kiv::ComponentLink<plat::Transform>> inGameBgWaveList;
  kiv::ComponentLink<plat::Transform> resolutionScaleOffset;
  kiv::ComponentLink<plat::Transform> cellNumScaleOffset;
  kiv::ComponentLink<plat::Transform> pinchInOutScaleOffset;

  // --- injected by the game-play scope --------------------------------------------------------
  std::shared_ptr<FishingDeckViewModel> _viewModel;
  std::shared_ptr<const FishingDeckSettings> deckSettings;
  std::shared_ptr<kiv::TouchGestureDispatcher> _touchGestureDispatcher;

  // --- queries -------------------------------------------------------------------------------
  [[nodiscard]] std::shared_ptr<FishingDeckViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<FishingDeckViewModel>(ViewModel());
  }
  [[nodiscard]] int DeckCellNum() const noexcept { return static_cast<int>(deckCellList.size()); }
  [[nodiscard]] int EnableCellNum() const noexcept { return enableCellNum_; }
  void SetEnableCellNum(int value) noexcept { enableCellNum_ = value; }
  [[nodiscard]] FishingDeckMoveState GetFishingDeckMoveState() const noexcept { return moveState_; }
  [[nodiscard]] DeckPosition CurrentSelectPosition() const noexcept { return currentSelectPosition_; }
  [[nodiscard]] const std::string& CurrentAnimState() const noexcept { return currentAnimState_; }
  [[nodiscard]] bool HasAlphaSubscription() const noexcept { return updateHandle_.IsValid(); }
  [[nodiscard]] FishingDeckBgType CurrentBgType() const noexcept { return fishingDeckBgType_; }

  [[nodiscard]] std::shared_ptr<FishingDeckCell> GetCell(DeckPosition position) const;
  [[nodiscard]] bool IsEnableDeckCell(DeckPosition position) const;
  [[nodiscard]] bool IsSelected() const noexcept { return currentSelectPosition_.Value != -1; }
  /// No player, no current clip of that name, or its normalised time at least 1.
  [[nodiscard]] bool IsAnimationEnd() const;

  // --- set-up and binding --------------------------------------------------------------------
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  plat::Task<> SetDeckCellViewModelAsync(plat::CancellationToken cancelToken);

  // --- touch ---------------------------------------------------------------------------------
  void OnEvent(const kiv::EventParameter& eventParameter);
  void OnToucheCell(DeckPosition position, bool isLongTap);
  void UnSelectCell(bool isOtherCellSelect);
  void OnToucheGesture(const kiv::TouchParameter& touchParameter);
  void SetEnableToucheCell(bool isEnable) noexcept { enableToucheCell_ = isEnable; }
  [[nodiscard]] bool IsEnableToucheCell() const noexcept { return enableToucheCell_; }
  void SetEnableToucheGesture(bool isEnable) noexcept {
    enableToucheGesture_ = isEnable;
    enableToucheGestureFlickSwipe_ = isEnable;
  }
  void SetEnableToucheGestureFlickSwipe(bool isEnable) noexcept { enableToucheGestureFlickSwipe_ = isEnable; }
  void UpdateToucheEventTrigger(bool isLongTapEnable);
  /// Whether the cells' triggers were last rebuilt with long taps (false until then).
  [[nodiscard]] bool IsLongTapTouchTrigger() const noexcept { return longTapTouchTrigger_; }

  // --- showing and hiding ----------------------------------------------------------------------
  plat::Task<> OpenAsync(std::function<void()> onAnimationEnd, plat::CancellationToken cancelToken);
  void OpenForce();
  plat::Task<> CloseAsync(bool isHide, std::function<void()> onAnimationEnd, plat::CancellationToken cancelToken);
  void CloseForce();
  void SetActiveDeck(bool isActive);
  void SetDeckAreaEnable(bool isEnable);
  void SetAllBgEnable(bool isEnable);
  void SetDeckAlpha(float alpha);
  void UpdateAlpha(float deltaTime);

  // --- moves and clips -----------------------------------------------------------------------
  plat::Task<> PlayPositionAnimation(FishingDeckMoveState moveState, plat::CancellationToken cancelToken);
  void PlayPositionAnimationForce(FishingDeckMoveState moveState);
  void PlayAnimation(const std::string& animState);
  void PlayAnimation();
  plat::Task<> PlayAnimationAsync(std::string animState, plat::CancellationToken cancelToken);
  void PlayAnimationForce(const std::string& animState, float time);

  // --- scaling and layout ----------------------------------------------------------------------
  void ChangeDeckScaleFromResolution();
  void ChangeDeckScaleCellNum(int deckNum);
  void ChangeDeckScaleCellNum(float deckScale, glm::vec3 offset);
  /// trunc(value × 10^n) / 10^n in double precision.
  [[nodiscard]] static double TruncateNumbers(double value, int n);
  void SetLandDistanceRate(float distanceRate);
  static void ResetOffset(plat::Transform& object);

  // --- backgrounds -----------------------------------------------------------------------------
  void SetBgType(FishingDeckBgType fishingDeckBgType);
  void SetBgTypeOffset(glm::vec3 offset);

  // --- cells in bulk ---------------------------------------------------------------------------
  void UpdateLandDisplayMode();
  void SetSelectBlinkDisable(bool isEnable);
  void HideAllTapGauge();
  void HideAllHitRate();
  void DisplayAddCell(DeckPosition position);
  void UnDisplayAddCell();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetMoveState(FishingDeckMoveState state, bool notify);
  [[nodiscard]] std::vector<std::shared_ptr<FishingDeckCell>> Cells() const;
  [[nodiscard]] std::shared_ptr<FishingDeckBgBase> BgOf(FishingDeckBgType type) const;

  int enableCellNum_ = 0;
  float beforeDeckAlpha_ = 1.0f;
  kiv::Handle updateHandle_;
  FishingDeckBgType fishingDeckBgType_ = FishingDeckBgType::Blue;
  std::string currentAnimState_;
  DeckPosition currentSelectPosition_{-1};
  kiv::Handle inputHandle_;
  FishingDeckMoveState moveState_ = FishingDeckMoveState::Default;
  bool enableToucheGesture_ = false;
  bool enableToucheGestureFlickSwipe_ = false;
  bool enableToucheCell_ = false;
  bool longTapTouchTrigger_ = false;
  std::vector<std::shared_ptr<plat::Tween>> cellNumTweens_;
};

}  // namespace nerolu
