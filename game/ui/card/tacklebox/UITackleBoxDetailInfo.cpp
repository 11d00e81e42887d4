/*
 * Fills and draws the tackle box card and its small view. SetTackleBox turns one decoded record
 * into a model whose children share one block. SetDisplayMode then chooses the mode, and
 * InitializeAsync draws in a fixed order: sell label, pictures, id or buy button, and last the
 * binding of the model. The mode must be set before InitializeAsync, because a draw reads it once
 * at its start and picks the normal or the trade controls by it. The small view has no modes; its
 * drawing code sits in UpdateViewAsync, which loads a thumbnail first.
 */
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"

#include <utility>

#include "game/app/asset/AssetUtil.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/ui/card/base/CardSupport.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/image/Sprite.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

namespace {

/// The child view models one SetTackleBox makes, in one heap block: each child pointer
/// shares the block's count, so the children cost one allocation in place of three.
struct TackleBoxChildModels {
  // Only the rarity and the image take arguments; sellLabel is default-built here and SetTackleBox
  // fills it in place afterwards.
  TackleBoxChildModels(ETackleBoxRarity rarityValue, const std::string& imageUrl)
      : rarity(rarityValue, EUIRaritySymbolDisplayType::Default), image(imageUrl, card::PageLifeTime()) {}
  UIRaritySymbolViewModel rarity;
  UIUrlImageViewModel image;
  UISellLabelViewModel sellLabel;
};

}  // namespace

// Replaces the three child models with fresh ones on every call, so nothing of an earlier record's
// price or picture carries over. The buy button model, the buy handler and the new mark are not
// touched here and keep what they held.
UITackleBoxDetailInfoViewModel& UITackleBoxDetailInfoViewModel::SetTackleBox(const TackleBox& tackleBox) {
  IsEnableSelect = true;
  TackleBoxId.Value = tackleBox.id;
  ETackleBoxRarity rarity = tackleBox.rarityValue();
  // Unknown and NUM are both turned into COMMON before the symbol model is built, so it is never
  // made with either of them.
  if (rarity == ETackleBoxRarity::Unknown || rarity == ETackleBoxRarity::NUM) rarity = ETackleBoxRarity::COMMON;
  auto children = std::make_shared<TackleBoxChildModels>(rarity, card::TextOrEmpty(tackleBox.imageUrl));
  // The aliasing constructor makes a pointer to the member that counts as an owner of the whole
  // block. The block therefore lives until the last of the three child pointers is gone, even if
  // the other two have been replaced.
  RaritySymbolViewModel = std::shared_ptr<UIRaritySymbolViewModel>(children, &children->rarity);
  AssetId = kTackleBoxAssetId;
  UrlImageViewModel = std::shared_ptr<UIUrlImageViewModel>(children, &children->image);
  AcquiredAt = card::UniversalDate(tackleBox.createdAt);
  // A record without a status counts as not for sale. The comparison is exact, so "for_sale" would
  // leave the label hidden as well.
  IsDisplaySellLabel = tackleBox.status && *tackleBox.status == "FOR_SALE";
  // This reference is taken before `children` is moved from below; it stays valid because the
  // block itself does not move.
  UISellLabelViewModel& sellLabel = children->sellLabel;
  sellLabel.TokenType = ETokenType::NT;
  // Without a list price the label keeps the value its new model was built with.
  if (tackleBox.listPrice) sellLabel.PriceValue = *tackleBox.listPrice;
  sellLabel.SoldDay = card::UniversalDate(tackleBox.listedAt);
  SellLabelViewModel = std::shared_ptr<UISellLabelViewModel>(std::move(children), &sellLabel);  // the last owner
  return *this;
}

// Every link is passed through CopyLink together with the source card. The mode is copied as a
// plain value; SetDisplayMode is not run for the copy. A link added to the class has to be added
// to this list too.
UITackleBoxDetailInfo::UITackleBoxDetailInfo(const UITackleBoxDetailInfo& other)
    : Cloneable(other),
      kiv::IAnimatablePageObject(other),
      bg(CopyLink(other.bg, other)),
      tradeBg(CopyLink(other.tradeBg, other)),
      raritySymbol(CopyLink(other.raritySymbol, other)),
      urlImage(CopyLink(other.urlImage, other)),
      assetIdArea(CopyLink(other.assetIdArea, other)),
      assetId(CopyLink(other.assetId, other)),
      imgNewIcon(CopyLink(other.imgNewIcon, other)),
      sellLabel(CopyLink(other.sellLabel, other)),
      lineArea(CopyLink(other.lineArea, other)),
      buyArea(CopyLink(other.buyArea, other)),
      buyButton(CopyLink(other.buyButton, other)),
      tradeRaritySymbol(CopyLink(other.tradeRaritySymbol, other)),
      tradeId(CopyLink(other.tradeId, other)),
      tradeUrlImage(CopyLink(other.tradeUrlImage, other)),
      tradeSellLabel(CopyLink(other.tradeSellLabel, other)),
      _currentDisplayMode(other._currentDisplayMode) {}

// Stores the mode for the next draw and switches visibility at once, but redraws nothing. Each
// case sets only the objects it names: the trade case swaps the two backgrounds, while the other
// two set the three areas and leave the backgrounds as they are.
void UITackleBoxDetailInfo::SetDisplayMode(DisplayMode mode) {
  _currentDisplayMode = mode;
  switch (mode) {
    case DisplayMode::AssetIdMode:
      ShowLinked(assetIdArea, *this, false);
      ShowLinked(lineArea, *this, false);
      ShowLinked(buyArea, *this, false);
      break;
    case DisplayMode::BuyMode:
      ShowLinked(assetIdArea, *this, false);
      ShowLinked(lineArea, *this, true);
      ShowLinked(buyArea, *this, true);
      break;
    case DisplayMode::TradeMode:
      ShowLinked(bg, *this, false);
      ShowLinked(tradeBg, *this, true);
      break;
  }
}

// A draw whose sell label, picture, rarity and buy button all end at once (cached pictures)
// runs through without a coroutine frame; otherwise the rest waits for the part still
// running, in the same order.
plat::Task<> UITackleBoxDetailInfo::InitializeAsync(std::shared_ptr<UITackleBoxDetailInfoViewModel> viewModel,
                                                    plat::CancellationToken token) {
  using Model = std::shared_ptr<UITackleBoxDetailInfoViewModel>;
  // The stages of a draw; each answers the part it started that may still run (invalid
  // when there is none).
  static constexpr auto DrawSellLabel = [](UITackleBoxDetailInfo& card, DisplayMode mode, const Model& model,
                                           const plat::CancellationToken& token) -> plat::Task<> {
    // Visibility is set on every draw, so a card rebound from a listed box to an unlisted one
    // hides its label. A hidden label is not initialized and has nothing to wait for.
    const auto& targetSellLabel = mode == DisplayMode::TradeMode ? card.tradeSellLabel : card.sellLabel;
    ShowLinked(targetSellLabel, card, model->IsDisplaySellLabel);
    if (model->IsDisplaySellLabel) {
      if (UISellLabel* const label = targetSellLabel.Peek(card)) return label->InitializeAsync(model->SellLabelViewModel, token);
    }
    return {};
  };
  static constexpr auto DrawPictures = [](UITackleBoxDetailInfo& card, DisplayMode mode, const Model& model,
                                          const plat::CancellationToken& token) -> plat::Task<> {
    card.SetEnableSelect(model->IsEnableSelect);
    card.SetEnableBackClick(model->IsEnableBackClick);
    const bool trade = mode == DisplayMode::TradeMode;
    // Picture and symbol are both started before anything is awaited, so the symbol does not wait
    // for the picture to load.
    card::PendingParts parts;
    if (UIUrlImage* const image = (trade ? card.tradeUrlImage : card.urlImage).Peek(card))
      parts.Add(image->InitializeAsync(model->UrlImageViewModel, token));
    if (UIRaritySymbol* const symbol = (trade ? card.tradeRaritySymbol : card.raritySymbol).Peek(card))
      parts.Add(symbol->InitializeAsync(model->RaritySymbolViewModel, token));
    return parts.Take();
  };
  static constexpr auto DrawIds = [](UITackleBoxDetailInfo& card, DisplayMode mode, const Model& model,
                                     const plat::CancellationToken& token) -> plat::Task<> {
    // An id of "42" gives "#42"; a missing id leaves just "#".
    std::string hashId = "#";
    if (model->TackleBoxId.Value) hashId += *model->TackleBoxId.Value;
    switch (mode) {
      case DisplayMode::AssetIdMode:
        // This must run before the next line, which moves the string away.
        if (UIAssetId* const id = card.assetId.Peek(card)) id->SetAssetId(hashId);
        if (UIText* const id = card.tradeId.Peek(card)) id->SetText(std::move(hashId), false);
        break;
      case DisplayMode::BuyMode:
        // The only case that can leave something running; the id cases just set text and fall
        // through to the invalid task.
        if (UIBuyButton* const button = card.buyButton.Peek(card)) return button->InitializeAsync(model->BuyButtonViewModel, token);
        break;
      case DisplayMode::TradeMode:
        if (UIText* const id = card.tradeId.Peek(card)) id->SetText(std::move(hashId), false);
        break;
    }
    return {};
  };
  // The rest of a draw from `stage` on, once `pending` (the part of the stage before) ends.
  constexpr auto FinishAsync = [](std::shared_ptr<UITackleBoxDetailInfo> self, Model model, DisplayMode mode, int stage,
                                  plat::Task<> pending, plat::CancellationToken token) -> plat::Task<> {
    // A failure of the awaited part is rethrown here, so the later stages and the binding are
    // skipped.
    co_await pending;
    if (!self) co_return;
    // `stage` is the first stage still to run: 1 runs pictures, ids and binding, 2 runs ids and
    // binding, and 3 only binds.
    if (stage <= 1) {
      plat::Task<> pictures = DrawPictures(*self, mode, model, token);
      if (pictures.IsValid()) co_await pictures;
    }
    if (stage <= 2) {
      // The card may have been torn down while the pictures loaded, so this is checked again after
      // the wait.
      if (!self->IsAlive()) co_return;
      plat::Task<> ids = DrawIds(*self, mode, model, token);
      if (ids.IsValid()) co_await ids;
    }
    // Binding comes last, which lets the model and the token be moved: no stage needs them any
    // more.
    plat::Task<> bind = self->SetViewModelAsync(std::move(model), std::move(token), true);
    co_await bind;
  };
  // A null model leaves the card as it is, with its present model and drawing.
  if (!viewModel) return plat::Task<>::CompletedTask();
  // The card is held only when a part of the draw is still running.
  const auto Self = [this] { return std::static_pointer_cast<UITackleBoxDetailInfo>(SharedSelf()); };
  // The stages run here outside a coroutine, so a throw would reach the caller directly. The catch
  // turns it into a failed task, and errors show up on awaiting as they do on the waiting path.
  try {
    // Without a shared owner the card could not be held by FinishAsync, so nothing is drawn at
    // all.
    if (!HasSharedSelf()) return plat::Task<>::CompletedTask();
    // Whether a stage's part ended (a failure passes on); false while it still runs.
    const auto Ended = [](plat::Task<>& part) {
      if (!part.IsValid()) return true;
      if (!part.IsCompleted()) return false;
      // The part has completed, so Result does not wait; it only rethrows a stored failure into
      // the catch below.
      part.Result();
      return true;
    };
    // Read once and handed to every stage, so a SetDisplayMode call during a wait cannot mix two
    // modes in one draw.
    const DisplayMode mode = _currentDisplayMode;
    int next = 1;  // the stage that follows the part in `pending`
    plat::Task<> pending = DrawSellLabel(*this, mode, viewModel, token);
    if (Ended(pending)) {
      // `next` is raised before the stage starts. If the label ends at once but a picture is still
      // loading, `next` is 2 and `pending` holds the pictures; FinishAsync then awaits them and
      // goes on with the ids without starting the pictures twice.
      next = 2;
      pending = DrawPictures(*this, mode, viewModel, token);
      if (Ended(pending)) {
        if (!IsAlive()) return plat::Task<>::CompletedTask();
        next = 3;
        pending = DrawIds(*this, mode, viewModel, token);
        if (Ended(pending)) return SetViewModelAsync(std::move(viewModel), std::move(token), true);
      }
    }
    return FinishAsync(Self(), std::move(viewModel), mode, next, std::move(pending), std::move(token));
  } catch (...) {
    return plat::Task<>::FromException(std::current_exception());
  }
}

// Refreshes only the new mark, whatever the update flag; the rest of the card is drawn by
// InitializeAsync.
plat::Task<> UITackleBoxDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  if (const auto model = CurrentViewModel()) ShowLinked(imgNewIcon, *this, model->IsDisplayNewIcon);
  return plat::Task<>::CompletedTask();
}

// Returns without waiting for the handler. The task is bound to a weak reference, so queuing it
// does not by itself keep the card alive.
void UITackleBoxDetailInfo::OnClickBuyButton() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UITackleBoxDetailInfo> self, plat::CancellationToken) -> plat::Task<> {
    plat::Task<> run = self->OnClickBuyButtonImplAsync();
    co_await run;
  }));
}

plat::Task<> UITackleBoxDetailInfo::OnClickBuyButtonImplAsync() {
  // The local pointer keeps the model, and with it the stored handler, alive until the handler
  // ends, even if the card is bound to another model meanwhile. With no model or no handler a
  // click does nothing.
  const auto model = CurrentViewModel();
  if (!model || !model->OnBuyButtonClicked) co_return;
  const auto self = WeakSelfOf(*this).lock();
  plat::Task<> handler = model->OnBuyButtonClicked(self);
  co_await handler;
}

// The card has no transitions of its own: this and the five methods below hand back a completed
// task, ignore their arguments and do not run a callback.
plat::Task<> UITackleBoxDetailInfo::OpenAsync(std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UITackleBoxDetailInfo::BackOpenAsync(std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITackleBoxDetailInfo::CloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITackleBoxDetailInfo::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITackleBoxDetailInfo::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITackleBoxDetailInfo::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

// --- the small view --------------------------------------------------------------------------

UITackleBoxDetailInfoPattern2::UITackleBoxDetailInfoPattern2(const UITackleBoxDetailInfoPattern2& other)
    : Cloneable(other),
      txtRarity(CopyLink(other.txtRarity, other)),
      imgTackleBox(CopyLink(other.imgTackleBox, other)),
      assetId(CopyLink(other.assetId, other)) {}

// A null model leaves the view unchanged; otherwise this only binds the model and waits for that
// to end.
plat::Task<> UITackleBoxDetailInfoPattern2::InitializeAsync(std::shared_ptr<UITackleBoxDetailInfoPattern2ViewModel> viewModel,
                                                            plat::CancellationToken token) {
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UITackleBoxDetailInfoPattern2::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model) co_return;
  // The view is held weakly during the load, so a slow thumbnail does not keep a closed view
  // alive. After the wait `this` may be gone, so only the relocked `self` is used.
  const auto weak = WeakSelfOf(*this);
  plat::Task<std::shared_ptr<plat::Sprite>> loading = AssetUtil::LoadTackleBoxThumbnailAsync(model->TackleBoxId, std::move(token));
  const auto sprite = co_await loading;
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  // A load that gives no sprite clears the sprite name, so the picture of an earlier box does not
  // stay; rarity and id are still written. All three come from the model read before the load.
  if (const auto image = self->imgTackleBox.Get(*self)) image->set_spriteName(sprite ? sprite->name() : std::string());
  if (const auto text = self->txtRarity.Get(*self)) text->SetText(std::string(EnumText(model->TackleBoxRarity)), false);
  if (const auto id = self->assetId.Get(*self)) id->SetAssetId(model->AssetId);
}

}  // namespace nerolu
