#pragma once
// The in-game panels: the caught-zavo status (four slots, one per zavo size, each with the
// size's icon on its colour, the count and the points), the set display (one deck cell's
// tackle, land and item cards, a status and a skill tab, six skill values in percent, and
// a title naming the cell) and the confirmation display (leave the running game or go on),
// with their number texts. Their view models live with the other UI parts' models.
//
// Number texts, invariant culture:
//   zavo count   "×3"
//   points       "1.500" (three decimals)
//   skill value  "+12.5%" (at most two decimals), "-" for a value approximately zero

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/parts/ingame/UIInGameSetDisplayViewModel.h"
#include "game/ui/parts/ingame/UIInGameZavoStatusViewModel.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "platform/numeric/Decimal.h"
#include "platform/engine/Transform.h"
#include "platform/ui/base/Color.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIText;
class UIPageListTab;
class UITackleDetailInfo;
class UILandDetailInfo;
class UIItemDetailInfo;

struct InGamePanelTexts {
  [[nodiscard]] static std::string ZavoCount(std::int32_t count);
  [[nodiscard]] static std::string PointValue(const plat::Decimal& points);
  /// The skill value's text; "-" when `value` is approximately zero.
  [[nodiscard]] static std::string SkillValue(float value);
  /// The engine's approximate float equality with zero: |value| below
  /// max(1e-6 × |value|, 8 × the smallest positive float).
  [[nodiscard]] static bool IsApproximatelyZero(float value) noexcept;
};

/// One slot of the caught-zavo status.
class UIGetZavoStatus : public plat::Cloneable<UIGetZavoStatus, kiv::ViewBase> {
 public:
  kiv::ComponentLink<plat::Image> imgZavoIconBg;
  kiv::ComponentLink<plat::Image> imgZavoIconMain;
  kiv::ComponentLink<UIText> txtZavoCount;
  kiv::ComponentLink<UIText> txtPointValue;

  [[nodiscard]] std::shared_ptr<UIGetZavoStatusViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIGetZavoStatusViewModel>(ViewModel());
  }
  /// Binds `viewModel` with a forced refresh.
  plat::Task<> InitializeAsync(std::shared_ptr<UIGetZavoStatusViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// The size's colour and icon; a type outside S..X shows the small zavo's.
  plat::Task<> SetZavoIcon(EZavoType zavoType, plat::CancellationToken token);
  void SetZavoCount(std::int32_t count);
  void SetPointValue(const plat::Decimal& points);
  /// The style colour of a zavo size's icon background.
  [[nodiscard]] static std::int64_t ZavoColorStyle(EZavoType zavoType) noexcept;

 private:
  std::uint64_t iconGeneration_ = 0;
};

/// The caught-zavo status: S, M, L and X from left to right.
class UIInGameZavoStatus : public plat::Cloneable<UIInGameZavoStatus, kiv::ViewBase> {
 public:
  kiv::ComponentLink<UIGetZavoStatus> zavoStatus1;
  kiv::ComponentLink<UIGetZavoStatus> zavoStatus2;
  kiv::ComponentLink<UIGetZavoStatus> zavoStatus3;
  kiv::ComponentLink<UIGetZavoStatus> zavoStatus4;

  /// Injected.
  std::shared_ptr<UIInGameZavoStatusViewModel> _viewModel;

  [[nodiscard]] std::shared_ptr<UIInGameZavoStatusViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIInGameZavoStatusViewModel>(ViewModel());
  }
  /// Binds the injected view model with a forced refresh; nothing without one.
  plat::Task<> InitializeAsync(plat::CancellationToken token);
  /// Binds the four slots again, together.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
};

class UIInGameSetDisplay : public plat::Cloneable<UIInGameSetDisplay, kiv::ViewBase> {
 public:
  static constexpr std::int64_t PlusColorStyle = kiv::Kiv::H("TextEmphasisColor");
  static constexpr std::int64_t NoneColorStyle = kiv::Kiv::H("TextSub3Color");

  kiv::ComponentLink<UIPageListTab> tabButton;
  kiv::ComponentLink<UITackleDetailInfo> tackleDetailInfo;
  kiv::ComponentLink<UILandDetailInfo> landDetailInfo;
  kiv::ComponentLink<UIItemDetailInfo> itemDetailInfo;
  kiv::ComponentLink<UIText> bonusValueText;
  kiv::ComponentLink<UIText> autoRepairValueText;
  kiv::ComponentLink<UIText> shieldValueText;
  kiv::ComponentLink<UIText> reelValueText;
  kiv::ComponentLink<UIText> lureValueText;
  kiv::ComponentLink<UIText> revivalValueText;
  kiv::ComponentLink<plat::Transform> statusObject;
  kiv::ComponentLink<plat::Transform> skillObject;
  kiv::ComponentLink<plat::Transform> loadingObject;
  /// The title: a localised pattern whose argument 0 is the cell's position, written to
  /// `deckSetTitleText` at every refresh.
  std::optional<plat::LocalizeStringEvent> deckSetLocalizeStringEvent;
  kiv::ComponentLink<UIText> deckSetTitleText;

  /// Injected.
  std::shared_ptr<UIInGameSetDisplayViewModel> _viewModel;

  [[nodiscard]] std::shared_ptr<UIInGameSetDisplayViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIInGameSetDisplayViewModel>(ViewModel());
  }
  plat::Task<> InitializeAsync(plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  void SetLoading();
  void SetSkillValueText(float value, const kiv::ComponentLink<UIText>& text);
  void SetDisplayMode(std::int32_t mode);
  void OnActiveDisplayModeUI();
  void OnSelectStatus();
  void OnSelectSkill();
  plat::Task<> OpenAsync(plat::CancellationToken token);
  plat::Task<> CloseAsync(plat::CancellationToken token);
  [[nodiscard]] bool IsOpen() const;

 protected:
  void Awake() override;

 private:
  void SetObjectActive(const kiv::ComponentLink<plat::Transform>& link, bool active) const;

  std::int32_t displayMode_ = 0;
  plat::Color plusColor_{1, 1, 1, 1};
  plat::Color noneColor_{1, 1, 1, 1};
};

class UIInGameConfirmationDisplay : public plat::Cloneable<UIInGameConfirmationDisplay, kiv::ViewBase> {
 public:
  std::shared_ptr<UIInGameConfirmationDisplayViewModel> _viewModel;

  [[nodiscard]] std::shared_ptr<UIInGameConfirmationDisplayViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIInGameConfirmationDisplayViewModel>(ViewModel());
  }
  plat::Task<> InitializeAsync(plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t /*updateFlag*/, plat::CancellationToken /*token*/) override { co_return; }
  void OnClickConfirmBtn();
  void OnClickContinueBtn();
};

}  // namespace nerolu
