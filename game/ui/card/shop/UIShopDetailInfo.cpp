/*
 * Draws one shop item in two stages: the buy button and the picture load together, then the model
 * is bound, and UpdateViewAsync fills in texts, stock, bonus and ticket from it. Two things go on
 * after a draw. The bonus icon loads in the background and is checked against a generation counter
 * that the next draw raises, and Update watches the explanation until it is long enough to scroll.
 * A tap on the buy button hands the card itself to the model's handler.
 */
#include "game/ui/card/shop/UIShopDetailInfo.h"

#include <utility>
#include <vector>

#include "framework/data/cache/WebTextureLoader.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/ShopRecords.h"
#include "game/ui/card/base/CardSupport.h"
#include "game/ui/card/shop/BonusBalloon.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/WhenAll.h"
#include "platform/image/Sprite.h"
#include "platform/ui/text/RichText.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

bool UIShopDetailInfoViewModel::CanUseTicket() const noexcept { return availableTicket && availableTicket->amount > 0; }

// Copies the links and the balloon measures. The scroll switch, the measured text and width, the
// icon generation and the protrusion stay at their defaults, so the copy works them out in its own
// draws.
UIShopDetailInfo::UIShopDetailInfo(const UIShopDetailInfo& other)
    : Cloneable(other),
      kiv::IAnimatablePageObject(other),
      titleText(CopyLink(other.titleText, other)),
      urlImage(CopyLink(other.urlImage, other)),
      itemExplanationText(CopyLink(other.itemExplanationText, other)),
      balloonArea(CopyLink(other.balloonArea, other)),
      stockQuantityText(CopyLink(other.stockQuantityText, other)),
      ticketBalloonArea(CopyLink(other.ticketBalloonArea, other)),
      ticketStockText(CopyLink(other.ticketStockText, other)),
      buyButton(CopyLink(other.buyButton, other)),
      buyButtonText(CopyLink(other.buyButtonText, other)),
      scrollRect(CopyLink(other.scrollRect, other)),
      scrollViewImage(CopyLink(other.scrollViewImage, other)),
      bonusBalloon(CopyLink(other.bonusBalloon, other)),
      bonusBalloonText(CopyLink(other.bonusBalloonText, other)),
      bonusIcon(CopyLink(other.bonusIcon, other)),
      bonusBalloonMaxWidth(other.bonusBalloonMaxWidth),
      bonusIconWidth(other.bonusIconWidth),
      bonusIconTextMargin(other.bonusIconTextMargin),
      bonusBalloonVerticalPadding(other.bonusBalloonVerticalPadding),
      bonusBalloonMinHeight(other.bonusBalloonMinHeight) {}

plat::Task<> UIShopDetailInfo::InitializeAsync(std::shared_ptr<UIShopDetailInfoViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  // The strong reference keeps the object in memory across the awaits below. It does not stop the
  // card from being destroyed meanwhile, hence the IsAlive test after them.
  const auto self = WeakSelfOf(*this).lock();
  if (!self) co_return;
  SetEnableSelect(viewModel->IsEnableSelect);
  SetEnableBackClick(viewModel->IsEnableBackClick);
  {
    std::vector<plat::Task<>> draws;
    if (const auto button = buyButton.Get(*this)) draws.push_back(button->InitializeAsync(viewModel->BuyButtonViewModel, token));
    if (const auto image = urlImage.Get(*this)) draws.push_back(image->InitializeAsync(viewModel->UrlImageViewModel, token));
    plat::Task<> all = plat::WhenAll(std::move(draws));
    co_await all;
  }
  if (!self->IsAlive()) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

// Both counts are needed, since the text shows one over the other; an item with just one of them
// is drawn as having no stock limit.
bool UIShopDetailInfo::IsShowStockQuantity() const {
  const auto model = CurrentViewModel();
  return model && model->InitialStockQuantity && model->StockQuantity;
}

void UIShopDetailInfo::ResetScroll() {
  isScrollEnabled_ = false;
  measuredText_.clear();
  // A width of -1 stands for not measured yet: it makes the next Update count lines again even
  // when the new text is empty and so equals the cleared one.
  measuredWidth_ = -1.0f;
  if (const auto scroll = scrollRect.Get(*this)) scroll->set_vertical(false);
  if (const auto image = scrollViewImage.Get(*this)) image->set_raycastTarget(false);
}

plat::Task<> UIShopDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = CurrentViewModel();
  if (!model) return plat::Task<>::CompletedTask();
  ResetScroll();
  if (const auto title = titleText.Get(*this)) title->SetText(model->Title, false);
  if (const auto explanation = itemExplanationText.Get(*this)) explanation->SetText(model->ItemExplanation, true);

  const std::string left = kiv::KivLocalize::Str(kShopTable, "Left");
  const bool showStock = IsShowStockQuantity();
  ShowLinked(balloonArea, *this, showStock);
  const auto inner = buyButton.Get(*this) ? buyButton.Get(*this)->BuyButton() : nullptr;
  if (showStock) {
    if (const auto stock = stockQuantityText.Get(*this)) stock->SetText("{0}/{1} {2}", false, *model->StockQuantity, *model->InitialStockQuantity, left);
    if (inner) inner->SetInteractable(*model->StockQuantity >= 1);
  } else if (inner) {
    // Without a stock limit the button must be switched back on, because a reused card may still
    // carry the lock of an item whose stock was 0.
    inner->SetInteractable(true);
  }

  // Raised with or without a bonus, and before a new load starts, so a load begun for an earlier
  // item no longer matches when it finishes.
  ++bonusIconGeneration_;
  ShowLinked(bonusBalloon, *this, model->Bonus != nullptr);
  if (model->Bonus) {
    const ShopItemBonus& bonus = *model->Bonus;
    std::string text = bonus.description.value_or(std::string());
    // A bonus with both stock counts gets a further line, for example 2/5 and the localized word.
    // The balloon measures this text, so the line adds to its height.
    if (bonus.stockQuantity && bonus.initialStockQuantity)
      text += ReplacePlaceholders("\n{0}/{1} {2}", {std::to_string(*bonus.stockQuantity), std::to_string(*bonus.initialStockQuantity), left});
    if (const auto label = bonusBalloonText.Get(*this)) label->SetText(text, false);
    const std::string iconUrl = bonus.imageUrl.value_or(std::string());
    if (!bonusIcon.IsEmpty()) {
      ShowLinked(bonusIcon, *this, !iconUrl.empty());
      if (const auto icon = bonusIcon.Get(*this); icon && iconUrl.empty()) icon->set_texture(nullptr);
    }
    if (!iconUrl.empty()) {
      // Started rather than awaited, so the draw does not wait for the icon. The card is passed as
      // a weak reference.
      ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this), [iconUrl](plat::WeakRef<UIShopDetailInfo> self, plat::CancellationToken token) -> plat::Task<> {
        plat::Task<> load = self->LoadBonusIconAsync(iconUrl, std::move(token));
        co_await load;
      }));
    }
    // Has to follow SetText, since the layout measures the label's current text.
    AdjustBonusBalloonSize();
  } else {
    bonusProtrusion_ = 0.0f;
  }

  // Hidden first and shown again by SetTicketAppliedUI when the model has a ticket, so the last
  // item's balloon cannot stay on.
  ShowLinked(ticketBalloonArea, *this, false);
  if (model->availableTicket) SetTicketAppliedUI();
  return plat::Task<>::CompletedTask();
}

void UIShopDetailInfo::AdjustBonusBalloonSize() {
  bonusProtrusion_ = BonusBalloonLayout::Adjust(bonusBalloon.Get(*this), bonusBalloonText.Get(*this), bonusBalloonMaxWidth,
                                                bonusIconWidth, bonusIconTextMargin, bonusBalloonVerticalPadding,
                                                bonusBalloonMinHeight);
}

void UIShopDetailInfo::SetTicketAppliedUI() {
  const auto model = CurrentViewModel();
  ShowLinked(ticketBalloonArea, *this, true);
  const auto text = ticketStockText.Get(*this);
  if (!text || !model || !model->availableTicket) return;
  const std::int32_t amount = model->availableTicket->amount;
  if (amount == 1) {
    text->SetText(kiv::KivLocalize::Str(kShopTable, "TicketLeft"), false);
  } else {
    text->SetText(ReplacePlaceholders(kiv::KivLocalize::Str(kShopTable, "TicketsLeft"), {std::to_string(amount)}), false);
  }
}

plat::Task<> UIShopDetailInfo::LoadBonusIconAsync(std::string url, plat::CancellationToken token) {
  const auto icon = bonusIcon.Get(*this);
  if (!icon) co_return;
  // Taken before the first await; read later, it could already be the number of a newer draw, and
  // a stale load would pass the test.
  const std::uint64_t generation = bonusIconGeneration_;
  icon->set_texture(nullptr);
  const std::weak_ptr<plat::RawImage> weakIcon = icon;
  const auto weak = WeakSelfOf(*this);
  // Tested after the await in both branches: the card must still be alive and no newer draw may
  // have raised the counter. If the load started at 4 and the next item made it 5, the result is
  // dropped.
  const auto current = [weak, generation]() {
    const auto self = weak.lock();
    return self && self->IsAlive() && self->bonusIconGeneration_ == generation;
  };
  if (url.rfind("http", 0) == 0) {
    plat::Task<std::int64_t> request = kiv::KivWebTexture::CreateAsync(url, card::PageLifeTime(), true, false, std::nullopt, token);
    const std::int64_t handle = co_await request;
    const auto target = weakIcon.lock();
    if (!current() || !target || !target->IsAlive()) co_return;
    // The texture was cleared above, so a cancelled or failed load leaves the icon without a
    // picture instead of showing an earlier one.
    if (kiv::KivWebTexture::IsCanceled(handle) || kiv::KivWebTexture::IsFailed(handle)) co_return;
    if (const auto texture = kiv::KivWebTexture::Get(handle)) target->set_texture(texture);
    co_return;
  }
  plat::Task<kiv::AddressableController::AssetHandle<plat::Sprite>> load =
      kiv::AddressableController::LoadAssetAsync<plat::Sprite>(url, token);
  const auto handle = co_await load;
  const auto target = weakIcon.lock();
  if (!current() || !target || !target->IsAlive()) co_return;
  if (handle.Status() != plat::AsyncOperationStatus::Succeeded || !handle.Result()) co_return;
  if (auto texture = UIUrlImage::TextureOf(*handle.Result())) target->set_texture(texture);
}

bool UIShopDetailInfo::HasBonusIcon() const {
  const auto icon = bonusIcon.Get(*this);
  return icon && icon->IsAlive() && icon->gameObject().activeInHierarchy();
}

glm::vec3 UIShopDetailInfo::BonusIconPosition() const {
  const auto icon = bonusIcon.Get(*this);
  return icon && icon->IsAlive() ? icon->transform().position() : glm::vec3(0.0f);
}

plat::Task<> UIShopDetailInfo::LoadImageIfNotLoadingAsync(plat::CancellationToken token) {
  const auto image = urlImage.Get(*this);
  if (!image) co_return;
  plat::Task<> load = image->LoadImageIfNotLoadingAsync(std::move(token));
  co_await load;
}

void UIShopDetailInfo::Update() {
  if (isScrollEnabled_) return;
  const auto explanation = itemExplanationText.Get(*this);
  const auto label = explanation ? explanation->Text() : nullptr;
  if (!label || !label->IsAlive()) return;
  const float width = label->rectTransform()->sizeDelta.x;
  // Unchanged text and width end the check here without another count. Both matter, since a
  // narrower label wraps the same text into more lines.
  if (width == measuredWidth_ && label->text() == measuredText_) return;
  measuredWidth_ = width;
  measuredText_ = label->text();
  ++lineMeasureCount_;
  // Five lines leave scrolling off; with six the code goes on, and the flag set below ends later
  // checks until ResetScroll clears it.
  if (label->lineCount() <= LineCount) return;
  if (const auto scroll = scrollRect.Get(*this)) scroll->set_vertical(true);
  if (const auto image = scrollViewImage.Get(*this)) image->set_raycastTarget(true);
  isScrollEnabled_ = true;
}

void UIShopDetailInfo::OnClickBuyButton() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UIShopDetailInfo> self, plat::CancellationToken) -> plat::Task<> {
    plat::Task<> run = self->OnClickBuyButtonImplAsync();
    co_await run;
  }));
}

plat::Task<> UIShopDetailInfo::OnClickBuyButtonImplAsync() {
  const auto model = CurrentViewModel();
  if (!model || !model->OnBuyButtonClicked) co_return;
  const auto self = WeakSelfOf(*this).lock();
  // The local model keeps the handler alive while it runs, even if the card is bound to another
  // model meanwhile.
  plat::Task<> handler = model->OnBuyButtonClicked(self);
  co_await handler;
}

// None of the six page hooks from here on animates: they return a finished task, and the four that
// receive a callback do not call it, so a caller has just the task to go by.
plat::Task<> UIShopDetailInfo::OpenAsync(std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UIShopDetailInfo::BackOpenAsync(std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UIShopDetailInfo::CloseAsync(bool, std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UIShopDetailInfo::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIShopDetailInfo::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIShopDetailInfo::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

}  // namespace nerolu
