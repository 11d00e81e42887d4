/*
 * Passes rows and scroll positions on to the scroll list and turns taps on cards into delayed
 * reports to the screen. Work that has to wait, a delayed scroll or a selection report, runs in
 * tasks_ on a weak reference to the list, and OnDestroy disposes of that scope. A selection
 * changes the marks and the stored card at once; the callback given to SetListData runs only after
 * the interval, and only if no newer selection has come in.
 */
#include "game/ui/list/base/UICommonListBase.h"

#include <typeinfo>

#include "game/ui/controls/ControlSupport.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"

namespace nerolu {

UICommonListBase::UICommonListBase(const UICommonListBase& other)
    : plat::Behaviour(other),
      refreshFunction(kiv::ComponentLink<PullToRequestFunction>::CopyFor(other.refreshFunction, other)),
      TitleName(other.TitleName),
      EmptyListMessage(other.EmptyListMessage),
      CommonListSetting(other.CommonListSetting),
      selectedDisplayType(other.selectedDisplayType),
      _disableSelectDisplay(other._disableSelectDisplay) {}
// The scroll list and the select callback belong to whoever sets up the copy.

void UICommonListBase::SetListData(CommonListRows listData, SelectAction onSelectAction) {
  // The callback is stored even when there is no scroll list to take the rows.
  OnSelectedAction = std::move(onSelectAction);
  if (const auto scroll = scrollRect.lock()) scroll->SetItemData(listData.Shared(), WeakSelfOf(*this).lock());
}

float UICommonListBase::GetScrollPosition() const {
  const auto scroll = scrollRect.lock();
  return scroll ? scroll->CurrentPosition() : 0.0f;
}

void UICommonListBase::SetScrollPosition(float position) {
  if (const auto scroll = scrollRect.lock()) scroll->MovePosition(position);
}

void UICommonListBase::SetScrollPositionDelayed(float position) {
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UICommonListBase> self, plat::CancellationToken token, float position) -> plat::Task<> {
                                co_await plat::DelayFrame(2, token);
                                self->SetScrollPosition(position);
                              }),
               position);
}

void UICommonListBase::SetCurrentSelectInfo(const CardPtr&) {}

void UICommonListBase::OnDestroy() { tasks_.Dispose(); }

void UICommonListSelectableBase::SetCurrentSelectInfo(const CardPtr& info) {
  // The check comes before the store, so a throw leaves the old selection in place. Null passes
  // and clears the selection.
  if (info && !IsCardOfList(*info)) throw std::bad_cast();
  _currentSelectDetailInfo = info;
}

void UICommonListSelectableBase::OnSelectDetail(const CardPtr& card) { OnSelectImplement(card, false); }
void UICommonListSelectableBase::OnLongSelectDetail(const CardPtr& card) { OnSelectImplement(card, true); }
void UICommonListSelectableBase::OnBackClickDetail(const CardPtr& card) { OnSelectImplement(card, false); }

void UICommonListSelectableBase::OnSelectImplement(const CardPtr& card, bool isLong) {
  if (!card || !IsCardOfList(*card)) {
    plat::Debug::LogError("a card of another class was selected in a list; the selection stays");
    return;
  }
  // Each accepted tap takes a new number, which makes the waits of earlier taps stale. Taps on A,
  // B and C within one interval get 1, 2 and 3; when the first two waits end the field already
  // reads 3, so only C is reported.
  const std::int32_t requestId = ++_selectRequestId;
  // Read before the field is overwritten below. In the series A, B, C the report for C therefore
  // names B as previous, although B itself was never reported.
  const CardPtr previous = _currentSelectDetailInfo.lock();
  if (!_disableSelectDisplay) {
    // Tapping the selected card again must not switch its mark off first.
    if (previous && previous != card) previous->SetSelectDisplay(false);
    card->SetSelectDisplay(true);
  }
  _currentSelectDetailInfo = card;
  // Without settings the interval is 0. The division further down turns milliseconds into seconds,
  // so 200 waits 0.2.
  const std::int32_t intervalMs = CommonListSetting ? CommonListSetting->selectIntervalTimeMs : 0;
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UICommonListSelectableBase> self, plat::CancellationToken token, CardPtr card,
                                 CardPtr previous, bool isLong, std::int32_t requestId, std::int32_t intervalMs) -> plat::Task<> {
                                co_await plat::Delay(static_cast<double>(intervalMs) / 1000.0, token);
                                const auto list = self.Lock();
                                // The callback is looked up after the wait, so one replaced by
                                // SetListData in the meantime is the one that gets called.
                                if (requestId != list->_selectRequestId || !list->OnSelectedAction) co_return;
                                // forget: the screen's reaction runs on its own; the list does not wait for it
                                list->OnSelectedAction(card, isLong, previous).Forget();
                              }),
               card, previous, isLong, requestId, intervalMs);
}

}  // namespace nerolu
