/*
 * Draws the craft cards for items, tokens, capsules and avatars and runs their craft button.
 * InitializeAsync binds a model through BindRecipeCard; UpdateViewAsync then locks the button,
 * fills the card's own controls and hands its picture task and the count rows to
 * DrawRowsAndRuleAsync in the base. That waits for both and unlocks the button only if CanCraft
 * finds no row short. A click goes from OnClickCraftBtn through the card's OnClickCraftBtnImpAsync
 * to RunCraftHandler, which calls the handler stored in the model.
 */
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"

#include <utility>
#include <vector>

#include "game/app/asset/AssetUtil.h"
#include "game/ui/card/base/CardSupport.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/WhenAll.h"
#include "platform/image/Sprite.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

// --- shared ----------------------------------------------------------------------------------

UIRecipeDetailInfoBase::UIRecipeDetailInfoBase(const UIRecipeDetailInfoBase& other)
    : CommonListItemDetailInfoBase(other),
      kiv::IAnimatablePageObject(other),
      imgNewIcon(CopyLink(other.imgNewIcon, other)),
      zavoCountDisplayGroup(CopyLink(other.zavoCountDisplayGroup, other)),
      craftButton(CopyLink(other.craftButton, other)) {}

// Null rows, an empty list and null entries make no demand, so they do not stop crafting. Holding
// exactly the needed count is enough: 3 of 3 passes, while 2 of 3 returns false at once, whatever
// the later rows hold.
bool UIRecipeDetailInfoBase::CanCraft(const UIZavoCountDisplayGroupViewModel* rows) {
  if (!rows) return true;
  for (const auto& row : rows->ZavoCountDisplayViewModelList)
    if (row && row->CurrentZavoCount < row->NeededZavoCount) return false;
  return true;
}

void UIRecipeDetailInfoBase::SetCraftable(bool craftable) const {
  if (const auto button = craftButton.Get(*this)) button->set_interactable(craftable);
}

// `rows` is held by value, so the same rows that were drawn are still there for CanCraft after the
// wait, even if the card has been given another model meanwhile.
plat::Task<> UIRecipeDetailInfoBase::DrawRowsAndRuleAsync(plat::Task<> picture, std::shared_ptr<UIZavoCountDisplayGroupViewModel> rows,
                                                          plat::CancellationToken token) {
  const auto self = WeakSelfOf(*this).lock();
  if (!self) co_return;
  {
    // The rows are started while the picture may still be loading, and the rule waits for both. If
    // the wait throws, SetCraftable below is not reached and the button stays disabled, as the
    // card left it.
    std::vector<plat::Task<>> draws;
    draws.push_back(std::move(picture));
    if (const auto group = zavoCountDisplayGroup.Get(*this)) draws.push_back(group->InitializeAsync(rows, token));
    plat::Task<> all = plat::WhenAll(std::move(draws));
    co_await all;
  }
  if (!self->IsAlive()) co_return;
  SetCraftable(CanCraft(rows.get()));
}

// The click returns without waiting, and the work runs among the view's tasks. Binding through a
// weak reference keeps the started call from owning the card by itself; RunCraftHandler takes a
// strong pointer once it runs.
void UIRecipeDetailInfoBase::OnClickCraftBtn() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UIRecipeDetailInfoBase> self, plat::CancellationToken token) -> plat::Task<> {
    plat::Task<> run = self->OnClickCraftBtnImpAsync(std::move(token));
    co_await run;
  }));
}

plat::Task<> UIRecipeDetailInfoBase::OpenAsync(std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UIRecipeDetailInfoBase::BackOpenAsync(std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIRecipeDetailInfoBase::CloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIRecipeDetailInfoBase::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIRecipeDetailInfoBase::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIRecipeDetailInfoBase::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

namespace {

/// Binds `viewModel` to `card` with a forced first update; nothing for a null model.
template <class Card, class Model>
plat::Task<> BindRecipeCard(Card& card, std::shared_ptr<Model> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  plat::Task<> bind = card.SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

/// Runs the model's craft handler with the card, when both are there.
template <class Card>
plat::Task<> RunCraftHandler(Card& card) {
  // This pointer keeps the model, and with it the running handler, in place should the card be
  // bound to another model before the handler ends.
  const auto model = card.CurrentViewModel();
  if (!model || !model->OnCraftButtonClicked) co_return;
  // Held until the handler's task is done, so the card object lasts as long as the handler works
  // with it.
  const auto self = WeakSelfOf(card).lock();
  if (!self) co_return;
  plat::Task<> handler = model->OnCraftButtonClicked(self);
  co_await handler;
}

}  // namespace

// --- item ------------------------------------------------------------------------------------

UIItemCraftDetailInfo::UIItemCraftDetailInfo(const UIItemCraftDetailInfo& other)
    : Cloneable(other),
      urlImage(CopyLink(other.urlImage, other)),
      urlImageRect(CopyLink(other.urlImageRect, other)),
      skillArea(CopyLink(other.skillArea, other)),
      skillEffectIcon(CopyLink(other.skillEffectIcon, other)),
      skillRangeIcon(CopyLink(other.skillRangeIcon, other)),
      itemNameTxt(CopyLink(other.itemNameTxt, other)) {}

plat::Task<> UIItemCraftDetailInfo::InitializeAsync(std::shared_ptr<UIItemCraftDetailInfoViewModel> viewModel, plat::CancellationToken token) {
  return BindRecipeCard(*this, std::move(viewModel), std::move(token));
}

// Each card type has this one-line step because RunCraftHandler is a template that needs the
// concrete card: the handler sits in the model type that the card's own CurrentViewModel returns.
plat::Task<> UIItemCraftDetailInfo::OnClickCraftBtnImpAsync(plat::CancellationToken) { return RunCraftHandler(*this); }

// The two skill icons are loaded one after the other before the name, picture and rows are drawn,
// so a card with a skill fills those later than one without.
plat::Task<> UIItemCraftDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  const auto self = WeakSelfOf(*this).lock();
  if (!model || !self) co_return;
  // Locked before the first wait, so that the button does not offer the previous model's answer
  // while this one loads.
  SetCraftable(false);
  SetEnableSelect(model->IsEnableSelect);
  SetEnableBackClick(model->IsEnableBackClick);
  ShowLinked(imgNewIcon, *this, model->IsDisplayNewIcon);
  const auto rect = urlImageRect.Get(*this);
  // Both branches set the skill area and the image size, because a card bound anew may have shown
  // the other kind before.
  if (!model->HasSkill) {
    ShowLinked(skillArea, *this, false);
    if (rect) rect->sizeDelta = {_noSkillImageSize, _noSkillImageSize};
  } else {
    ShowLinked(skillArea, *this, true);
    if (rect) rect->sizeDelta = {_hasSkillImageSize, _hasSkillImageSize};
    // A skill without effect data takes the BONUS icon, and further down one without range data
    // takes SELF, so an icon is asked for either way.
    const auto effect = model->SkillEffectData ? model->SkillEffectData->ItemSkillEffectType : EItemSkillEffectType::BONUS;
    plat::Task<std::shared_ptr<plat::Sprite>> effectLoad = AssetUtil::LoadItemSkillEffectIconAsync(effect, token);
    const auto effectSprite = co_await effectLoad;
    if (!self->IsAlive()) co_return;
    // Only the sprite's name goes to the icon. A load that gives no sprite sets an empty name
    // instead of keeping the earlier icon's.
    if (const auto icon = skillEffectIcon.Get(*this)) icon->set_spriteName(effectSprite ? effectSprite->name() : std::string());
    const auto range = model->SkillRangeData ? model->SkillRangeData->ItemSkillRangeType : EItemSkillRangeType::SELF;
    plat::Task<std::shared_ptr<plat::Sprite>> rangeLoad = AssetUtil::LoadItemSkillRangeIconAsync(range, token);
    const auto rangeSprite = co_await rangeLoad;
    if (!self->IsAlive()) co_return;
    if (const auto icon = skillRangeIcon.Get(*this)) icon->set_spriteName(rangeSprite ? rangeSprite->name() : std::string());
  }
  if (const auto name = itemNameTxt.Get(*this)) name->SetText(model->ItemName, false);
  const auto image = urlImage.Get(*this);
  // The image load starts as the argument is evaluated, before the rows are started, so neither
  // waits for the other. A card without an image link passes a completed task, as the helper adds
  // the picture to its list unchecked.
  plat::Task<> draw = DrawRowsAndRuleAsync(image ? image->InitializeAsync(model->UrlImageViewModel, token) : plat::Task<>::CompletedTask(),
                                           model->ZavoCountDisplayViewModelList, token);
  co_await draw;
}

// --- token -----------------------------------------------------------------------------------

UITokenCraftDetailInfo::UITokenCraftDetailInfo(const UITokenCraftDetailInfo& other)
    : Cloneable(other), nameText(CopyLink(other.nameText, other)), tokenImg(CopyLink(other.tokenImg, other)) {}

plat::Task<> UITokenCraftDetailInfo::InitializeAsync(std::shared_ptr<UITokenCraftDetailInfoViewModel> viewModel, plat::CancellationToken token) {
  return BindRecipeCard(*this, std::move(viewModel), std::move(token));
}

plat::Task<> UITokenCraftDetailInfo::OnClickCraftBtnImpAsync(plat::CancellationToken) { return RunCraftHandler(*this); }

// Needs no hold on the card here: nothing is awaited before DrawRowsAndRuleAsync, which takes its
// own, and no member is used after it.
plat::Task<> UITokenCraftDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model) co_return;
  SetCraftable(false);
  SetEnableSelect(model->IsEnableSelect);
  SetEnableBackClick(model->IsEnableBackClick);
  if (const auto name = nameText.Get(*this)) name->SetText(model->Name, false);
  ShowLinked(imgNewIcon, *this, model->IsDisplayNewIcon);
  const auto icon = tokenImg.Get(*this);
  plat::Task<> draw = DrawRowsAndRuleAsync(icon ? icon->InitializeAsync(model->TokenImage, token) : plat::Task<>::CompletedTask(),
                                           model->ZavoCountDisplayViewModelList, token);
  co_await draw;
}

// --- capsule and avatar ------------------------------------------------------------------------

UICapsuleCraftDetailInfo::UICapsuleCraftDetailInfo(const UICapsuleCraftDetailInfo& other)
    : Cloneable(other), urlImage(CopyLink(other.urlImage, other)), nameTxt(CopyLink(other.nameTxt, other)) {}

plat::Task<> UICapsuleCraftDetailInfo::InitializeAsync(std::shared_ptr<UICapsuleCraftDetailInfoViewModel> viewModel,
                                                       plat::CancellationToken token) {
  return BindRecipeCard(*this, std::move(viewModel), std::move(token));
}

plat::Task<> UICapsuleCraftDetailInfo::OnClickCraftBtnImpAsync(plat::CancellationToken) { return RunCraftHandler(*this); }

// The name is set before the picture and rows are awaited, so it can be read while they load.
plat::Task<> UICapsuleCraftDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model) co_return;
  SetCraftable(false);
  SetEnableSelect(model->IsEnableSelect);
  SetEnableBackClick(model->IsEnableBackClick);
  ShowLinked(imgNewIcon, *this, model->IsDisplayNewIcon);
  if (const auto name = nameTxt.Get(*this)) name->SetText(model->CapsuleName, false);
  const auto image = urlImage.Get(*this);
  plat::Task<> draw = DrawRowsAndRuleAsync(image ? image->InitializeAsync(model->UrlImageViewModel, token) : plat::Task<>::CompletedTask(),
                                           model->ZavoCountDisplayViewModelList, token);
  co_await draw;
}

UIAvatarCraftDetailInfo::UIAvatarCraftDetailInfo(const UIAvatarCraftDetailInfo& other)
    : Cloneable(other), urlImage(CopyLink(other.urlImage, other)), nameTxt(CopyLink(other.nameTxt, other)) {}

plat::Task<> UIAvatarCraftDetailInfo::InitializeAsync(std::shared_ptr<UIAvatarCraftDetailInfoViewModel> viewModel,
                                                      plat::CancellationToken token) {
  return BindRecipeCard(*this, std::move(viewModel), std::move(token));
}

plat::Task<> UIAvatarCraftDetailInfo::OnClickCraftBtnImpAsync(plat::CancellationToken) { return RunCraftHandler(*this); }

// The button stays disabled through the loading and after it if a single row is short: with 5 held
// of 5 needed in one row and 1 of 2 in another, the card is drawn in full but cannot be crafted.
plat::Task<> UIAvatarCraftDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model) co_return;
  SetCraftable(false);
  SetEnableSelect(model->IsEnableSelect);
  SetEnableBackClick(model->IsEnableBackClick);
  ShowLinked(imgNewIcon, *this, model->IsDisplayNewIcon);
  if (const auto name = nameTxt.Get(*this)) name->SetText(model->AvatarName, false);
  const auto image = urlImage.Get(*this);
  plat::Task<> draw = DrawRowsAndRuleAsync(image ? image->InitializeAsync(model->UrlImageViewModel, token) : plat::Task<>::CompletedTask(),
                                           model->ZavoCountDisplayViewModelList, token);
  co_await draw;
}

}  // namespace nerolu
