#include "game/ui/list/kinds/UICommonCardRowBase.h"

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/ui/controls/ControlSupport.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

using CardAction = std::function<void(const UICommonCardRowBase::CardPtr&)>;
using RowForward = void (UICommonCardRowBase::*)(const UICommonCardRowBase::CardPtr&);

// A card action that passes a tap on to a row, holding only the row's weak pointer: a tap
// after the row is gone does nothing.
struct RowTap {
  std::weak_ptr<UICommonCardRowBase> row;
  RowForward forward;
  void operator()(const UICommonCardRowBase::CardPtr& tapped) const {
    if (const auto target = row.lock(); target && target->IsAlive()) ((*target).*forward)(tapped);
  }
};

// The row actions cleared at a rebinding, kept for the next set-up, which points them at its
// row in place: a scrolled row's rebinding then allocates no action. Only empty ones (no row)
// are kept, and only a few.
constexpr std::size_t kSpareTaps = 16;
thread_local std::vector<CardAction> t_spareTaps;

void Clear(CardAction& action) {
  if (auto* tap = action.target<RowTap>(); tap && t_spareTaps.size() < kSpareTaps) {
    tap->row.reset();
    if (t_spareTaps.capacity() == 0) t_spareTaps.reserve(kSpareTaps);
    t_spareTaps.push_back(std::move(action));
  }
  action = nullptr;
}

// Points `tap` at `row`; the weak pointer is left alone when it already names the row.
void Point(RowTap& tap, const std::weak_ptr<UICommonCardRowBase>& row, RowForward forward) {
  if (tap.row.owner_before(row) || row.owner_before(tap.row)) tap.row = row;
  tap.forward = forward;
}

void SetTap(CardAction& action, const std::weak_ptr<UICommonCardRowBase>& row, RowForward forward) {
  if (auto* tap = action.target<RowTap>()) {
    Point(*tap, row, forward);
    return;
  }
  if (!t_spareTaps.empty()) {
    CardAction spare = std::move(t_spareTaps.back());
    t_spareTaps.pop_back();
    Point(*spare.target<RowTap>(), row, forward);
    action = std::move(spare);
    return;
  }
  action = RowTap{row, forward};
}

}  // namespace

void UICommonCardRowBase::ClearAll() {
  for (std::size_t i = 0; i < CardCount(); ++i)
    if (const auto card = CardAt(i)) {
      Clear(card->OnSelectAction);
      Clear(card->OnLongSelectAction);
    }
}

// A binding whose steps all end at once (a scrolled row with cached pictures) runs without
// a coroutine frame; at the first step still running, the rest waits for it in one.
plat::Task<> UICommonCardRowBase::UpdateItemData(std::any data, std::shared_ptr<plat::Component> owner,
                                                 plat::CancellationToken token) {
  // The binding from the row's start of loading on, one step at a time.
  struct Binding {
    UICommonCardRowBase* row;
    std::shared_ptr<UICommonCardRowBase> self;
    ModelPtr model;
    std::shared_ptr<UICommonListSelectableBase> list;
    CardModels cards;
    std::any data;
    std::shared_ptr<plat::Component> owner;
    plat::CancellationToken token;
    int step = 0;

    // Runs the steps from `step` on, up to the first task that has not ended, which it
    // returns (`step` names the one after it); an invalid task once the binding is done.
    plat::Task<> Advance() {
      for (;;) {
        plat::Task<> task;
        switch (step++) {
          case 0:
            task = row->SetUpCard(list, row->CardAt(0), cards.left, token);
            break;
          case 1:
            if (row->CardCount() != 2) continue;
            if (cards.count == 2) {
              task = row->SetUpCard(list, row->CardAt(1), cards.right, token);
            } else if (const auto right = row->CardAt(1); right && right->IsAlive()) {
              right->gameObject().SetActive(false);
            }
            break;
          case 2:
            if (!self->IsAlive()) return {};
            row->AfterCardsSetUp();
            token.ThrowIfCancellationRequested();
            task = row->SetViewModelAsync(model, token, false);
            break;
          case 3:
            row->AfterViewBinding(model);
            row->_owner = list;
            task = row->UICommonListItemBase::UpdateItemData(std::move(data), std::move(owner), token);
            break;
          case 4:
            row->AfterShown(model);
            row->EndLoading();
            return {};
          default:
            return {};
        }
        if (!task.IsValid()) continue;
        if (!task.IsCompleted()) return task;
        task.Result();  // a failure passes on
      }
    }

    static plat::Task<> Continue(Binding binding, plat::Task<> pending) {
      while (pending.IsValid()) {
        co_await pending;
        pending = binding.Advance();
      }
    }
  };

  try {
    ClearAll();
    ModelPtr model = RowModelOf(data);
    auto list = ListOf(owner);
    if (!model || !list) return plat::Task<>::CompletedTask();
    // The screen's entries: the models are taken now, whatever it does with its list meanwhile.
    auto cards = CardModelsOf(*model);
    if (!cards) return plat::Task<>::CompletedTask();
    Binding binding{this,           WeakSelfOf(*this).lock(), std::move(model), std::move(list), std::move(*cards),
                    std::move(data), std::move(owner),         std::move(token)};
    StartLoading();
    if (binding.cards.count == 0) throw std::out_of_range("a list row without entries");
    plat::Task<> pending = binding.Advance();
    if (!pending.IsValid()) return plat::Task<>::CompletedTask();
    return Binding::Continue(std::move(binding), std::move(pending));
  } catch (...) {
    return plat::Task<>::FromException(std::current_exception());
  }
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
  SetTap(card->OnSelectAction, weak, &UICommonCardRowBase::OnSelect);
  SetTap(card->OnLongSelectAction, weak, &UICommonCardRowBase::OnLongSelect);
  if (HasBackClick())
    SetTap(card->OnBackClickAction, weak, &UICommonCardRowBase::OnBackClick);
  else
    Clear(card->OnBackClickAction);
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
