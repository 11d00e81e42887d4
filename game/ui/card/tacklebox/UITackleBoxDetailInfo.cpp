#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"

#include <utility>
#include <vector>

#include "game/app/asset/AssetUtil.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/ui/card/base/CardSupport.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/WhenAll.h"
#include "platform/image/Sprite.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

UITackleBoxDetailInfoViewModel& UITackleBoxDetailInfoViewModel::SetTackleBox(const TackleBox& tackleBox) {
  IsEnableSelect = true;
  TackleBoxId = ::nerolu::TackleBoxId(tackleBox.id ? tackleBox.id->c_str() : nullptr);
  ETackleBoxRarity rarity = tackleBox.rarityValue();
  if (rarity == ETackleBoxRarity::Unknown || rarity == ETackleBoxRarity::NUM) rarity = ETackleBoxRarity::COMMON;
  RaritySymbolViewModel = std::make_shared<UIRaritySymbolViewModel>(rarity, EUIRaritySymbolDisplayType::Default);
  AssetId = kTackleBoxAssetId;
  UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(tackleBox.imageUrl.value_or(std::string()), card::PageLifeTime());
  AcquiredAt = card::UniversalDate(tackleBox.createdAt);
  IsDisplaySellLabel = tackleBox.status && *tackleBox.status == "FOR_SALE";
  SellLabelViewModel = std::make_shared<UISellLabelViewModel>();
  SellLabelViewModel->TokenType = ETokenType::NT;
  SellLabelViewModel->PriceValue = tackleBox.listPrice.value_or(std::string());
  SellLabelViewModel->SoldDay = card::UniversalDate(tackleBox.listedAt);
  return *this;
}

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

plat::Task<> UITackleBoxDetailInfo::InitializeAsync(std::shared_ptr<UITackleBoxDetailInfoViewModel> viewModel,
                                                    plat::CancellationToken token) {
  if (!viewModel) co_return;
  const auto self = WeakSelfOf(*this).lock();
  if (!self) co_return;
  const DisplayMode mode = _currentDisplayMode;
  const bool trade = mode == DisplayMode::TradeMode;
  const auto& targetImage = trade ? tradeUrlImage : urlImage;
  const auto& targetRarity = trade ? tradeRaritySymbol : raritySymbol;
  const auto& targetSellLabel = trade ? tradeSellLabel : sellLabel;

  ShowLinked(targetSellLabel, *this, viewModel->IsDisplaySellLabel);
  if (viewModel->IsDisplaySellLabel) {
    if (const auto label = targetSellLabel.Get(*this)) {
      plat::Task<> labelTask = label->InitializeAsync(viewModel->SellLabelViewModel, token);
      co_await labelTask;
    }
  }
  SetEnableSelect(viewModel->IsEnableSelect);
  SetEnableBackClick(viewModel->IsEnableBackClick);
  {
    std::vector<plat::Task<>> draws;
    if (const auto image = targetImage.Get(*this)) draws.push_back(image->InitializeAsync(viewModel->UrlImageViewModel, token));
    if (const auto rarity = targetRarity.Get(*this))
      draws.push_back(rarity->InitializeAsync(viewModel->RaritySymbolViewModel, token));
    // One draw is awaited as it is; more are awaited together.
    plat::Task<> all = draws.size() == 1 ? std::move(draws.front()) : plat::WhenAll(std::move(draws));
    co_await all;
  }
  if (!self->IsAlive()) co_return;
  const std::string hashId = "#" + viewModel->TackleBoxId.Value.value_or(std::string());
  switch (mode) {
    case DisplayMode::AssetIdMode:
      if (const auto id = assetId.Get(*this)) id->SetAssetId(hashId);
      if (const auto id = tradeId.Get(*this)) id->SetText(hashId, false);
      break;
    case DisplayMode::BuyMode:
      if (const auto button = buyButton.Get(*this)) {
        plat::Task<> buttonTask = button->InitializeAsync(viewModel->BuyButtonViewModel, token);
        co_await buttonTask;
      }
      break;
    case DisplayMode::TradeMode:
      if (const auto id = tradeId.Get(*this)) id->SetText(hashId, false);
      break;
  }
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UITackleBoxDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  if (const auto model = CurrentViewModel()) ShowLinked(imgNewIcon, *this, model->IsDisplayNewIcon);
  return plat::Task<>::CompletedTask();
}

void UITackleBoxDetailInfo::OnClickBuyButton() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UITackleBoxDetailInfo> self, plat::CancellationToken) -> plat::Task<> {
    plat::Task<> run = self->OnClickBuyButtonImplAsync();
    co_await run;
  }));
}

plat::Task<> UITackleBoxDetailInfo::OnClickBuyButtonImplAsync() {
  const auto model = CurrentViewModel();
  if (!model || !model->OnBuyButtonClicked) co_return;
  const auto self = WeakSelfOf(*this).lock();
  plat::Task<> handler = model->OnBuyButtonClicked(self);
  co_await handler;
}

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

plat::Task<> UITackleBoxDetailInfoPattern2::InitializeAsync(std::shared_ptr<UITackleBoxDetailInfoPattern2ViewModel> viewModel,
                                                            plat::CancellationToken token) {
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UITackleBoxDetailInfoPattern2::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model) co_return;
  const auto weak = WeakSelfOf(*this);
  plat::Task<std::shared_ptr<plat::Sprite>> loading = AssetUtil::LoadTackleBoxThumbnailAsync(model->TackleBoxId, std::move(token));
  const auto sprite = co_await loading;
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  if (const auto image = self->imgTackleBox.Get(*self)) image->set_spriteName(sprite ? sprite->name() : std::string());
  if (const auto text = self->txtRarity.Get(*self)) text->SetText(std::string(EnumText(model->TackleBoxRarity)), false);
  if (const auto id = self->assetId.Get(*self)) id->SetAssetId(model->AssetId);
}

}  // namespace nerolu
