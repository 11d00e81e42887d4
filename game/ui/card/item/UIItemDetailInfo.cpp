/*
 * Turns an item record into a view model and draws that model on the card's linked parts. A draw
 * has three steps: the child parts side by side, then the texts and the zone icon, and last the
 * swap and selection marks. Each draw takes a new number from updateViewAsyncToken and goes on
 * after a wait while that number is still current. When nothing has to wait, the steps run
 * straight through; otherwise a coroutine holds the card and finishes the remaining ones.
 */
#include "game/ui/card/item/UIItemDetailInfo.h"

#include <utility>

#include "game/protocol/EnumText.h"
#include "game/protocol/ItemRecords.h"
#include "game/ui/card/base/CardSupport.h"
#include "game/ui/controls/ControlSupport.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

namespace {

/// The child view models one SetItem makes, in one heap block: each child pointer shares
/// the block's count, so the children cost one allocation in place of four.
struct ItemChildModels {
  // The picture is tied to the page shown while SetItem runs, so a model filled before a page
  // change keeps the earlier page's lifetime.
  ItemChildModels(EItemSkillEffectType effectType, EItemSkillRangeType rangeType, float power, const std::string& imageUrl)
      : effect(effectType), range(rangeType), skillPower(power, false), image(imageUrl, card::PageLifeTime()) {}
  // The block lives as long as one of its children is held: a copied model that shares just the
  // picture keeps the three skill values in memory too.
  UISkillValueViewModel effect, range, skillPower;
  UIUrlImageViewModel image;
};

}  // namespace

// Also works for an item without a master or skill: it gets BONUS, SELF, power 0 and an empty name
// and picture address. Fields not set here, such as IsDisplayNewIcon and IsDisplaySelected, keep
// their values when a model is filled again.
UIItemDetailInfoViewModel& UIItemDetailInfoViewModel::SetItem(const Item& item) {
  const ItemMaster* master = item.itemMaster.get();
  const ItemSkill* skill = master ? master->skill.get() : nullptr;
  EItemSkillEffectType effect = skill ? skill->effectTypeValue() : EItemSkillEffectType::Unknown;
  // Unknown stands both for a missing skill and for a skill whose own type is Unknown; either way
  // the card has a type name to show.
  if (effect == EItemSkillEffectType::Unknown) effect = EItemSkillEffectType::BONUS;
  EItemSkillRangeType range = skill ? skill->rangeTypeValue() : EItemSkillRangeType::Unknown;
  if (range == EItemSkillRangeType::Unknown) range = EItemSkillRangeType::SELF;
  // A named constant lets both branches of the conditionals below be references, so no optional
  // text is copied on the way to TextOrEmpty.
  static const std::optional<std::string> none;
  auto children = std::make_shared<ItemChildModels>(effect, range, skill ? card::DecimalText(skill->value) : 0.0f,
                                                    card::TextOrEmpty(master ? master->imageUrl : none));
  // The aliasing constructor of shared_ptr: it points at one member but counts references to the
  // whole block.
  SkillEffectData = std::shared_ptr<UISkillValueViewModel>(children, &children->effect);
  SkillRangeData = std::shared_ptr<UISkillValueViewModel>(children, &children->range);
  SkillPowerData = std::shared_ptr<UISkillValueViewModel>(children, &children->skillPower);
  // Taken before the move below, because the order of arguments is not fixed and children might
  // already be empty when read there.
  UIUrlImageViewModel* image = &children->image;
  UrlImageViewModel = std::shared_ptr<UIUrlImageViewModel>(std::move(children), image);  // the last owner
  ItemName = card::TextOrEmpty(master ? master->name : none);
  ItemId.Value = item.id;
  // Zero means no deck zone: the zone image and the swap mark stay hidden until a caller sets
  // another number.
  ZoneNum = 0;
  // A list on the item overrides the master's flag, even when the list is empty: with no entries
  // the result is false although the master says true. One available SET_ON_DECK entry is enough,
  // whatever the other entries say.
  if (item.methodAvailabilities) {
    IsAvailableForDeck = false;
    for (const auto& entry : *item.methodAvailabilities)
      if (entry && entry->itemMethodValue() == EItemMethod::SET_ON_DECK && entry->available) IsAvailableForDeck = true;
  } else {
    IsAvailableForDeck = master && master->availableForDeck;
  }
  return *this;
}

// Replacing a child pointer afterwards affects one model, but changing a value inside a shared
// child shows in both. State held by ViewModelBase is not copied, and a new field needs its own
// line here.
void UIItemDetailInfoViewModel::DeepCopy(const std::shared_ptr<UIItemDetailInfoViewModel>& source) {
  if (!source || source.get() == this) return;
  const UIItemDetailInfoViewModel& s = *source;
  IsEnableSelect = s.IsEnableSelect;
  IsEnableBackClick = s.IsEnableBackClick;
  SkillEffectRaritySymbolViewModel = s.SkillEffectRaritySymbolViewModel;
  SkillRangeRaritySymbolViewModel = s.SkillRangeRaritySymbolViewModel;
  SkillEffectData = s.SkillEffectData;
  SkillRangeData = s.SkillRangeData;
  SkillPowerData = s.SkillPowerData;
  IsDisplayNewIcon = s.IsDisplayNewIcon;
  UrlImageViewModel = s.UrlImageViewModel;
  ItemName = s.ItemName;
  ZoneNum = s.ZoneNum;
  IsDisplaySelected = s.IsDisplaySelected;
  IsOriginalOnCurrentEditDeckCell = s.IsOriginalOnCurrentEditDeckCell;
  ShowZoneSwapIcon = s.ShowZoneSwapIcon;
  IsAvailableForDeck = s.IsAvailableForDeck;
  ItemId = s.ItemId;
}

// The draw number and the zone icon loader are left out on purpose of this list: a copy starts at
// 0 with its own generation counter, so its loads cannot outdate those of the source card.
UIItemDetailInfo::UIItemDetailInfo(const UIItemDetailInfo& other)
    : Cloneable(other),
      kiv::IAnimatablePageObject(other),
      skillEffectRaritySymbol(CopyLink(other.skillEffectRaritySymbol, other)),
      skillRangeRaritySymbol(CopyLink(other.skillRangeRaritySymbol, other)),
      skillEffectValue(CopyLink(other.skillEffectValue, other)),
      skillRangeValue(CopyLink(other.skillRangeValue, other)),
      skillRangeLayoutGroup(CopyLink(other.skillRangeLayoutGroup, other)),
      skillPowerValue(CopyLink(other.skillPowerValue, other)),
      imgNewIcon(CopyLink(other.imgNewIcon, other)),
      urlImage(CopyLink(other.urlImage, other)),
      itemNameTxt(CopyLink(other.itemNameTxt, other)),
      zoneNumImage(CopyLink(other.zoneNumImage, other)),
      zoneSwapImage(CopyLink(other.zoneSwapImage, other)) {}

std::string UIItemDetailInfo::GetDisplayNameFromEnum(std::string_view name) {
  std::string text(name);
  // Later underscores stay: SAME_LURE_TYPE becomes SAME and LURE_TYPE.
  if (const auto underscore = text.find('_'); underscore != std::string::npos) text[underscore] = '\n';
  return text;
}

std::string UIItemDetailInfo::TwoLineTypeName(std::string_view name) {
  const std::string lines = GetDisplayNameFromEnum(name);
  const auto lineBreak = lines.find('\n');
  // A name without an underscore, such as BONUS, stays on one line. For SAME_LURE_TYPE the break
  // is at index 4, so the halves are characters 0 to 3 and everything from 5 on, each converted
  // separately.
  if (lineBreak == std::string::npos) return UISkillValue::GetTopUpperTypeName(lines);
  return UISkillValue::GetTopUpperTypeName(std::string_view(lines).substr(0, lineBreak)) + "\n" +
         UISkillValue::GetTopUpperTypeName(std::string_view(lines).substr(lineBreak + 1));
}

plat::Task<> UIItemDetailInfo::InitializeAsync(std::shared_ptr<UIItemDetailInfoViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) {
    RemoveViewModel();
    return plat::Task<>::CompletedTask();
  }
  return SetViewModelAsync(std::move(viewModel), std::move(token), true);
}

// A draw whose picture, symbol and value draws and zone icon all end at once (cached
// pictures) runs through without a coroutine frame; otherwise the rest waits for them.
plat::Task<> UIItemDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  using Model = std::shared_ptr<UIItemDetailInfoViewModel>;
  // The texts once the draws have ended; answers the zone icon's load (invalid without one).
  static constexpr auto DrawTexts = [](UIItemDetailInfo& card, const Model& model,
                                       const plat::CancellationToken& token) -> plat::Task<> {
    if (!card.imgNewIcon.IsEmpty()) ShowLinked(card.imgNewIcon, card, model->IsDisplayNewIcon);
    if (UIText* const name = card.itemNameTxt.Peek(card)) name->SetText(model->ItemName, false);
    // These names go to the same text components that belong to the value children, so they are
    // set after the children's draws have ended.
    if (model->SkillRangeData) {
      if (UISkillValue* const value = card.skillRangeValue.Peek(card); value && value->TxtSkillValue())
        value->TxtSkillValue()->SetText(TwoLineTypeName(EnumText(model->SkillRangeData->ItemSkillRangeType)), false);
      if (UISkillValue* const value = card.skillEffectValue.Peek(card); value && value->TxtSkillValue() && model->SkillEffectData)
        value->TxtSkillValue()->SetText(TwoLineTypeName(EnumText(model->SkillEffectData->ItemSkillEffectType)), false);
    }
    if (const auto zone = card.zoneNumImage.Get(card)) {
      // The image is switched on before its icon has arrived; LoadAsync sets the sprite later.
      // With zone 0 it is hidden and no load starts.
      ShowLinked(card.zoneNumImage, card, model->ZoneNum != 0);
      if (model->ZoneNum != 0) return card.zoneIcon_.LoadAsync(zone, model->ZoneNum, token);
    }
    return {};
  };
  // Runs last because SetSelectDisplay fits the frames to the background, whose layout may depend
  // on the texts set before. It is static, like DrawTexts, so that FinishAsync can use it without
  // a capture.
  static constexpr auto DrawMarks = [](UIItemDetailInfo& card, const UIItemDetailInfoViewModel& model) {
    if (!card.zoneSwapImage.IsEmpty()) ShowLinked(card.zoneSwapImage, card, model.IsShowSwapIcon());
    card.SetSelectDisplay(model.IsDisplaySelected);
    // The info strip follows the selected flag even when tapping is off, unlike the mark itself.
    ShowLinked(card.setInfoArea, card, model.IsDisplaySelected);
  };
  // What is left when a draw or the zone icon is still running (`draws` invalid once they ended).
  constexpr auto FinishAsync = [](std::shared_ptr<UIItemDetailInfo> self, Model model, plat::Task<> draws, plat::Task<> zone,
                                  std::int32_t drawToken, plat::CancellationToken token) -> plat::Task<> {
    // Everything used here arrives by value and lives in the coroutine's frame; a capture of the
    // lambda would be gone once UpdateViewAsync has returned. If a draw failed, the await throws
    // and neither texts nor marks are set.
    if (draws.IsValid()) {
      co_await draws;
      // If draw 4 waits here while draw 5 starts, the counter reads 5 and draw 4 ends without
      // touching the card.
      if (!self || !self->IsAlive() || self->updateViewAsyncToken != drawToken) co_return;
      zone = DrawTexts(*self, model, token);
    }
    if (zone.IsValid()) co_await zone;
    // Checked again because the zone icon's load is a second wait during which the card may die or
    // be redrawn.
    if (!self || !self->IsAlive() || self->updateViewAsyncToken != drawToken) co_return;
    DrawMarks(*self, *model);
  };
  // The card is held only when a part of the draw is still running.
  const auto Self = [this] { return std::static_pointer_cast<UIItemDetailInfo>(SharedSelf()); };
  try {
    // Without a shared owner, Self() could not keep the card alive across a wait, so nothing is
    // drawn.
    if (!HasSharedSelf()) return plat::Task<>::CompletedTask();
    const auto model = CurrentViewModel();
    if (!model) return plat::Task<>::CompletedTask();
    // Raised before a part starts, which outdates earlier draws that are still waiting.
    const std::int32_t drawToken = ++updateViewAsyncToken;
    // Has to precede DrawMarks, since SetSelectDisplay reads the flag stored here.
    SetEnableSelect(model->IsEnableSelect);
    SetEnableBackClick(model->IsEnableBackClick);
    // The parts are all started before one is awaited, so a slow picture does not delay the start
    // of the others.
    card::PendingParts parts;
    if (UIUrlImage* const image = urlImage.Peek(*this)) parts.Add(image->InitializeAsync(model->UrlImageViewModel, token));
    if (UIRaritySymbol* const stars = skillEffectRaritySymbol.Peek(*this))
      parts.Add(stars->InitializeAsync(model->SkillEffectRaritySymbolViewModel, token));
    if (UIRaritySymbol* const stars = skillRangeRaritySymbol.Peek(*this))
      parts.Add(stars->InitializeAsync(model->SkillRangeRaritySymbolViewModel, token));
    if (UISkillValue* const value = skillEffectValue.Peek(*this)) parts.Add(value->InitializeAsync(model->SkillEffectData, token));
    if (UISkillValue* const value = skillRangeValue.Peek(*this)) parts.Add(value->InitializeAsync(model->SkillRangeData, token));
    if (UISkillValue* const value = skillPowerValue.Peek(*this)) parts.Add(value->InitializeAsync(model->SkillPowerData, token));
    plat::Task<> all = parts.Take();
    // A failed draw takes this path as well, and the await in FinishAsync passes its exception on.
    if (all.IsValid() && !all.IsCompletedSuccessfully())
      return FinishAsync(Self(), model, std::move(all), {}, drawToken, std::move(token));
    // Needed even without a wait: code run by the parts may have ended the card or started another
    // draw.
    if (!IsAlive() || updateViewAsyncToken != drawToken) return plat::Task<>::CompletedTask();
    plat::Task<> zone = DrawTexts(*this, model, token);
    // The draws are passed as an empty task, so FinishAsync skips DrawTexts and the icon is not
    // loaded twice.
    if (zone.IsValid() && !zone.IsCompletedSuccessfully())
      return FinishAsync(Self(), model, {}, std::move(zone), drawToken, std::move(token));
    if (!IsAlive() || updateViewAsyncToken != drawToken) return plat::Task<>::CompletedTask();
    DrawMarks(*this, *model);
    return plat::Task<>::CompletedTask();
  } catch (...) {
    // This function is not a coroutine, so an exception is turned into a failed task here; callers
    // then meet errors in the task alone.
    return plat::Task<>::FromException(std::current_exception());
  }
}

// The card plays no page animation of its own: this and the five overrides below return a finished
// task and do not call the callback.
plat::Task<> UIItemDetailInfo::OpenAsync(std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UIItemDetailInfo::BackOpenAsync(std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UIItemDetailInfo::CloseAsync(bool, std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UIItemDetailInfo::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIItemDetailInfo::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIItemDetailInfo::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

}  // namespace nerolu
