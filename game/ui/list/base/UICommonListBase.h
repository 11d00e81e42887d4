#pragma once
// UICommonListBase: the root of a list template. It wraps the list's scroll list and
// its pull-to-refresh and keeps what the list frame gives it (title, empty text, touch
// settings, select callback). UICommonListSelectableBase adds the selection: a tap moves
// the selected mark at once, and only the last of a quick series of selections is
// reported, one selectIntervalTimeMs (game time) after it, with the selection that was
// current at its own tap as the previous one. A card of another class than the list's is
// refused with an error and leaves the selection as it was.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/list/base/CommonListRows.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/ui/list/VirtualList.h"

namespace nerolu {

/// What a list needs of its virtualised scroll list (plat::VirtualList in the templates).
using IScrollListView = plat::IVirtualScrollList;

class UICommonListBase : public plat::Behaviour {
 public:
  using CardPtr = std::shared_ptr<CommonListItemDetailInfoBase>;
  /// The screen's callback: (selected card, is long press, previous selection); its task is not awaited.
  using SelectAction = std::function<plat::Task<>(CardPtr selected, bool isLongPress, CardPtr previous)>;

  /// The list's scroll list, or none.
  std::weak_ptr<IScrollListView> scrollRect;
  kiv::ComponentLink<PullToRequestFunction> refreshFunction;
  std::string TitleName;
  std::string EmptyListMessage;
  std::shared_ptr<const UICommonListSetting> CommonListSetting;
  SelectAction OnSelectedAction;
  std::int32_t selectedDisplayType = 0;

  [[nodiscard]] std::shared_ptr<PullToRequestFunction> RefreshFunction() const { return refreshFunction.Get(*this); }
  void SetDisableSelectDisplay(bool isDisable) noexcept { _disableSelectDisplay = isDisable; }
  [[nodiscard]] bool GetDisableSelectDisplay() const noexcept { return _disableSelectDisplay; }
  /// Keeps the callback and hands the rows to the scroll list, shared (it scrolls to the first).
  void SetListData(CommonListRows listData, SelectAction onSelectAction);
  void ChangeSelectedDisplayType(std::int32_t type) noexcept { selectedDisplayType = type; }
  /// The scroll list's position, or 0 without one.
  [[nodiscard]] float GetScrollPosition() const;
  void SetScrollPosition(float position);
  /// Moves two frames later (nothing when the scroll list is gone by then).
  void SetScrollPositionDelayed(float position);
  /// Stores the current selection (the base keeps none).
  virtual void SetCurrentSelectInfo(const CardPtr& info);

 protected:
  UICommonListBase() = default;
  UICommonListBase(const UICommonListBase& other);
  void OnDestroy() override;

  bool _disableSelectDisplay = false;
  kiv::OwnTaskScope tasks_;
};

class UICommonListSelectableBase : public UICommonListBase {
 public:
  /// Throws std::bad_cast for a card of another class (the selection stays).
  void SetCurrentSelectInfo(const CardPtr& info) override;
  [[nodiscard]] CardPtr CurrentSelectInfo() const { return _currentSelectDetailInfo.lock(); }
  /// Start the selection and return at once; a back click counts as a tap.
  void OnSelectDetail(const CardPtr& card);
  void OnLongSelectDetail(const CardPtr& card);
  void OnBackClickDetail(const CardPtr& card);
  /// True when `card` is of the class this list's rows show.
  [[nodiscard]] virtual bool IsCardOfList(const CommonListItemDetailInfoBase& card) const = 0;

 protected:
  UICommonListSelectableBase() = default;
  UICommonListSelectableBase(const UICommonListSelectableBase& other) : UICommonListBase(other) {}

 private:
  void OnSelectImplement(const CardPtr& card, bool isLong);

  std::weak_ptr<CommonListItemDetailInfoBase> _currentSelectDetailInfo;
  std::int32_t _selectRequestId = 0;
};

/// A selectable list whose rows show cards of class T.
template <class T>
class UICommonListSelectable : public UICommonListSelectableBase {
 public:
  [[nodiscard]] bool IsCardOfList(const CommonListItemDetailInfoBase& card) const override {
    return dynamic_cast<const T*>(&card) != nullptr;
  }

 protected:
  UICommonListSelectable() = default;
  UICommonListSelectable(const UICommonListSelectable& other) = default;
};

}  // namespace nerolu
