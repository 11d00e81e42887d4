/*
 * Turns a bound skill model into an icon and a line of text. UpdateViewAsync picks one setter by
 * the model's kind. The four icon setters each hand a member name and a loader to DrawAsync, which
 * writes the text before the load and the icon after it, while a power value goes straight to the
 * text. Draws can overlap during a load, so DrawAsync numbers them with drawGeneration_ and
 * compares the number again afterwards.
 */
#include "game/ui/card/skill/UISkillValue.h"

#include <algorithm>

#include "game/app/asset/AssetUtil.h"
#include "game/protocol/EnumText.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/text/Format.h"
#include "platform/text/TextCase.h"

namespace nerolu {

// Only a blank starts a new word, an underscore does not: "AUTO REPAIR" gives "Auto Repair", but
// "AUTO_REPAIR" gives "Auto_repair".
std::string TitleCaseWords(std::string_view text) {
  std::string result = plat::ToLowerInvariant(text);
  bool wordStart = true;
  for (char& c : result) {
    if (c == ' ') {
      wordStart = true;
      continue;
    }
    if (wordStart && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Cleared by a non-letter too, so a word that begins with a digit keeps its letters small:
    // "2ND" becomes "2nd".
    wordStart = false;
  }
  return result;
}

// Both links are rebuilt through CopyFor with the source view as reference. drawGeneration_ is not
// copied, so the new view counts its draws from 0.
UISkillValue::UISkillValue(const UISkillValue& other)
    : Cloneable(other),
      imgSkillValueIcon(kiv::ComponentLink<plat::Image>::CopyFor(other.imgSkillValueIcon, other)),
      txtSkillValue(kiv::ComponentLink<UIText>::CopyFor(other.txtSkillValue, other)) {}

// The underscores must become blanks before TitleCaseWords runs, since it finds word starts by
// blanks.
std::string UISkillValue::GetTopUpperTypeName(std::string_view typeName) {
  std::string spaced(typeName);
  std::replace(spaced.begin(), spaced.end(), '_', ' ');
  return TitleCaseWords(spaced);
}

plat::Task<> UISkillValue::InitializeAsync(std::shared_ptr<UISkillValueViewModel> viewModel, plat::CancellationToken token) {
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UISkillValue::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  // The shared pointer keeps the model alive across the awaits below. It is null without a model
  // or with one of another type, and the last drawing then stays.
  const auto viewModel = CurrentViewModel();
  if (!viewModel) co_return;
  using Kind = UISkillValueViewModel::SkillValueType;
  switch (viewModel->Type) {
    case Kind::Effect: {
      plat::Task<> draw = SetTackleSkillEffectAsync(viewModel->TackleSkillEffectType, token);
      co_await draw;
      break;
    }
    case Kind::Range: {
      plat::Task<> draw = SetTackleSkillRangeAsync(viewModel->TackleSkillRangeType, viewModel->LureType, token);
      co_await draw;
      break;
    }
    case Kind::ItemEffect: {
      plat::Task<> draw = SetItemSkillEffectAsync(viewModel->ItemSkillEffectType, token);
      co_await draw;
      break;
    }
    case Kind::ItemRange: {
      plat::Task<> draw = SetItemSkillRangeAsync(viewModel->ItemSkillRangeType, token);
      co_await draw;
      break;
    }
    case Kind::Power: SetSkillPower(viewModel->SkillPowerValue, viewModel->IsShowPlus); break;
  }
}

plat::Task<> UISkillValue::DrawAsync(std::string typeName, IconLoader load) {
  // If a second draw starts while the first is loading, the counter stands at 2; the first then
  // finds 2 != 1 and leaves the icon alone.
  const std::uint64_t generation = ++drawGeneration_;
  if (const auto text = txtSkillValue.Get(*this)) text->SetText(GetTopUpperTypeName(typeName), false);
  const auto weak = WeakSelfOf(*this);
  plat::Task<std::shared_ptr<plat::Sprite>> loading = load();
  auto sprite = co_await loading;
  // The view may be destroyed during the await, so from here on members are reached through the
  // locked pointer and not through `this`.
  const auto self = weak.lock();
  if (!self || !self->IsAlive() || self->drawGeneration_ != generation) co_return;
  // A load that yields no sprite clears the icon, so the previous one does not stay beside the new
  // name.
  if (const auto icon = imgSkillValueIcon.Get(*self)) icon->set_spriteName(sprite ? sprite->name() : std::string());
}

plat::Task<> UISkillValue::SetTackleSkillEffectAsync(ETackleSkillEffectType tackleSkillEffect, plat::CancellationToken token) {
  plat::Task<> draw = DrawAsync(EnumText(tackleSkillEffect), [tackleSkillEffect, token] {
    return AssetUtil::LoadTackleSkillEffectIconAsync(tackleSkillEffect, token);
  });
  co_await draw;
}

plat::Task<> UISkillValue::SetTackleSkillRangeAsync(ETackleSkillRangeType tackleSkillRange, ELureType lureType,
                                                   plat::CancellationToken token) {
  // The lure type only steers which icon is loaded; the text comes from the range alone.
  plat::Task<> draw = DrawAsync(EnumText(tackleSkillRange), [tackleSkillRange, lureType, token] {
    return AssetUtil::LoadTackleSkillRangeIconAsync(tackleSkillRange, lureType, token);
  });
  co_await draw;
}

plat::Task<> UISkillValue::SetItemSkillEffectAsync(EItemSkillEffectType skillEffect, plat::CancellationToken token) {
  plat::Task<> draw = DrawAsync(EnumText(skillEffect), [skillEffect, token] {
    return AssetUtil::LoadItemSkillEffectIconAsync(skillEffect, token);
  });
  co_await draw;
}

plat::Task<> UISkillValue::SetItemSkillRangeAsync(EItemSkillRangeType skillRange, plat::CancellationToken token) {
  plat::Task<> draw = DrawAsync(EnumText(skillRange), [skillRange, token] {
    return AssetUtil::LoadItemSkillRangeIconAsync(skillRange, token);
  });
  co_await draw;
}

void UISkillValue::SetSkillPower(float powerValue, bool isShowPlus) {
  const auto text = txtSkillValue.Get(*this);
  if (!text) return;
  // The value is printed as it is, not multiplied by 100: 12 gives "12.0".
  text->SetText(isShowPlus ? plat::Format("+{0:F1}%", powerValue) : plat::Format("{0:F1}<size=0.82em>%", powerValue), false);
}

}  // namespace nerolu
