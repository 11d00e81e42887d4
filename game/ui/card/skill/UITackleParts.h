#pragma once
// UITackleParts: one tackle part as an icon and a name: its lure or reel (icon tinted in
// the part's colour, and its name), or the effect or range icon of an unlocked skill. The
// icon arrays are indexed by the position of the type's member in its enumeration.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

/// The parts of a tackle a part icon can show.
enum class ETacklePartsType : std::int32_t { LURE = 0, REEL = 1, LINE = 2, SKILL_EFFECT = 3, SKILL_RANGE = 4, NUM = 5 };

class UITacklePartsViewModel : public kiv::ViewModelBase {
 public:
  explicit UITacklePartsViewModel(ELureType lureType);
  explicit UITacklePartsViewModel(EReelType reelType);
  explicit UITacklePartsViewModel(ETackleSkillEffectType effectType);
  UITacklePartsViewModel(ETackleSkillRangeType rangeType, std::string lureTypeName);

  ETacklePartsType PartsType;
  /// The member name of the part's type ("BUG", "MANUAL", "SHIELD", ...).
  std::string TypeName;
  /// For a skill range, the member name of the tackle's lure type; empty otherwise.
  std::string LureTypeName;
};

class UITackleParts : public plat::Cloneable<UITackleParts, kiv::ViewBase> {
 public:
  UITackleParts() = default;
  UITackleParts(const UITackleParts& other);

  /// Sprite names by ELureType, EReelType, ETackleSkillEffectType, ETackleSkillRangeType,
  /// and the SAME_LURE_TYPE range icons by ELureType.
  std::vector<std::string> lureIconSpriteArray;
  std::vector<std::string> reelIconSpriteArray;
  std::vector<std::string> effectIconSpriteArray;
  std::vector<std::string> rangeIconSpriteArray;
  std::vector<std::string> sameLureTypeIconSpriteArray;
  kiv::ComponentLink<plat::Image> partsIcon;
  kiv::ComponentLink<UIText> partsName;

  /// Binds with a forced first refresh.
  plat::Task<> InitializeAsync(std::shared_ptr<UITacklePartsViewModel> viewModel, plat::CancellationToken token);
  /// SetValue with the model's part, whatever the flag.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// Draws the part and shows its object.
  void SetValue(ETacklePartsType partsType, const std::string& typeName, const std::string& lureTypeName);
  /// Removes the icon and the name and hides the part.
  void Clear();
  /// Lower-cased, then each word capitalised (underscores stay).
  [[nodiscard]] static std::string GetTopUpperTypeName(std::string_view typeName);
  [[nodiscard]] std::shared_ptr<UITacklePartsViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UITacklePartsViewModel>(ViewModel());
  }

 private:
  void ShowIcon(const std::vector<std::string>& sprites, std::int32_t position) const;
  void WriteName(const std::string& typeName) const;
  void Tint(const char* styleName) const;
};

}  // namespace nerolu
