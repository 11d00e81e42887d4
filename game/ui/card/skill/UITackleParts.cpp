/*
 * Draws one tackle part from type names held as strings. The model's constructors turn enum values
 * into member names, and UpdateViewAsync passes them to SetValue, which turns a name back into a
 * position with PositionOf and uses it as index into the matching sprite array. Lures and reels
 * also get a tint and a written name; skill effects and ranges change the icon alone. SetValue
 * ends by switching the object on, and Clear is its counterpart that empties and hides it.
 */
#include "game/ui/card/skill/UITackleParts.h"

#include "framework/core/util/Kiv.h"
#include "game/app/style/StyleSettings.h"
#include "game/protocol/EnumText.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

/// The position of `name` among the member names of E, or -1.
template <class E>
std::int32_t PositionOf(std::string_view name) {
  // The match is exact and case-sensitive. The result is the place in the names table, which
  // equals the enum's numeric value only while the members are numbered from 0 without gaps, in
  // table order.
  const auto& names = EnumTraits<E>::names;
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (names[i] == name) return static_cast<std::int32_t>(i);
  return -1;
}

}  // namespace

// The constructors store the member name instead of the value, so one string field serves four
// enumerations and PartsType tells which one it belongs to.
UITacklePartsViewModel::UITacklePartsViewModel(ELureType lureType)
    : kiv::ViewModelBase(true), PartsType(ETacklePartsType::LURE), TypeName(EnumText(lureType)) {}
UITacklePartsViewModel::UITacklePartsViewModel(EReelType reelType)
    : kiv::ViewModelBase(true), PartsType(ETacklePartsType::REEL), TypeName(EnumText(reelType)) {}
UITacklePartsViewModel::UITacklePartsViewModel(ETackleSkillEffectType effectType)
    : kiv::ViewModelBase(true), PartsType(ETacklePartsType::SKILL_EFFECT), TypeName(EnumText(effectType)) {}
UITacklePartsViewModel::UITacklePartsViewModel(ETackleSkillRangeType rangeType, std::string lureTypeName)
    : kiv::ViewModelBase(true),
      PartsType(ETacklePartsType::SKILL_RANGE),
      TypeName(EnumText(rangeType)),
      LureTypeName(std::move(lureTypeName)) {}

// The sprite arrays are copied by value, while the two links are rebuilt through CopyFor with the
// source view as reference.
UITackleParts::UITackleParts(const UITackleParts& other)
    : Cloneable(other),
      lureIconSpriteArray(other.lureIconSpriteArray),
      reelIconSpriteArray(other.reelIconSpriteArray),
      effectIconSpriteArray(other.effectIconSpriteArray),
      rangeIconSpriteArray(other.rangeIconSpriteArray),
      sameLureTypeIconSpriteArray(other.sameLureTypeIconSpriteArray),
      partsIcon(kiv::ComponentLink<plat::Image>::CopyFor(other.partsIcon, other)),
      partsName(kiv::ComponentLink<UIText>::CopyFor(other.partsName, other)) {}

// Unlike the method of the same name in UISkillValue, this one does not turn underscores into
// blanks first, so "AUTO_REPAIR" would read "Auto_repair".
std::string UITackleParts::GetTopUpperTypeName(std::string_view typeName) { return TitleCaseWords(typeName); }

plat::Task<> UITackleParts::InitializeAsync(std::shared_ptr<UITacklePartsViewModel> viewModel, plat::CancellationToken token) {
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

// Nothing is awaited here, so the draw is complete when the body has run. Without a model of the
// right type neither the contents nor the visibility change.
plat::Task<> UITackleParts::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  if (const auto viewModel = CurrentViewModel()) SetValue(viewModel->PartsType, viewModel->TypeName, viewModel->LureTypeName);
  co_return;
}

// When the position has no entry, the image is left untouched and not cleared.
void UITackleParts::ShowIcon(const std::vector<std::string>& sprites, std::int32_t position) const {
  // A name that is no member (or an array shorter than the enumeration) has no icon.
  if (position < 0 || static_cast<std::size_t>(position) >= sprites.size()) return;
  if (const auto icon = partsIcon.Get(*this)) icon->set_spriteName(sprites[static_cast<std::size_t>(position)]);
}

void UITackleParts::WriteName(const std::string& typeName) const {
  if (const auto name = partsName.Get(*this)) name->SetText(GetTopUpperTypeName(typeName), false);
}

void UITackleParts::Tint(const char* styleName) const {
  if (const auto icon = partsIcon.Get(*this)) icon->set_color(Style::GetImageColor(kiv::Kiv::H(styleName)));
}

void UITackleParts::SetValue(ETacklePartsType partsType, const std::string& typeName, const std::string& lureTypeName) {
  switch (partsType) {
    case ETacklePartsType::LURE: {
      const std::int32_t position = PositionOf<ELureType>(typeName);
      ShowIcon(lureIconSpriteArray, position);
      // The cast relies on the enum values matching the table positions. An unknown name arrives
      // as -1, matches no case and keeps the current tint, though its text is still written below.
      switch (static_cast<ELureType>(position)) {
        case ELureType::ZAVO: Tint("BigZavoColor"); break;
        case ELureType::SHRIMP: Tint("MidZavoColor"); break;
        case ELureType::BUG: Tint("SmallZavoColor"); break;
        default: break;
      }
      WriteName(typeName);
      break;
    }
    case ETacklePartsType::REEL: {
      const std::int32_t position = PositionOf<EReelType>(typeName);
      ShowIcon(reelIconSpriteArray, position);
      switch (static_cast<EReelType>(position)) {
        case EReelType::HYBRID: Tint("HybridReelColor"); break;
        case EReelType::AUTOMATIC: Tint("AutomaticReelColor"); break;
        case EReelType::MANUAL: Tint("ManualReelColor"); break;
        default: break;
      }
      WriteName(typeName);
      break;
    }
    // Only the icon is set for skills; the name and the tint stay as they are.
    case ETacklePartsType::SKILL_EFFECT: ShowIcon(effectIconSpriteArray, PositionOf<ETackleSkillEffectType>(typeName)); break;
    case ETacklePartsType::SKILL_RANGE:
      // With SAME_LURE_TYPE and lure "BUG", the index is BUG's position among the lure types, not
      // that of the range. Without a lure name the general range icon is used.
      if (typeName == EnumText(ETackleSkillRangeType::SAME_LURE_TYPE) && !lureTypeName.empty())
        ShowIcon(sameLureTypeIconSpriteArray, PositionOf<ELureType>(lureTypeName));
      else
        ShowIcon(rangeIconSpriteArray, PositionOf<ETackleSkillRangeType>(typeName));
      break;
    default: break;
  }
  // Reached for each kind, also one that draws nothing such as LINE, so a part hidden by Clear
  // becomes visible again.
  gameObject().SetActive(true);
}

// The tint is not reset; the next lure or reel with a matching case sets its own.
void UITackleParts::Clear() {
  if (const auto icon = partsIcon.Get(*this)) icon->set_spriteName({});
  if (const auto name = partsName.Get(*this)) name->SetText(std::string(), false);
  gameObject().SetActive(false);
}

}  // namespace nerolu
