/*
 * Supplies the per-kind behaviour that the shared row binding calls through its hooks while a row
 * is bound. Display modes are chosen before a card's own binding, and the tab and shop rows then
 * act on the card once it is set up. The token choice row waits for the row view model, and the
 * transfer history row waits until the row is shown. State kept in a row object outlives a single
 * bind, so a reused row carries it over to its next entry.
 */
#include "game/ui/list/kinds/UICommonListKinds.h"

#include <cctype>
#include <utility>

#include "game/ui/controls/ControlSupport.h"
#include "platform/async/TaskScope.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace listkind {

// An empty result leaves the row's current mode untouched: a row that last served MarketOther
// stays in BuyMode when its list type becomes an unrelated one.
std::optional<UIOtherDetailInfo::DisplayMode> Other::DisplayModeOf(CommonListType type) noexcept {
  switch (type) {
    case CommonListType::Other: return UIOtherDetailInfo::DisplayMode::AssetIdMode;
    case CommonListType::MarketOther: return UIOtherDetailInfo::DisplayMode::BuyMode;
    default: return std::nullopt;
  }
}

std::optional<UITackleBoxDetailInfo::DisplayMode> TackleBox::DisplayModeOf(CommonListType type) noexcept {
  switch (type) {
    case CommonListType::TackleBox: return UITackleBoxDetailInfo::DisplayMode::AssetIdMode;
    case CommonListType::MarketTackleBox: return UITackleBoxDetailInfo::DisplayMode::BuyMode;
    default: return std::nullopt;
  }
}

}  // namespace listkind

void UICommonZavoTabButtonListItem::AfterCardSetUp(const std::shared_ptr<UICommonListSelectableBase>& list, const CardPtr& card,
                                                   const ModelPtr& cardModel) {
  const auto* tab = dynamic_cast<const UIZavoTabButtonViewModel*>(cardModel.get());
  if (!tab || !tab->IsAll || _isSetAllButton) return;
  list->OnSelectDetail(card);
  _isSetAllButton = true;
}

UICommonShopListItem::UICommonShopListItem(const UICommonShopListItem& other) : Cloneable(other) {}
// A copy measures its own rectangles and remembers no card yet.

void UICommonShopListItem::AfterCardSetUp(const std::shared_ptr<UICommonListSelectableBase>&, const CardPtr& card,
                                          const ModelPtr&) {
  // Must be stored before AfterCardsSetUp runs, since ApplyBonusReservation reads the protrusion
  // from this card.
  _currentShopDetailInfo = std::dynamic_pointer_cast<UIShopDetailInfo>(card);
}

// Sizes are computed from the captured base, not the current values, so repeated binds don't add
// up. With a base height of 200, a base card y of -10 and a protrusion of 30, the row becomes 230
// high and the card moves to 5; a later protrusion of 0 restores 200 and -10.
void UICommonShopListItem::ApplyBonusReservation() {
  if (!_rectsTaken) {
    _rectsTaken = true;
    _itemRect = gameObject().GetComponent<plat::RectTransform>();
    if (const auto card = _currentShopDetailInfo.lock(); card && card->IsAlive())
      if (auto* parent = card->transform().parent())
        _cardRect = std::dynamic_pointer_cast<plat::RectTransform>(parent->SharedSelf());
  }
  const auto cardRect = _cardRect.lock();
  const auto itemRect = _itemRect.lock();
  if (!cardRect || !itemRect) return;
  // Captured once, before the first write below; reading it later would take an already enlarged
  // height as the base.
  if (!_baseCaptured) {
    _baseItemHeight = itemRect->sizeDelta.y;
    _baseCardPosY = cardRect->anchoredPosition.y;
    _baseCaptured = true;
  }
  const auto card = _currentShopDetailInfo.lock();
  const float protrusion = card ? card->BonusProtrusion() : 0.0f;
  itemRect->sizeDelta.y = _baseItemHeight + protrusion;
  cardRect->anchoredPosition.y = _baseCardPosY + protrusion * 0.5f;
}

void UICommonShopListItem::SetActiveIfLoaded() {
  UICommonListItemBase::SetActiveIfLoaded();
  const auto card = _currentShopDetailInfo.lock();
  if (!card || !card->IsAlive()) return;
  // The lambda captures nothing and gets the card as a weak parameter, because a coroutine's
  // parameters live in its frame while captures would die with the lambda object.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*card), [](plat::WeakRef<UIShopDetailInfo> shop,
                                                          plat::CancellationToken token) -> plat::Task<> {
    plat::Task<> load = shop->LoadImageIfNotLoadingAsync(token);
    co_await load;
  }));
}

void UICommonSwapTokenSelectListItem::AfterViewBinding(const ModelPtr& rowModel) {
  if (auto* model = dynamic_cast<UICommonSwapTokenSelectListItemViewModel*>(rowModel.get()))
    model->DetailInfo = std::dynamic_pointer_cast<UISwapTokenSelectDetailInfo>(CardAt(0));
}

UICommonTransferHistoryListItem::UICommonTransferHistoryListItem(const UICommonTransferHistoryListItem& other)
    : Cloneable(other), openWebViewButton(kiv::ComponentLink<plat::Button>::CopyFor(other.openWebViewButton, other)) {}

void UICommonTransferHistoryListItem::Start() {
  UICommonKindListItemCore::Start();
  if (const auto button = openWebViewButton.Get(*this)) {
    // The row is held weakly so that its button's listener does not keep it alive.
    const auto weak = WeakSelfOf(*this);
    button->onClick().AddListener([weak] {
      if (const auto row = weak.lock(); row && row->IsAlive()) row->OnClickOpenWebViewButton();
    });
  }
}

bool UICommonTransferHistoryListItem::IsOpenableTransaction(std::string_view transactionHash, std::string_view chainId) noexcept {
  // The length test comes first: substr(2) throws on a string shorter than two characters, which
  // would terminate a noexcept function. 66 is the prefix plus 64 digits, and an uppercase "0X" is
  // refused.
  if (chainId.empty() || transactionHash.size() != 66 || transactionHash.substr(0, 2) != "0x") return false;
  for (const char c : transactionHash.substr(2))
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

void UICommonTransferHistoryListItem::OnClickOpenWebViewButton() {
  const auto model = CurrentViewModel();
  if (!model || !model->OnClickOpenWebViewButtonAction || !model->DetailInfoViewModel) return;
  const auto& entry = *model->DetailInfoViewModel;
  // The button is enabled only for such an entry; a click that reaches here otherwise opens nothing.
  if (!IsOpenableTransaction(entry.TransactionHash, entry.ChainId)) return;
  model->OnClickOpenWebViewButtonAction(entry.TransactionHash, entry.ChainId);
}

// Sets the button both ways on each bind, so a reused row does not keep the previous entry's
// state.
void UICommonTransferHistoryListItem::AfterShown(const ModelPtr& rowModel) {
  const auto button = openWebViewButton.Get(*this);
  if (!button) return;
  const auto* model = dynamic_cast<const UICommonTransferHistoryListItemViewModel*>(rowModel.get());
  const bool openable = model && model->DetailInfoViewModel &&
                        IsOpenableTransaction(model->DetailInfoViewModel->TransactionHash, model->DetailInfoViewModel->ChainId);
  button->set_interactable(openable);
}

}  // namespace nerolu
