#pragma once
// The tackle list kind: the list over tackle cards, its row of two cards and the row's view
// model. The screen pairs its card view models into rows (the last row holds one when their
// number is odd) and hands the rows to the list frame; the row binds its cards to them in
// the display mode of the list kind its template serves, restores the selected mark as the
// list's selection, hands the list's touch settings to each card and turns the cards' taps,
// long presses and back clicks into selections of its list. A row is hidden while it binds;
// its cards pass no tap to the list until the binding has ended.

#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/list/base/UICommonListBase.h"
#include "game/ui/list/base/UICommonListItemBase.h"
#include "game/ui/list/frame/UICommonListFrame.h"

namespace nerolu {

class UICommonTackleList : public plat::Cloneable<UICommonTackleList, UICommonListSelectable<UITackleDetailInfo>> {
 public:
  UICommonTackleList() = default;
  UICommonTackleList(const UICommonTackleList& other) = default;
};

class UICommonTackleListItemViewModel : public kiv::ViewModelBase {
 public:
  struct ListData {
    std::shared_ptr<UITackleDetailInfoViewModel> DetailInfo;
  };

  UICommonTackleListItemViewModel() : kiv::ViewModelBase(true) {}
  explicit UICommonTackleListItemViewModel(std::vector<ListData> entries)
      : kiv::ViewModelBase(true), TackleDetailDataList(std::move(entries)) {}

  /// One or two entries, the left card's first; none when unset.
  std::optional<std::vector<ListData>> TackleDetailDataList;
};

class UICommonTackleListItem : public plat::Cloneable<UICommonTackleListItem, UICommonListItemBase> {
 public:
  UICommonTackleListItem() = default;
  UICommonTackleListItem(const UICommonTackleListItem& other);

  kiv::ComponentLink<UITackleDetailInfo> tackleDetailLeft;
  kiv::ComponentLink<UITackleDetailInfo> tackleDetailRight;
  CommonListType displayListType = CommonListType::Tackle;

  /// Binds the row to `data` (a shared UICommonTackleListItemViewModel) for `owner` (a
  /// UICommonTackleList). Other data or another list leaves the row as it was, its taps
  /// cleared; a row model without entries fails with std::out_of_range and the row stays
  /// hidden.
  plat::Task<> UpdateItemData(std::any data, std::shared_ptr<plat::Component> owner, plat::CancellationToken token) override;
  /// Clears the tap and long-press actions of both cards (back clicks stay).
  void ClearAll();
  /// Prepares one card: selection restore, mode of the kind, binding, touch settings, actions.
  plat::Task<> InitializeTackleDetailInfo(const std::shared_ptr<UICommonTackleList>& list, std::shared_ptr<UITackleDetailInfo> card,
                                          std::shared_ptr<UITackleDetailInfoViewModel> cardViewModel,
                                          CommonListType listType, const plat::CancellationToken& token);
  void OnSelect(const std::shared_ptr<CommonListItemDetailInfoBase>& card);
  void OnLongSelect(const std::shared_ptr<CommonListItemDetailInfoBase>& card);
  void OnBackClick(const std::shared_ptr<CommonListItemDetailInfoBase>& card);

  [[nodiscard]] std::shared_ptr<UICommonTackleListItemViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UICommonTackleListItemViewModel>(ViewModel());
  }
  [[nodiscard]] std::shared_ptr<UICommonTackleList> Owner() const { return _owner.lock(); }
  [[nodiscard]] UITackleDetailInfo::DisplayMode CurrentDisplayMode() const noexcept { return _currentDisplayMode; }
  /// The card mode a row serving `listType` gives its cards, or none to keep the row's.
  [[nodiscard]] static std::optional<UITackleDetailInfo::DisplayMode> DisplayModeOf(CommonListType listType) noexcept;

 private:
  /// The binding's steps, in order.
  enum class BindStep { Left, Right, View, Base };
  /// The right card's set-up, or its hiding in a one-card row.
  plat::Task<> BindRight(const std::shared_ptr<UICommonTackleList>& list,
                         const std::shared_ptr<UITackleDetailInfoViewModel>& rightModel, bool hasRight,
                         const plat::CancellationToken& token);
  /// The rest of a binding once `running` (step `step`) ends: the later steps, then EndLoading
  /// (`self` holds the row meanwhile).
  plat::Task<> ContinueItemDataAsync(std::shared_ptr<UICommonTackleListItem> self, BindStep step, plat::Task<> running,
                                            std::shared_ptr<UICommonTackleListItemViewModel> model,
                                            std::shared_ptr<UICommonTackleList> list,
                                            std::shared_ptr<UITackleDetailInfoViewModel> rightModel, bool hasRight,
                                            std::any data, std::shared_ptr<plat::Component> owner, plat::CancellationToken token);
  using Forward = void (UICommonListSelectableBase::*)(const UICommonListBase::CardPtr&);
  void Forward_(const std::shared_ptr<CommonListItemDetailInfoBase>& card, Forward forward);
  plat::Task<> FinishTackleDetailInfoAsync(std::shared_ptr<UICommonTackleList> list, std::shared_ptr<UITackleDetailInfo> card,
                                           plat::Task<> init, plat::CancellationToken token);
  /// The part of a card's set-up after its drawing: touch settings and actions.
  void FinishTackleDetailInfo(UICommonTackleList& list, UITackleDetailInfo& card);

  std::weak_ptr<UICommonTackleList> _owner;
  /// The row's own tap and long-press actions of each card (left, right), kept while cleared.
  CommonListItemDetailInfoBase::CardAction _spareActions[2][2];
  UITackleDetailInfo::DisplayMode _currentDisplayMode = UITackleDetailInfo::DisplayMode::AssetIdMode;
};

}  // namespace nerolu
