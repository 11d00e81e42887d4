/*
 * Draws the shop's purchase confirmation from one item card and runs the purchase when the player
 * confirms. Binding the view model triggers UpdateViewAsync, which fills the texts, button, cost
 * row and range first, then the picture and the pop-up contents, and finally the scroll position
 * and the bonus balloon. The redraw awaits several times, so it holds the dialog and the card by
 * shared pointer and checks that the dialog is still alive before going on. The bonus icon loads
 * apart from the redraw, with a counter that discards outdated results. Confirming awaits the
 * purchase action and only then closes the dialog.
 */
#include "game/ui/dialog/shop/UITShopBuyDialog.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/log/KivLog.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/page/change/PageChanger.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/protocol/CommonRecords.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ShopRecords.h"
#include "game/ui/card/shop/BonusBalloon.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "platform/assets/ComponentRegistry.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/image/Sprite.h"

namespace nerolu {

namespace {

constexpr const char* kShopBuyTable = "ShopString";
// Both pop-ups, the probabilities and the drop list, share this height limit and the offset below
// it.
constexpr std::int32_t kShopBuyPopupMaxHeight = 508;
constexpr std::int32_t kShopBuyPopupHeightOffset = 230;

template <class T>
void ShopBuyLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  // A key that is absent or not a string keeps the link as it was, so optional parts can be left
  // out of a template; the drawing code checks the parts it looks up for null.
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

void ShopBuyNumber(const nlohmann::json& j, const char* key, float& value) {
  // The field keeps its present value when the template gives no number, so the default in the
  // class applies.
  if (const auto it = j.find(key); it != j.end() && it->is_number()) value = it->get<float>();
}

template <class T>
kiv::ComponentLink<T> ShopBuyCopy(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

template <class T>
void ShopBuyShow(const kiv::ComponentLink<T>& link, const plat::Component& owner, bool shown) {
  // Does nothing for an unset or destroyed target, which lets callers switch optional parts
  // without checking them first.
  if (const auto target = link.Get(owner); target && target->IsAlive()) target->gameObject().SetActive(shown);
}

/// One end of a rate: the amount and the UT token's name, then its dollar value in small type.
std::optional<std::string> ShopBuyRateEnd(const std::optional<std::string>& amount, const std::optional<std::string>& usd,
                                          const std::string& tokenName, const std::string& usdName) {
  // A dollar value without an amount is dropped: there is no end to attach it to. With the names
  // UT and USD, amount 10 and dollar value 2 read "10 UT ( ≈ 2 USD )", the bracketed part in the
  // smaller size.
  if (!amount) return std::nullopt;
  std::string end = *amount + " " + tokenName;
  if (usd) end += " <size=24px>( ≈ " + *usd + " " + usdName + " )</size>";
  return end;
}

}  // namespace

// The links are copied with the source dialog as owner, and the balloon measures by value. The
// drop-list listener flag, the icon load counter and the cost row's data are not in this list, so
// a clone does not take over the original's running state. A new template field needs a line both
// here and in RegisterComponent.
UITShopBuyDialog::UITShopBuyDialog(const UITShopBuyDialog& other)
    : UIGameDialog(other),
      headerText(ShopBuyCopy(other.headerText, other)),
      itemNameText(ShopBuyCopy(other.itemNameText, other)),
      urlImage(ShopBuyCopy(other.urlImage, other)),
      itemDescriptionText(ShopBuyCopy(other.itemDescriptionText, other)),
      consumePointValue(ShopBuyCopy(other.consumePointValue, other)),
      scrollRect(ShopBuyCopy(other.scrollRect, other)),
      minMaxValue(ShopBuyCopy(other.minMaxValue, other)),
      probabilityPopup(ShopBuyCopy(other.probabilityPopup, other)),
      dropListButton(ShopBuyCopy(other.dropListButton, other)),
      dropListPopup(ShopBuyCopy(other.dropListPopup, other)),
      confirmButton(ShopBuyCopy(other.confirmButton, other)),
      blueButtonImage(ShopBuyCopy(other.blueButtonImage, other)),
      orangeButtonImage(ShopBuyCopy(other.orangeButtonImage, other)),
      bonusBalloon(ShopBuyCopy(other.bonusBalloon, other)),
      bonusBalloonText(ShopBuyCopy(other.bonusBalloonText, other)),
      bonusIcon(ShopBuyCopy(other.bonusIcon, other)),
      bonusBalloonMaxWidth(other.bonusBalloonMaxWidth),
      bonusIconWidth(other.bonusIconWidth),
      bonusIconTextMargin(other.bonusIconTextMargin),
      bonusBalloonVerticalPadding(other.bonusBalloonVerticalPadding),
      bonusBalloonMinHeight(other.bonusBalloonMinHeight) {}

void UITShopBuyDialog::RegisterComponent() {
  // The picture slots are plain engine raw images; their name is registered once for every template.
  if (!plat::ComponentRegistry::Contains("RawImage")) plat::ComponentRegistry::Register<plat::RawImage>("RawImage");
  // The range part sits inside this dialog's template, so its name is registered along with the
  // dialog's own.
  UICommonMinMaxValue::RegisterComponent();
  RegisterGameDialogComponent<UITShopBuyDialog>(
      "UITShopBuyDialog",
      {{"OnClickDecision", &UITShopBuyDialog::OnClickDecision},
       {"OnClickProbabilityButton", &UITShopBuyDialog::OnClickProbabilityButton}},
      [](UITShopBuyDialog& d, const nlohmann::json& j) {
        ShopBuyLink(j, "headerText", d.headerText);
        ShopBuyLink(j, "itemNameText", d.itemNameText);
        ShopBuyLink(j, "urlImage", d.urlImage);
        ShopBuyLink(j, "itemDescriptionText", d.itemDescriptionText);
        ShopBuyLink(j, "consumePointValue", d.consumePointValue);
        ShopBuyLink(j, "scrollRect", d.scrollRect);
        ShopBuyLink(j, "minMaxValue", d.minMaxValue);
        ShopBuyLink(j, "probabilityPopup", d.probabilityPopup);
        ShopBuyLink(j, "dropListButton", d.dropListButton);
        ShopBuyLink(j, "dropListPopup", d.dropListPopup);
        ShopBuyLink(j, "confirmButton", d.confirmButton);
        ShopBuyLink(j, "blueButtonImage", d.blueButtonImage);
        ShopBuyLink(j, "orangeButtonImage", d.orangeButtonImage);
        ShopBuyLink(j, "bonusBalloon", d.bonusBalloon);
        ShopBuyLink(j, "bonusBalloonText", d.bonusBalloonText);
        ShopBuyLink(j, "bonusIcon", d.bonusIcon);
        ShopBuyNumber(j, "bonusBalloonMaxWidth", d.bonusBalloonMaxWidth);
        ShopBuyNumber(j, "bonusIconWidth", d.bonusIconWidth);
        ShopBuyNumber(j, "bonusIconTextMargin", d.bonusIconTextMargin);
        ShopBuyNumber(j, "bonusBalloonVerticalPadding", d.bonusBalloonVerticalPadding);
        ShopBuyNumber(j, "bonusBalloonMinHeight", d.bonusBalloonMinHeight);
      });
}

void UITShopBuyDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITShopBuyDialogViewModel>(&UITShopBuyDialogViewModel::Create);
}

plat::Task<> UITShopBuyDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto keepAlive = SharedSelf();
  // InitializeAsync can run more than once on the same dialog, and a second listener would undo
  // the first: one press would open the pop-up and close it again. The flag is set only after a
  // button was found, so a dialog without one looks again next time.
  if (!isDropListHandlerRegistered_) {
    if (const auto button = dropListButton.Get(*this)) {
      button->onClick().AddListener([weak = WeakSelfOf(*this)] {
        if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickDropListButton();
      });
      isDropListHandlerRegistered_ = true;
    }
  }
  const auto model = DialogViewModel();
  if (!model) co_return;
  // The token is moved here because this is its last use; the redraw started by the binding
  // receives it from there.
  plat::Task<> bind = SetViewModelAsync(model, std::move(cancelToken), true);
  co_await bind;
}

bool UITShopBuyDialog::IsLoadablePicture(const std::string& address) {
  if (address.rfind("http", 0) != 0) return true;
  return address.rfind("https://", 0) == 0;
}

// Builds one entry per rate that has at least one end. Rank A, rate 5, ends 1 and 3 give a heading
// with "A: 5%", then "1 UT" and, on the next line, "〜 3 UT", each end followed by its dollar value
// if it has one. No rates at all gives nullopt, while a list whose rates are all skipped gives an
// empty string.
std::optional<std::string> UITShopBuyDialog::ProbabilityText(const ShopItemPack& pack) {
  if (!pack.rates || pack.rates->empty()) return std::nullopt;
  const std::string tokenName = LocalUserWalletUtil::GetTokenName(ETokenType::UT);
  const std::string usdName = kiv::KivLocalize::CommonStr("USD");
  std::vector<std::string> entries;
  for (const auto& rate : *pack.rates) {
    if (!rate) continue;
    const auto low = ShopBuyRateEnd(rate->min, rate->minUsd, tokenName, usdName);
    const auto high = ShopBuyRateEnd(rate->max, rate->maxUsd, tokenName, usdName);
    // An entry with neither end would be a bare heading, so it is left out before the separators
    // are placed.
    if (!low && !high) continue;
    std::string entry = "<" + rate->rank.value_or("") + ": " + rate->rate.value_or("") + "%>\n";
    // The wave mark shows which side is open: it follows a lone lower end and precedes a lone
    // upper end.
    if (low && high) {
      entry += *low + "\n  〜 " + *high;
    } else if (low) {
      entry += *low + " 〜";
    } else {
      entry += "〜 " + *high;
    }
    entries.push_back(std::move(entry));
  }
  std::string text;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The separator goes before each entry but the first, so three entries get two separators and
    // none trails.
    if (i > 0) text += "\n ---";
    text += entries[i];
  }
  return text;
}

// Gives nullopt only when the pack has no contents list or an empty one. Blank lines are skipped,
// so the contents "Rod", "" and "Reel" become the heading and two bullet lines; a list of blank
// lines alone still returns the heading.
std::optional<std::string> UITShopBuyDialog::DropListText(const ShopItemPack& pack) {
  if (!pack.contents || pack.contents->empty()) return std::nullopt;
  std::string lines;
  // Tracks whether a line was written, not the loop position, so blank lines at the start do not
  // leave an empty row under the heading.
  bool first = true;
  for (const auto& line : *pack.contents) {
    if (!line || line->empty()) continue;
    if (!first) lines += "\n";
    lines += "・" + *line;
    first = false;
  }
  return "<" + kiv::KivLocalize::Str(kShopBuyTable, "DropItemList") + ">\n" + lines;
}

plat::Task<> UITShopBuyDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  // Without a card there is nothing to draw, and the view stays as it was. The update flag is
  // ignored, so every update redraws the whole dialog.
  if (!model || !model->ShopDetailInfoViewModel) co_return;
  const auto keepAlive = SharedSelf();
  // Holding the card itself keeps the texts, range, picture and bonus on one item even if the
  // model is given another during an await.
  const auto card = model->ShopDetailInfoViewModel;

  // 1. Header, name, explanation.
  if (const auto header = headerText.Get(*this))
    header->SetText(kiv::KivLocalize::Str(kShopBuyTable, card->BuyAndOpen ? "BuyAndOpen" : "Buy"));
  if (const auto name = itemNameText.Get(*this)) name->SetText(card->Title);
  if (const auto description = itemDescriptionText.Get(*this)) description->SetText(card->ItemExplanation);

  // 2. The button and the cost row by the card's button mode.
  const auto mode = card->BuyButtonViewModel ? card->BuyButtonViewModel->Mode : UIBuyButtonViewModel::BuyButtonMode::Buy;
  std::string buttonLabel;
  bool orange = true;
  // Each branch sets the label, the button colour and the cost row's data; the row itself is drawn
  // in step 4. Ticket and Get keep the orange button, Buy turns it blue. A card without a button
  // model is treated as Buy, and so is an unlisted mode.
  switch (mode) {
    case UIBuyButtonViewModel::BuyButtonMode::Ticket: {
      buttonLabel = kiv::KivLocalize::Str("CommonString", "TackleBoxDetailDecision");
      const std::string ticketName = model->useTicket ? model->useTicket->name.value_or("") : std::string();
      // Three tickets named Gold read "3 Gold". A ticket without a name leaves only the count and
      // the blank.
      consumePointValueData_ =
          std::make_shared<UIConsumePointValueViewModel>(std::to_string(model->useTicketAmount) + " " + ticketName);
      break;
    }
    case UIBuyButtonViewModel::BuyButtonMode::Get:
      buttonLabel = kiv::KivLocalize::Str("CommonString", "Collect");
      consumePointValueData_ = std::make_shared<UIConsumePointValueViewModel>(kiv::KivLocalize::Str("CommonString", "Free"));
      break;
    case UIBuyButtonViewModel::BuyButtonMode::Buy:
    default: {
      orange = false;
      buttonLabel = card->BuyAndOpen ? kiv::KivLocalize::Str(kShopBuyTable, "BuyAndOpen") : kiv::KivLocalize::CommonStr("Confirm");
      const std::string price = card->BuyButtonViewModel ? card->BuyButtonViewModel->PriceValue : std::string();
      // An in-app purchase passes its price text alone, with no token type. Other prices carry the
      // token of the card's image, or UT when there is none.
      if (card->IsIap) {
        consumePointValueData_ = std::make_shared<UIConsumePointValueViewModel>(price);
      } else {
        const auto& token = card->BuyButtonViewModel ? card->BuyButtonViewModel->TokenImage : nullptr;
        consumePointValueData_ = std::make_shared<UIConsumePointValueViewModel>(price, token ? token->TokenType() : ETokenType::UT);
      }
      break;
    }
  }
  if (const auto button = confirmButton.Get(*this)) button->SetText(buttonLabel);
  ShopBuyShow(orangeButtonImage, *this, orange);
  ShopBuyShow(blueButtonImage, *this, !orange);

  // 3. The pack's range.
  const auto part = minMaxValue.Get(*this);
  // A card without a pack hides the range part and leaves the model's earlier range object in
  // place.
  if (!card->Pack) {
    ShopBuyShow(minMaxValue, *this, false);
  } else {
    auto range = std::make_shared<UICommonMinMaxValueViewModel>();
    range->Min = card->Pack->min;
    range->MinUsd = card->Pack->minUsd;
    range->Max = card->Pack->max;
    range->MaxUsd = card->Pack->maxUsd;
    // The model stores this callback, so a strong capture would let the model keep the dialog
    // alive. The weak one makes a late press do nothing.
    range->OnClickProbabilityButtonAction = [weak = WeakSelfOf(*this)] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickProbabilityButton();
    };
    model->MinMaxValueViewModel = range;
    ShopBuyShow(minMaxValue, *this, true);
    if (part) {
      plat::Task<> draw = part->InitializeAsync(range, cancelToken);
      co_await draw;
    }
  }
  // The dialog may have been destroyed during the await. The shared pointer keeps the object valid
  // but not its place on screen, so drawing stops here.
  if (!IsAlive()) co_return;

  // 4. Cost row, picture and both pop-ups together.
  std::vector<plat::Task<>> parts;
  if (const auto row = consumePointValue.Get(*this)) parts.push_back(row->InitializeAsync(consumePointValueData_, cancelToken));
  if (const auto image = urlImage.Get(*this); image && card->UrlImageViewModel) {
    auto picture = card->UrlImageViewModel;
    if (!IsLoadablePicture(picture->ImageUrl)) {
      kiv::KivLog::WarningLog("the shop item's picture is not an https address and was not loaded");
      // The replacement has an empty address and the same lifetime handle, so the image part is
      // still initialised and the card's own model is not altered.
      picture = std::make_shared<UIUrlImageViewModel>(std::string(), picture->LifeTimeHandle);
    }
    parts.push_back(image->InitializeAsync(std::move(picture), cancelToken));
  }
  parts.push_back(SetProbabilityPopup(cancelToken));
  parts.push_back(SetDropListPopup(cancelToken));
  // The tasks are awaited in the order they were added, and the scroll reset and the balloon wait
  // until all of them have finished.
  for (auto& each : parts) co_await each;
  if (!IsAlive()) co_return;

  // 5. The scroll view back to its top.
  if (const auto scroll = scrollRect.Get(*this)) scroll->set_verticalNormalizedPosition(1.0f);

  // 6. The bonus balloon.
  DrawBonusBalloon(*card);
}

// Runs last in a redraw. The text and the icon's visibility are set before the layout call, which
// receives the label and the sizes read from the template.
void UITShopBuyDialog::DrawBonusBalloon(const UIShopDetailInfoViewModel& card) {
  ShopBuyShow(bonusBalloon, *this, card.Bonus != nullptr);
  if (!card.Bonus) return;
  const ShopItemBonus& bonus = *card.Bonus;
  std::string text = bonus.description.value_or("");
  // The stock line needs both numbers: 3 remaining of 10 adds "3/10" and the localised word on a
  // new line, while one number alone adds nothing.
  if (bonus.stockQuantity && bonus.initialStockQuantity) {
    text += "\n" + std::to_string(*bonus.stockQuantity) + "/" + std::to_string(*bonus.initialStockQuantity) + " " +
            kiv::KivLocalize::Str(kShopBuyTable, "Left");
  }
  const auto label = bonusBalloonText.Get(*this);
  if (label) label->SetText(text);
  const std::string url = bonus.imageUrl.value_or("");
  ShopBuyShow(bonusIcon, *this, !url.empty());
  // forget: the picture arrives on its own and ends with the dialog's destruction
  if (!url.empty()) LoadBonusIconAsync(url, DestroyCancellationToken()).Forget();
  BonusBalloonLayout::Adjust(bonusBalloon.Get(*this), label, bonusBalloonMaxWidth, bonusIconWidth, bonusIconTextMargin,
                             bonusBalloonVerticalPadding, bonusBalloonMinHeight);
}

// Loads the icon without holding the dialog: after each await only self, the icon and the local
// values are used, because the dialog may be gone by then. The address and the token are taken by
// value so that they live in the coroutine, beyond the caller's own variables.
plat::Task<> UITShopBuyDialog::LoadBonusIconAsync(std::string url, plat::CancellationToken cancelToken) {
  const auto icon = bonusIcon.Get(*this);
  if (!icon) co_return;
  const auto weak = WeakSelfOf(*this);
  // Numbers this load. If load 1 is still waiting when a redraw starts load 2, the counter reads
  // 2, so load 1 finds 1 against 2 on its return and stops without replacing the newer picture.
  const std::uint64_t load = ++bonusLoads_;
  // Clearing first means a refused, cancelled or failed load leaves the icon empty and not showing
  // an earlier bonus.
  icon->set_texture(nullptr);
  if (!IsLoadablePicture(url)) {
    kiv::KivLog::WarningLog("the shop bonus picture is not an https address and was not loaded");
    co_return;
  }
  // Only https addresses get this far among those starting with "http"; everything else goes to
  // the asset loader below.
  if (url.rfind("http", 0) == 0) {
    plat::Task<std::int64_t> request =
        kiv::KivWebTexture::CreateAsync(url, kiv::PageChanger::PageLifeTimeHandle(), true, false, std::nullopt, cancelToken);
    const std::int64_t handle = co_await request;
    const auto self = weak.lock();
    // The alive check covers destruction during the request, and the counter check covers a newer
    // load on the same dialog.
    if (!self || !self->IsAlive() || self->bonusLoads_ != load) co_return;
    if (kiv::KivWebTexture::IsCanceled(handle) || kiv::KivWebTexture::IsFailed(handle)) co_return;
    if (auto texture = kiv::KivWebTexture::Get(handle); texture && icon->IsAlive()) icon->set_texture(std::move(texture));
    co_return;
  }
  plat::Task<kiv::AddressableController::AssetHandle<plat::Sprite>> request =
      kiv::AddressableController::LoadAssetAsync<plat::Sprite>(url, cancelToken);
  const auto handle = co_await request;
  const auto self = weak.lock();
  // The same test as after the web request, made before the handle's result is read.
  if (!self || !self->IsAlive() || self->bonusLoads_ != load) co_return;
  if (handle.Status() != plat::AsyncOperationStatus::Succeeded) co_return;
  const std::shared_ptr<plat::Sprite> sprite = handle.Result();
  if (!sprite || !icon->IsAlive()) co_return;
  if (auto texture = UIUrlImage::TextureOf(*sprite)) icon->set_texture(std::move(texture));
}

// Returns without touching the pop-up when the card has no pack or the pack has no rates.
// Otherwise it fills the pop-up and ties it to the range part's information button; showing it is
// left to TogglePopup.
plat::Task<> UITShopBuyDialog::SetProbabilityPopup(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model || !model->ShopDetailInfoViewModel || !model->ShopDetailInfoViewModel->Pack) co_return;
  auto text = ProbabilityText(*model->ShopDetailInfoViewModel->Pack);
  if (!text) co_return;
  const auto keepAlive = SharedSelf();
  auto popupModel = std::make_shared<UIHelpPopupViewModel>();
  popupModel->PopupStringContent = std::move(text);
  if (const auto part = minMaxValue.Get(*this)) popupModel->IButtonRect = part->IButtonRect();
  popupModel->MaxHeight = kShopBuyPopupMaxHeight;
  popupModel->HeightOffset = kShopBuyPopupHeightOffset;
  model->ProbabilityPopupViewModel = popupModel;
  if (const auto popup = probabilityPopup.Get(*this)) {
    plat::Task<> draw = popup->InitializeViewAsync(popupModel, std::move(cancelToken));
    co_await draw;
  }
}

// Shows the drop-list button only when there is text. Without it the pop-up is hidden as well,
// because its button is gone and a pop-up left open could not be toggled shut from there.
plat::Task<> UITShopBuyDialog::SetDropListPopup(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model || !model->ShopDetailInfoViewModel) co_return;
  const auto keepAlive = SharedSelf();
  // This reference points into the card, so it is used only before the await further down.
  const auto& pack = model->ShopDetailInfoViewModel->Pack;
  auto text = pack ? DropListText(*pack) : std::nullopt;
  ShopBuyShow(dropListButton, *this, text.has_value());
  if (!text) {
    ShopBuyShow(dropListPopup, *this, false);
    co_return;
  }
  auto popupModel = std::make_shared<UIHelpPopupViewModel>();
  popupModel->PopupStringContent = std::move(text);
  if (const auto button = dropListButton.Get(*this))
    popupModel->IButtonRect = button->gameObject().template GetComponent<plat::RectTransform>();
  popupModel->MaxHeight = kShopBuyPopupMaxHeight;
  popupModel->HeightOffset = kShopBuyPopupHeightOffset;
  model->DropListPopupViewModel = popupModel;
  if (const auto popup = dropListPopup.Get(*this)) {
    plat::Task<> draw = popup->InitializeViewAsync(popupModel, std::move(cancelToken));
    co_await draw;
  }
}

// Flips the pop-up's own active flag. The offset is applied after activation and only on opening.
// Each pop-up is toggled by itself, so opening one does not close the other here.
void UITShopBuyDialog::TogglePopup(const std::shared_ptr<UIHelpPopup>& popup) {
  if (!popup || !popup->IsAlive()) return;
  const bool shown = !popup->gameObject().activeSelf();
  popup->gameObject().SetActive(shown);
  if (shown) popup->SetHeightOffset();
}

void UITShopBuyDialog::OnClickProbabilityButton() { TogglePopup(probabilityPopup.Get(*this)); }

void UITShopBuyDialog::OnClickDropListButton() { TogglePopup(dropListPopup.Get(*this)); }

void UITShopBuyDialog::OnClickDecision() {
  // The weak pointer covers the time before the work starts; from then on self holds the dialog
  // until the purchase and the close are done.
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> work = self->OnClickDecisionImplAsync(std::move(token));
    co_await work;
  });
}

plat::Task<> UITShopBuyDialog::OnClickDecisionImplAsync(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  // The action is copied, so replacing it in the model during the purchase does not destroy the
  // function being run. With no action set, confirming just closes the dialog.
  if (const auto buy = model->BuyShopItemApiAction) {
    // The id is taken before the await, so the purchase is for the card shown at the press;
    // without a card a default id is passed.
    const ShopItemId id = model->ShopDetailInfoViewModel ? model->ShopDetailInfoViewModel->Id : ShopItemId();
    plat::Task<> purchase = buy(id, cancelToken);
    co_await purchase;
  }
  // Reached only when the purchase await returns normally, so the Decision result is not reported
  // while the purchase is still running.
  plat::Task<> close = CloseAsync(UITShopBuyDialogResult::Decision, nullptr, std::move(cancelToken));
  co_await close;
}

}  // namespace nerolu
