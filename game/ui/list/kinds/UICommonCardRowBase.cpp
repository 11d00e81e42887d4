#include "game/ui/list/kinds/UICommonCardRowBase.h"

#include <stdexcept>
#include <utility>

#include "game/ui/controls/ControlSupport.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UICommonCardRowBase::ClearAll() {
  for (std::size_t i = 0; i < CardCount(); ++i)
    if (const auto card = CardAt(i)) {
      card->OnSelectAction = nullptr;
      card->OnLongSelectAction = nullptr;
    }
}

plat::Task<> UICommonCardRowBase::UpdateItemData(std::any data, std::shared_ptr<plat::Component> owner,
                                                 plat::CancellationToken token) {
  ClearAll();
  const ModelPtr model = RowModelOf(data);
  const auto list = ListOf(owner);
  if (!model || !list) co_return;
  // The screen's entries: the models are taken now, whatever it does with its list meanwhile.
  const auto cards = CardModelsOf(*model);
  if (!cards) co_return;
  const auto self = WeakSelfOf(*this).lock();
  StartLoading();
  if (cards->empty()) throw std::out_of_range("a list row without entries");
  plat::Task<> first = SetUpCard(list, CardAt(0), (*cards)[0], token);
  co_await first;
  if (CardCount() == 2) {
    if (cards->size() == 2) {
      plat::Task<> second = SetUpCard(list, CardAt(1), (*cards)[1], token);
      co_await second;
    } else if (const auto right = CardAt(1); right && right->IsAlive()) {
      right->gameObject().SetActive(false);
    }
  }
  if (!self->IsAlive()) co_return;
  AfterCardsSetUp();
  token.ThrowIfCancellationRequested();
  plat::Task<> bind = SetViewModelAsync(model, token, false);
  co_await bind;
  AfterViewBinding(model);
  _owner = list;
  plat::Task<> base = UICommonListItemBase::UpdateItemData(std::move(data), std::move(owner), token);
  co_await base;
  AfterShown(model);
  EndLoading();
}

// A card whose drawing ends at once is set up without a coroutine frame (the usual case of
// a scrolled row); one still drawing is finished when its drawing ends, as before.
plat::Task<> UICommonCardRowBase::SetUpCard(std::shared_ptr<UICommonListSelectableBase> list, CardPtr card,
                                            ModelPtr cardModel, plat::CancellationToken token) {
  try {
    if (!card || !card->IsAlive()) return plat::Task<>::CompletedTask();
    if (cardModel && RestoresSelection(*cardModel)) list->SetCurrentSelectInfo(card);
    card->gameObject().SetActive(true);
    ApplyDisplayMode(*card);
    plat::Task<> init = InitializeCard(card, cardModel, token);
    if (!init.IsCompletedSuccessfully())
      return FinishCardSetUpAsync(std::move(list), std::move(card), std::move(cardModel), std::move(init), std::move(token));
    if (token.IsCancellationRequested()) return plat::Task<>::FromCanceled();
    FinishCardSetUp(list, card, cardModel);
    return plat::Task<>::CompletedTask();
  } catch (...) {
    return plat::Task<>::FromException(std::current_exception());
  }
}

plat::Task<> UICommonCardRowBase::FinishCardSetUpAsync(std::shared_ptr<UICommonListSelectableBase> list, CardPtr card,
                                                       ModelPtr cardModel, plat::Task<> init, plat::CancellationToken token) {
  co_await init;
  token.ThrowIfCancellationRequested();
  FinishCardSetUp(list, card, cardModel);
}

void UICommonCardRowBase::FinishCardSetUp(const std::shared_ptr<UICommonListSelectableBase>& list, const CardPtr& card,
                                          const ModelPtr& cardModel) {
  if (const auto button = card->selectExpansionButton.Get(*card); button && list->CommonListSetting) {
    button->SetLongPointerDownCheckTime(list->CommonListSetting->longTapTimeMs);
    button->SetEnableClickDistanceRate(list->CommonListSetting->touchEnableDistanceRate);
  }
  // Each action holds only the row's weak pointer: a tap after the row is gone does nothing.
  const auto weak = WeakSelfOf(*this);
  card->OnSelectAction = [weak](const CardPtr& tapped) {
    if (const auto row = weak.lock(); row && row->IsAlive()) row->OnSelect(tapped);
  };
  card->OnLongSelectAction = [weak](const CardPtr& tapped) {
    if (const auto row = weak.lock(); row && row->IsAlive()) row->OnLongSelect(tapped);
  };
  if (HasBackClick())
    card->OnBackClickAction = [weak](const CardPtr& tapped) {
      if (const auto row = weak.lock(); row && row->IsAlive()) row->OnBackClick(tapped);
    };
  else
    card->OnBackClickAction = nullptr;
  AfterCardSetUp(list, card, cardModel);
}

void UICommonCardRowBase::Forward(const CardPtr& card, void (UICommonListSelectableBase::*forward)(const UICommonListBase::CardPtr&)) {
  // A row still binding passes nothing on: its cards may show another item's data.
  if (IsLoading()) return;
  const auto list = _owner.lock();
  if (!list) return;
  ((*list).*forward)(AsKindCard(card));
}

void UICommonCardRowBase::OnSelect(const CardPtr& card) { Forward(card, &UICommonListSelectableBase::OnSelectDetail); }
void UICommonCardRowBase::OnLongSelect(const CardPtr& card) { Forward(card, &UICommonListSelectableBase::OnLongSelectDetail); }
void UICommonCardRowBase::OnBackClick(const CardPtr& card) { Forward(card, &UICommonListSelectableBase::OnBackClickDetail); }

}  // namespace nerolu
