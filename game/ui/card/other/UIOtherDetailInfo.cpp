/*
 * Draws an item card in one of three display modes and runs its buy action. SetDisplayMode has to
 * come before InitializeAsync, which reads the mode once and picks the matching rarity, picture
 * and sale label. InitializeAsync sets the flags and the name, waits for the sale label, fills the
 * mode's own part, then waits for picture and rarity and after them for the zone icon, checking in
 * between that the view is still alive. The model is bound at the end, so until then
 * CurrentViewModel and the buy action see the previous one.
 */
#include "game/ui/card/other/UIOtherDetailInfo.h"

#include <utility>
#include <vector>

#include "game/ui/card/base/CardSupport.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/WhenAll.h"
#include "platform/text/Format.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

// The display mode is carried over to a clone. zoneIcon_ is not in the list, so a clone starts
// with a fresh one.
UIOtherDetailInfo::UIOtherDetailInfo(const UIOtherDetailInfo& other)
    : Cloneable(other),
      kiv::IAnimatablePageObject(other),
      bg(CopyLink(other.bg, other)),
      tradeBg(CopyLink(other.tradeBg, other)),
      raritySymbol(CopyLink(other.raritySymbol, other)),
      imgNewIcon(CopyLink(other.imgNewIcon, other)),
      urlImage(CopyLink(other.urlImage, other)),
      squidImage(CopyLink(other.squidImage, other)),
      whaleImage(CopyLink(other.whaleImage, other)),
      itemImage(CopyLink(other.itemImage, other)),
      otherNameTxt(CopyLink(other.otherNameTxt, other)),
      zoneNumImage(CopyLink(other.zoneNumImage, other)),
      weightTxt(CopyLink(other.weightTxt, other)),
      weightArea(CopyLink(other.weightArea, other)),
      sellLabel(CopyLink(other.sellLabel, other)),
      lineArea(CopyLink(other.lineArea, other)),
      buyArea(CopyLink(other.buyArea, other)),
      buyButton(CopyLink(other.buyButton, other)),
      tradeRaritySymbol(CopyLink(other.tradeRaritySymbol, other)),
      tradeId(CopyLink(other.tradeId, other)),
      tradeUrlImage(CopyLink(other.tradeUrlImage, other)),
      tradeSellLabel(CopyLink(other.tradeSellLabel, other)),
      _currentDisplayMode(other._currentDisplayMode) {}

std::string UIOtherDetailInfo::WeightText(float weight) { return plat::ToString(weight, kWeightFormat) + "kg"; }

// No content is drawn here: a card that is already on screen needs InitializeAsync again to fill
// the parts of its new mode.
void UIOtherDetailInfo::SetDisplayMode(DisplayMode mode) {
  _currentDisplayMode = mode;
  switch (mode) {
    case DisplayMode::AssetIdMode:
      ShowLinked(lineArea, *this, false);
      ShowLinked(buyArea, *this, false);
      break;
    case DisplayMode::BuyMode:
      ShowLinked(lineArea, *this, true);
      ShowLinked(buyArea, *this, true);
      break;
    case DisplayMode::TradeMode:
      ShowLinked(bg, *this, false);
      ShowLinked(tradeBg, *this, true);
      break;
  }
}

plat::Task<> UIOtherDetailInfo::InitializeAsync(std::shared_ptr<UIOtherDetailInfoViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  const auto self = WeakSelfOf(*this).lock();
  if (!self) co_return;
  // One copy of the mode serves the whole run, so a SetDisplayMode call during a wait can't mix
  // the parts of two modes.
  const DisplayMode mode = _currentDisplayMode;
  const bool trade = mode == DisplayMode::TradeMode;
  // These three are references to the card's own links, not copies; they stay valid across the
  // waits because self holds the card.
  const auto& targetRarity = trade ? tradeRaritySymbol : raritySymbol;
  const auto& targetImage = trade ? tradeUrlImage : urlImage;
  const auto& targetSellLabel = trade ? tradeSellLabel : sellLabel;

  SetEnableSelect(viewModel->IsEnableSelect);
  SetEnableBackClick(viewModel->IsEnableBackClick);
  ShowLinked(imgNewIcon, *this, viewModel->IsDisplayNewIcon);
  if (const auto name = otherNameTxt.Get(*this)) name->SetText(viewModel->OtherItemName, false);

  // Set both ways, so a card drawn again for an item without a sale label loses the earlier one.
  // The label of the other layout is not touched.
  ShowLinked(targetSellLabel, *this, viewModel->IsShowSellLabel);
  if (viewModel->IsShowSellLabel) {
    if (const auto label = targetSellLabel.Get(*this)) {
      plat::Task<> labelTask = label->InitializeAsync(viewModel->SellLabelViewModel, token);
      co_await labelTask;
    }
  }
  if (!self->IsAlive()) co_return;
  // Frames and weight are hidden first, and the switch below shows the ones needed. Without this,
  // a card drawn for a whale and then for a skill item would show both frames.
  for (const auto* frame : {&squidImage, &whaleImage, &itemImage}) ShowLinked(*frame, *this, false);
  ShowLinked(weightArea, *this, false);

  switch (mode) {
    case DisplayMode::AssetIdMode: {
      const kiv::ComponentLink<plat::RawImage>* frame = nullptr;
      bool weighed = false;
      switch (viewModel->Kind) {
        case EItemMasterKind::XT1: frame = &squidImage, weighed = true; break;
        case EItemMasterKind::SKILL_ITEM: frame = &itemImage; break;
        case EItemMasterKind::WHALE: frame = &whaleImage, weighed = true; break;
        // Other kinds get neither frame nor weight, and the loader's image target is then left as
        // it was.
        default: break;
      }
      if (frame) {
        // The frame has to be set before the picture is loaded further down, because in this mode
        // targetImage is this same loader.
        if (const auto loader = urlImage.Get(*this)) loader->SetItemImage(frame->Get(*this));
        ShowLinked(*frame, *this, true);
      }
      if (weighed) {
        ShowLinked(weightArea, *this, true);
        if (const auto weight = weightTxt.Get(*this)) weight->SetText(WeightText(viewModel->Weight), false);
      }
      break;
    }
    case DisplayMode::BuyMode:
      if (const auto button = buyButton.Get(*this)) {
        plat::Task<> buttonTask = button->InitializeAsync(viewModel->BuyButtonViewModel, token);
        co_await buttonTask;
      }
      break;
    case DisplayMode::TradeMode:
      // An id of 42 reads #42; an id without a value leaves a bare #.
      if (const auto id = tradeId.Get(*this)) id->SetText("#" + viewModel->OtherItemId.Value.value_or(std::string()), false);
      break;
  }
  {
    // Picture and rarity are waited for together, and a part without a link adds no task.
    std::vector<plat::Task<>> draws;
    if (const auto image = targetImage.Get(*this)) draws.push_back(image->InitializeAsync(viewModel->UrlImageViewModel, token));
    if (const auto rarity = targetRarity.Get(*this))
      draws.push_back(rarity->InitializeAsync(viewModel->RaritySymbolViewModel, token));
    plat::Task<> all = plat::WhenAll(std::move(draws));
    co_await all;
  }
  if (!self->IsAlive()) co_return;
  if (const auto zone = zoneNumImage.Get(*this)) {
    // For zone 0 the icon is hidden and no load is started, so an earlier zone does not stay on
    // the card.
    ShowLinked(zoneNumImage, *this, viewModel->ZoneNum != 0);
    if (viewModel->ZoneNum != 0) {
      plat::Task<> load = zoneIcon_.LoadAsync(zone, viewModel->ZoneNum, token);
      co_await load;
    }
  }
  // The steps above read the model through the parameter, which is moved away here, so binding has
  // to come last.
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

// Sets the mark without waiting for anything, so it needs no coroutine and no check that the view
// is alive.
plat::Task<> UIOtherDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  if (const auto model = CurrentViewModel()) ShowLinked(imgNewIcon, *this, model->IsDisplayNewIcon);
  return plat::Task<>::CompletedTask();
}

void UIOtherDetailInfo::OnClickBuyButton() {
  // The lambda takes a weak reference, so the binding itself does not keep the card alive; a
  // strong one is taken only when the buy handler is about to run.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UIOtherDetailInfo> self, plat::CancellationToken) -> plat::Task<> {
    plat::Task<> run = self->OnClickBuyButtonImplAsync();
    co_await run;
  }));
}

plat::Task<> UIOtherDetailInfo::OnClickBuyButtonImplAsync() {
  const auto model = CurrentViewModel();
  // A card without a model, or whose model has no handler, ignores the click.
  if (!model || !model->OnBuyButtonClicked) co_return;
  const auto self = WeakSelfOf(*this).lock();
  // The local model stays in this coroutine until the handler has finished. That keeps the model
  // that owns the stored function alive during the wait, even if the card is bound to another
  // model meanwhile.
  plat::Task<> handler = model->OnBuyButtonClicked(self);
  co_await handler;
}

// The callbacks of these overrides are dropped without being called, so a caller has to go by the
// returned task.
plat::Task<> UIOtherDetailInfo::OpenAsync(std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UIOtherDetailInfo::BackOpenAsync(std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UIOtherDetailInfo::CloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIOtherDetailInfo::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIOtherDetailInfo::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIOtherDetailInfo::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

}  // namespace nerolu
