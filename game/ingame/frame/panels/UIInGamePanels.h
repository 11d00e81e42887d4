#pragma once
// The in-game panels beside the caught-zavo status: the set display (one deck cell's
// tackle, land and item cards, a status and a skill tab, six skill values in percent) and
// the confirmation display (leave the running game or go on), with their number texts.
//
// Number texts, invariant culture:
//   zavo count   "×3"
//   points       "1.500" (three decimals)
//   skill value  "+12.5%" (at most two decimals), "-" for a value approximately zero

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Color.h"

namespace nerolu {

class UIText;
class UIPageListTab;
class UITackleDetailInfo;
class UITackleDetailInfoViewModel;
class UILandDetailInfo;
class UILandDetailInfoViewModel;
class UIItemDetailInfo;
class UIItemDetailInfoViewModel;

struct InGamePanelTexts {
  [[nodiscard]] static std::string ZavoCount(std::int32_t count);
  [[nodiscard]] static std::string PointValue(float points);
  /// The skill value's text; "-" when `value` is approximately zero.
  [[nodiscard]] static std::string SkillValue(float value);
  /// The engine's approximate float equality with zero: |value| below
  /// max(1e-6 × |value|, 8 × the smallest positive float).
  [[nodiscard]] static bool IsApproximatelyZero(float value) noexcept;
};

class UIInGameSetDisplayViewModel : public kiv::ViewModelBase {
 public:
  UIInGameSetDisplayViewModel() : ViewModelBase(true) {}
  /// 0 status tab, 1 skill tab.
  std::int32_t DisplayMode = 0;
  std::shared_ptr<UITackleDetailInfoViewModel> TackleDetailInfoData;
  std::shared_ptr<UILandDetailInfoViewModel> LandDetailInfoData;
  /// None when the cell has no item.
  std::shared_ptr<UIItemDetailInfoViewModel> ItemDetailInfoData;
  nerolu::DeckPosition DeckPosition{1};
  float BonusValue = 0;
  float AutoRepairValue = 0;
  float ShieldValue = 0;
  float ReelValue = 0;
  float LureValue = 0;
  float RevivalValue = 0;
  std::function<void()> OnSelectStatusAction;
  std::function<void()> OnSelectSkillAction;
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

class UIInGameConfirmationDisplayViewModel : public kiv::ViewModelBase {
 public:
  UIInGameConfirmationDisplayViewModel() : ViewModelBase(true) {}
  std::function<void()> OnClickConfirmAction;
  std::function<void()> OnClickContinueAction;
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
