#pragma once
// UISkillValue: one skill fact with an icon and a short text: a tackle's or an item's
// skill effect or range (icon and display name) or its power (a percentage). The name is
// written at once; the icon follows its load, and only the newest draw's icon is shown (a
// load that ends after a newer draw began sets nothing).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/image/Sprite.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UISkillValueViewModel : public kiv::ViewModelBase {
 public:
  enum class SkillValueType : std::int32_t { Effect = 0, Range = 1, ItemEffect = 2, ItemRange = 3, Power = 4 };

  explicit UISkillValueViewModel(ETackleSkillEffectType tackleEffectType)
      : kiv::ViewModelBase(true), Type(SkillValueType::Effect), TackleSkillEffectType(tackleEffectType) {}
  UISkillValueViewModel(ETackleSkillRangeType tackleRangeType, ELureType lureType)
      : kiv::ViewModelBase(true), Type(SkillValueType::Range), TackleSkillRangeType(tackleRangeType), LureType(lureType) {}
  explicit UISkillValueViewModel(EItemSkillEffectType itemEffectType)
      : kiv::ViewModelBase(true), Type(SkillValueType::ItemEffect), ItemSkillEffectType(itemEffectType) {}
  explicit UISkillValueViewModel(EItemSkillRangeType itemRangeType)
      : kiv::ViewModelBase(true), Type(SkillValueType::ItemRange), ItemSkillRangeType(itemRangeType) {}
  UISkillValueViewModel(float skillPowerValue, bool isShowPlus)
      : kiv::ViewModelBase(true), Type(SkillValueType::Power), SkillPowerValue(skillPowerValue), IsShowPlus(isShowPlus) {}

  SkillValueType Type;
  ETackleSkillEffectType TackleSkillEffectType{};
  ETackleSkillRangeType TackleSkillRangeType{};
  ELureType LureType{};
  EItemSkillEffectType ItemSkillEffectType{};
  EItemSkillRangeType ItemSkillRangeType{};
  /// Percent.
  float SkillPowerValue = 0.0f;
  bool IsShowPlus = false;
};

class UISkillValue : public plat::Cloneable<UISkillValue, kiv::ViewBase> {
 public:
  UISkillValue() = default;
  UISkillValue(const UISkillValue& other);

  kiv::ComponentLink<plat::Image> imgSkillValueIcon;
  kiv::ComponentLink<UIText> txtSkillValue;

  /// Binds with a forced first refresh; completes once the icon is shown.
  plat::Task<> InitializeAsync(std::shared_ptr<UISkillValueViewModel> viewModel, plat::CancellationToken token);
  /// Draws by the model's kind, whatever the flag.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  plat::Task<> SetTackleSkillEffectAsync(ETackleSkillEffectType tackleSkillEffect, plat::CancellationToken token);
  plat::Task<> SetTackleSkillRangeAsync(ETackleSkillRangeType tackleSkillRange, ELureType lureType, plat::CancellationToken token);
  plat::Task<> SetItemSkillEffectAsync(EItemSkillEffectType skillEffect, plat::CancellationToken token);
  plat::Task<> SetItemSkillRangeAsync(EItemSkillRangeType skillRange, plat::CancellationToken token);
  /// "+12.5%" with the plus, else "12.5" and a percent sign at 82 % size; the icon stays.
  void SetSkillPower(float powerValue, bool isShowPlus);
  /// A member name for display: "_" as blanks, each word capitalised (AUTO_REPAIR: Auto Repair).
  [[nodiscard]] static std::string GetTopUpperTypeName(std::string_view typeName);
  [[nodiscard]] std::shared_ptr<UIText> TxtSkillValue() const { return txtSkillValue.Get(*this); }
  [[nodiscard]] std::shared_ptr<UISkillValueViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UISkillValueViewModel>(ViewModel());
  }

 private:
  using IconLoader = std::function<plat::Task<std::shared_ptr<plat::Sprite>>()>;
  /// Writes the name, starts the load, then shows its icon unless a newer draw began meanwhile.
  plat::Task<> DrawAsync(std::string typeName, IconLoader load);

  std::uint64_t drawGeneration_ = 0;
};

/// Lower-cases ASCII text and capitalises the first letter of each blank-separated word.
[[nodiscard]] std::string TitleCaseWords(std::string_view text);

}  // namespace nerolu
