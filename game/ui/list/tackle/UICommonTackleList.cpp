#include "game/ui/list/tackle/UICommonTackleList.h"

#include <stdexcept>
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

void UICommonTackleListItem::ClearAll() {
  for (const auto* link : {&tackleDetailLeft, &tackleDetailRight}) {
    if (const auto card = link->Get(*this)) {
      card->OnSelectAction = nullptr;
      card->OnLongSelectAction = nullptr;
    }
  }
}

plat::Task<> UICommonTackleListItem::UpdateItemData(std::any data, std::shared_ptr<plat::Component> owner,
                                                    plat::CancellationToken token) {
  ClearAll();
  const auto* held = std::any_cast<std::shared_ptr<UICommonTackleListItemViewModel>>(&data);
  const auto list = std::dynamic_pointer_cast<UICommonTackleList>(owner);
  if (!held || !*held || !list || !(*held)->TackleDetailDataList) co_return;
  const auto model = *held;
  const auto self = WeakSelfOf(*this).lock();
  StartLoading();
  // The entries are the screen's: take the two models now, whatever it does meanwhile.
  const auto& entries = *model->TackleDetailDataList;
  if (entries.empty()) throw std::out_of_range("a tackle row without entries");
  const auto leftModel = entries[0].DetailInfo;
  const auto rightModel = entries.size() == 2 ? entries[1].DetailInfo : nullptr;
  const bool hasRight = entries.size() == 2;

  plat::Task<> left = InitializeTackleDetailInfo(list, tackleDetailLeft.Get(*this), leftModel, displayListType, token);
  co_await left;
  if (hasRight) {
    plat::Task<> right = InitializeTackleDetailInfo(list, tackleDetailRight.Get(*this), rightModel, displayListType, token);
    co_await right;
  } else if (const auto card = tackleDetailRight.Get(*this); card && card->IsAlive()) {
    card->gameObject().SetActive(false);
  }
  token.ThrowIfCancellationRequested();
  plat::Task<> bind = SetViewModelAsync(model, token, false);
  co_await bind;
  _owner = list;
  plat::Task<> base = UICommonListItemBase::UpdateItemData(std::move(data), std::move(owner), token);
  co_await base;
  EndLoading();
}

// A card whose drawing ends at once is set up without a coroutine frame (the usual case of
// a scrolled row); one still drawing is finished when its drawing ends, as before.
plat::Task<> UICommonTackleListItem::InitializeTackleDetailInfo(std::shared_ptr<UICommonTackleList> list,
                                                                std::shared_ptr<UITackleDetailInfo> card,
                                                                std::shared_ptr<UITackleDetailInfoViewModel> cardViewModel,
                                                                CommonListType listType, plat::CancellationToken token) {
  try {
    if (!list || !card || !card->IsAlive()) return plat::Task<>::CompletedTask();
    if (cardViewModel && cardViewModel->IsDisplaySelected) list->SetCurrentSelectInfo(card);
    card->gameObject().SetActive(true);
    if (const auto mode = DisplayModeOf(listType)) _currentDisplayMode = *mode;
    card->SetDisplayMode(_currentDisplayMode);
    plat::Task<> init = card->InitializeAsync(std::move(cardViewModel), token);
    if (!init.IsCompletedSuccessfully()) return FinishTackleDetailInfoAsync(std::move(list), std::move(card), std::move(init), std::move(token));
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
  // Each action holds only the row's weak pointer, so it fits in the function object itself
  // (no heap block per card and rebinding).
  const auto weak = WeakSelfOf(*this);
  card.OnSelectAction = [weak](const std::shared_ptr<CommonListItemDetailInfoBase>& tapped) {
    if (const auto row = weak.lock(); row && row->IsAlive()) row->OnSelect(tapped);
  };
  card.OnLongSelectAction = [weak](const std::shared_ptr<CommonListItemDetailInfoBase>& tapped) {
    if (const auto row = weak.lock(); row && row->IsAlive()) row->OnLongSelect(tapped);
  };
  card.OnBackClickAction = [weak](const std::shared_ptr<CommonListItemDetailInfoBase>& tapped) {
    if (const auto row = weak.lock(); row && row->IsAlive()) row->OnBackClick(tapped);
  };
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
