#include "game/ui/list/tackle/UICommonTackleList.h"

#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "game/ui/controls/ControlSupport.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

UICommonTackleListItem::UICommonTackleListItem(const UICommonTackleListItem& other)
    : Cloneable(other),
      tackleDetailLeft(kiv::ComponentLink<UITackleDetailInfo>::CopyFor(other.tackleDetailLeft, other)),
      tackleDetailRight(kiv::ComponentLink<UITackleDetailInfo>::CopyFor(other.tackleDetailRight, other)),
      displayListType(other.displayListType),
      _currentDisplayMode(other._currentDisplayMode) {}
// A copy has been bound by no list yet.

std::optional<UITackleDetailInfo::DisplayMode> UICommonTackleListItem::DisplayModeOf(CommonListType listType) noexcept {
  using Mode = UITackleDetailInfo::DisplayMode;
  switch (listType) {
    case CommonListType::Tackle: return Mode::PointValueMode;
    case CommonListType::TackleRepair: return Mode::LevelMode;
    case CommonListType::TackleMint: return Mode::MintMode;
    case CommonListType::MarketTackle: return Mode::MarketMode;
    default: return std::nullopt;
  }
}

namespace {

using CardAction = CommonListItemDetailInfoBase::CardAction;
using TackleRowForward = void (UICommonTackleListItem::*)(const std::shared_ptr<CommonListItemDetailInfoBase>&);

/// A card action of a row: passes the card on to the row while the row is alive. It holds
/// only the row's weak pointer, so a tap after the row is gone does nothing.
struct RowAction {
  std::weak_ptr<UICommonTackleListItem> row;
  const UICommonTackleListItem* identity;  // compared only, never followed
  TackleRowForward forward;
  void operator()(const std::shared_ptr<CommonListItemDetailInfoBase>& tapped) const {
    if (const auto target = row.lock(); target && target->IsAlive()) ((*target).*forward)(tapped);
  }
};

/// The owner as the tackle list, or null when it is another component. The owner is of that
/// class exactly in every list the game makes, so the type test costs no cast search then.
std::shared_ptr<UICommonTackleList> ListOf(const std::shared_ptr<plat::Component>& owner) {
  if (!owner) return nullptr;
  plat::Component* const raw = owner.get();
  if (typeid(*raw) == typeid(UICommonTackleList)) return std::shared_ptr<UICommonTackleList>(owner, static_cast<UICommonTackleList*>(raw));
  return std::dynamic_pointer_cast<UICommonTackleList>(owner);
}

/// Whether `action` is `row`'s own action passing taps to `forward`.
bool IsRowAction(const CardAction& action, const UICommonTackleListItem& row, TackleRowForward forward) {
  // A row alive at the same address is the same row: no lock needed.
  const auto* own = action.target<RowAction>();
  return own && own->identity == &row && own->forward == forward && !own->row.expired();
}

}  // namespace

// The cleared actions that are the row's own are kept aside and given back at the next
// set-up, so a rebinding makes no new function objects.
void UICommonTackleListItem::ClearAll() {
  const kiv::ComponentLink<UITackleDetailInfo>* links[] = {&tackleDetailLeft, &tackleDetailRight};
  for (std::size_t side = 0; side < 2; ++side) {
    if (const auto card = links[side]->Get(*this)) {
      const std::pair<CardAction*, TackleRowForward> actions[] = {{&card->OnSelectAction, &UICommonTackleListItem::OnSelect},
                                                           {&card->OnLongSelectAction, &UICommonTackleListItem::OnLongSelect}};
      for (std::size_t a = 0; a < 2; ++a) {
        if (IsRowAction(*actions[a].first, *this, actions[a].second)) _spareActions[side][a] = std::move(*actions[a].first);
        *actions[a].first = nullptr;
      }
    }
  }
}

// The binding's steps: the left card, the right card (or its hiding), the row view model,
// the base's showing. A binding whose steps all end at once (the usual scrolled row) runs
// without a coroutine frame; one whose step is still running goes on in ContinueItemDataAsync.
plat::Task<> UICommonTackleListItem::UpdateItemData(std::any data, std::shared_ptr<plat::Component> owner,
                                                    plat::CancellationToken token) {
  try {
    ClearAll();
    const auto* held = std::any_cast<std::shared_ptr<UICommonTackleListItemViewModel>>(&data);
    auto list = ListOf(owner);
    if (!held || !*held || !list || !(*held)->TackleDetailDataList) return plat::Task<>::CompletedTask();
    auto model = *held;
    StartLoading();
    // The entries are the screen's: take the two models now, whatever it does meanwhile.
    const auto& entries = *model->TackleDetailDataList;
    if (entries.empty()) throw std::out_of_range("a tackle row without entries");
    auto leftModel = entries[0].DetailInfo;
    auto rightModel = entries.size() == 2 ? entries[1].DetailInfo : nullptr;
    const bool hasRight = entries.size() == 2;
    // A binding that goes on later holds the row meanwhile.
    const auto pending = [&](BindStep step, plat::Task<> running) {
      auto self = std::static_pointer_cast<UICommonTackleListItem>(WeakSelfOf(*this).lock());
      return ContinueItemDataAsync(std::move(self), step, std::move(running), std::move(model), std::move(list),
                                   std::move(rightModel), hasRight, std::move(data), std::move(owner), std::move(token));
    };

    plat::Task<> left = InitializeTackleDetailInfo(list, tackleDetailLeft.Get(*this), std::move(leftModel), displayListType, token);
    if (!left.IsCompletedSuccessfully()) return pending(BindStep::Left, std::move(left));
    if (plat::Task<> right = BindRight(list, rightModel, hasRight, token); !right.IsCompletedSuccessfully())
      return pending(BindStep::Right, std::move(right));
    if (token.IsCancellationRequested()) return plat::Task<>::FromCanceled();
    // The steps after this one do not need the row model: the binding takes it.
    plat::Task<> bind = SetViewModelAsync(std::move(model), token, false);
    if (!bind.IsCompletedSuccessfully()) return pending(BindStep::View, std::move(bind));
    _owner = list;
    plat::Task<> base = UICommonListItemBase::UpdateItemData(std::move(data), std::move(owner), token);
    if (!base.IsCompletedSuccessfully()) return pending(BindStep::Base, std::move(base));
    EndLoading();
    return plat::Task<>::CompletedTask();
  } catch (...) {
    return plat::Task<>::FromException(std::current_exception());
  }
}

plat::Task<> UICommonTackleListItem::BindRight(const std::shared_ptr<UICommonTackleList>& list,
                                               const std::shared_ptr<UITackleDetailInfoViewModel>& rightModel, bool hasRight,
                                               const plat::CancellationToken& token) {
  if (hasRight) return InitializeTackleDetailInfo(list, tackleDetailRight.Get(*this), rightModel, displayListType, token);
  if (const auto card = tackleDetailRight.Get(*this); card && card->IsAlive()) card->gameObject().SetActive(false);
  return plat::Task<>::CompletedTask();
}

plat::Task<> UICommonTackleListItem::ContinueItemDataAsync(std::shared_ptr<UICommonTackleListItem> self, BindStep step,
                                                           plat::Task<> running,
                                                           std::shared_ptr<UICommonTackleListItemViewModel> model,
                                                           std::shared_ptr<UICommonTackleList> list,
                                                           std::shared_ptr<UITackleDetailInfoViewModel> rightModel, bool hasRight,
                                                           std::any data, std::shared_ptr<plat::Component> owner,
                                                           plat::CancellationToken token) {
  const auto keep = std::move(self);
  co_await running;
  if (step < BindStep::Right) {
    plat::Task<> right = BindRight(list, rightModel, hasRight, token);
    co_await right;
  }
  if (step < BindStep::View) {
    token.ThrowIfCancellationRequested();
    plat::Task<> bind = SetViewModelAsync(model, token, false);
    co_await bind;
  }
  if (step < BindStep::Base) {
    _owner = list;
    plat::Task<> base = UICommonListItemBase::UpdateItemData(std::move(data), std::move(owner), token);
    co_await base;
  }
  EndLoading();
}

// A card whose drawing ends at once is set up without a coroutine frame (the usual case of
// a scrolled row); one still drawing is finished when its drawing ends, as before.
plat::Task<> UICommonTackleListItem::InitializeTackleDetailInfo(const std::shared_ptr<UICommonTackleList>& list,
                                                                std::shared_ptr<UITackleDetailInfo> card,
                                                                std::shared_ptr<UITackleDetailInfoViewModel> cardViewModel,
                                                                CommonListType listType, const plat::CancellationToken& token) {
  try {
    if (!list || !card || !card->IsAlive()) return plat::Task<>::CompletedTask();
    if (cardViewModel && cardViewModel->IsDisplaySelected) list->SetCurrentSelectInfo(card);
    card->gameObject().SetActive(true);
    if (const auto mode = DisplayModeOf(listType)) _currentDisplayMode = *mode;
    card->SetDisplayMode(_currentDisplayMode);
    plat::Task<> init = card->InitializeAsync(std::move(cardViewModel), token);
    if (!init.IsCompletedSuccessfully()) return FinishTackleDetailInfoAsync(list, std::move(card), std::move(init), token);
    if (token.IsCancellationRequested()) return plat::Task<>::FromCanceled();
    FinishTackleDetailInfo(*list, *card);
    return plat::Task<>::CompletedTask();
  } catch (...) {
    return plat::Task<>::FromException(std::current_exception());
  }
}

plat::Task<> UICommonTackleListItem::FinishTackleDetailInfoAsync(std::shared_ptr<UICommonTackleList> list,
                                                                 std::shared_ptr<UITackleDetailInfo> card, plat::Task<> init,
                                                                 plat::CancellationToken token) {
  co_await init;
  token.ThrowIfCancellationRequested();
  FinishTackleDetailInfo(*list, *card);
}

void UICommonTackleListItem::FinishTackleDetailInfo(UICommonTackleList& list, UITackleDetailInfo& card) {
  if (const auto button = card.selectExpansionButton.Get(card); button && list.CommonListSetting) {
    button->SetLongPointerDownCheckTime(list.CommonListSetting->longTapTimeMs);
    button->SetEnableClickDistanceRate(list.CommonListSetting->touchEnableDistanceRate);
  }
  // The actions the row kept aside when it cleared them (ClearAll keeps only the row's own),
  // else new ones; a back click that is already the row's own stays.
  const std::size_t side = &card == tackleDetailLeft.Get(*this).get() ? 0 : 1;
  const std::pair<CardAction*, TackleRowForward> actions[] = {{&card.OnSelectAction, &UICommonTackleListItem::OnSelect},
                                                       {&card.OnLongSelectAction, &UICommonTackleListItem::OnLongSelect}};
  for (std::size_t a = 0; a < 2; ++a) {
    CardAction& spare = _spareActions[side][a];
    if (spare)
      *actions[a].first = std::move(spare);
    else
      *actions[a].first = RowAction{WeakSelfOf(*this), this, actions[a].second};
    spare = nullptr;
  }
  if (!IsRowAction(card.OnBackClickAction, *this, &UICommonTackleListItem::OnBackClick))
    card.OnBackClickAction = RowAction{WeakSelfOf(*this), this, &UICommonTackleListItem::OnBackClick};
}

void UICommonTackleListItem::Forward_(const std::shared_ptr<CommonListItemDetailInfoBase>& card, Forward forward) {
  // A row still binding passes nothing on: its cards may show another item's data.
  if (IsLoading()) return;
  const auto list = _owner.lock();
  if (!list) return;
  const auto tackle = std::dynamic_pointer_cast<UITackleDetailInfo>(card);
  ((*list).*forward)(tackle);
}

void UICommonTackleListItem::OnSelect(const std::shared_ptr<CommonListItemDetailInfoBase>& card) {
  Forward_(card, &UICommonListSelectableBase::OnSelectDetail);
}

void UICommonTackleListItem::OnLongSelect(const std::shared_ptr<CommonListItemDetailInfoBase>& card) {
  Forward_(card, &UICommonListSelectableBase::OnLongSelectDetail);
}

void UICommonTackleListItem::OnBackClick(const std::shared_ptr<CommonListItemDetailInfoBase>& card) {
  Forward_(card, &UICommonListSelectableBase::OnBackClickDetail);
}

}  // namespace nerolu
