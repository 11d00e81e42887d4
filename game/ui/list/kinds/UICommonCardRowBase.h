#pragma once
// UICommonCardRowBase: the binding every list kind's row shares, written once over the
// card base. A row shows one card, or two side by side; binding it to a row view model:
// clears the cards' taps and long presses, refuses data of another row class or a list of
// another kind (the row keeps what it showed), hides the row, sets each card up (selection
// restore where the kind has it, the kind's display mode, the card's own binding, the
// list's touch settings, the actions that turn the card's taps into selections of the
// list), hides the right card of a single-entry row, binds the row view model without a
// redraw, then shows the row and plays its entry. A two-card row model without entries
// fails with std::out_of_range and the row stays hidden. The kinds' differences are the
// hooks below; UICommonKindListItem (UICommonKindList.h) fills in the types.

#include <any>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/list/base/UICommonListBase.h"
#include "game/ui/list/base/UICommonListItemBase.h"
#include "game/ui/list/frame/UICommonListFrame.h"

namespace nerolu {

class UICommonCardRowBase : public UICommonListItemBase {
 public:
  using CardPtr = std::shared_ptr<CommonListItemDetailInfoBase>;
  using ModelPtr = std::shared_ptr<kiv::ViewModelBase>;

  /// The kind template serves (read by the kinds whose card modes depend on it).
  CommonListType displayListType = CommonListType::Tackle;

  plat::Task<> UpdateItemData(std::any data, std::shared_ptr<plat::Component> owner, plat::CancellationToken token) override;
  /// Clears the tap and long-press actions of every card (back clicks stay).
  void ClearAll();
  void OnSelect(const CardPtr& card);
  void OnLongSelect(const CardPtr& card);
  void OnBackClick(const CardPtr& card);

  /// The list that bound the row last, or none.
  [[nodiscard]] std::shared_ptr<UICommonListSelectableBase> OwnerList() const { return _owner.lock(); }

 protected:
  UICommonCardRowBase() = default;
  UICommonCardRowBase(const UICommonCardRowBase& other) : UICommonListItemBase(other), displayListType(other.displayListType) {}

  /// The card of `index` (0 left or only, 1 right), or none.
  [[nodiscard]] virtual CardPtr CardAt(std::size_t index) const = 0;
  [[nodiscard]] virtual std::size_t CardCount() const noexcept = 0;
  /// `data` as the kind's row view model, or none for another class.
  [[nodiscard]] virtual ModelPtr RowModelOf(const std::any& data) const = 0;
  /// `owner` as the kind's list, or none for another class.
  [[nodiscard]] virtual std::shared_ptr<UICommonListSelectableBase> ListOf(const std::shared_ptr<plat::Component>& owner) const = 0;
  /// The card view models a row binds: the first two entries, left first, and how many the
  /// row model has (a row shows its right card only for exactly two).
  struct CardModels {
    ModelPtr left, right;
    std::size_t count = 0;
  };
  /// The row's card view models; none when a two-card row has no list.
  [[nodiscard]] virtual std::optional<CardModels> CardModelsOf(const kiv::ViewModelBase& rowModel) const = 0;
  /// The card's own binding with its view model.
  virtual plat::Task<> InitializeCard(const CardPtr& card, const ModelPtr& cardModel, plat::CancellationToken token) = 0;
  /// `card` as the kind's card class, or none.
  [[nodiscard]] virtual CardPtr AsKindCard(const CardPtr& card) const = 0;

  // --- what kinds add ---
  /// Whether the card should become the list's selection (its model's IsDisplaySelected).
  [[nodiscard]] virtual bool RestoresSelection(const kiv::ViewModelBase&) const { return false; }
  /// Gives the card the kind's display mode, before its binding.
  virtual void ApplyDisplayMode(CommonListItemDetailInfoBase&) {}
  [[nodiscard]] virtual bool HasBackClick() const noexcept { return true; }
  /// After a card's set-up (its actions are set).
  virtual void AfterCardSetUp(const std::shared_ptr<UICommonListSelectableBase>&, const CardPtr&, const ModelPtr&) {}
  /// After every card's set-up, before the row view model is bound.
  virtual void AfterCardsSetUp() {}
  /// After the row view model is bound.
  virtual void AfterViewBinding(const ModelPtr&) {}
  /// After the row is shown, before EndLoading.
  virtual void AfterShown(const ModelPtr&) {}

 private:
  plat::Task<> SetUpCard(std::shared_ptr<UICommonListSelectableBase> list, CardPtr card, ModelPtr cardModel,
                         plat::CancellationToken token);
  /// The part of a card's set-up after its drawing: touch settings and actions.
  void FinishCardSetUp(const std::shared_ptr<UICommonListSelectableBase>& list, const CardPtr& card, const ModelPtr& cardModel);
  plat::Task<> FinishCardSetUpAsync(std::shared_ptr<UICommonListSelectableBase> list, CardPtr card, ModelPtr cardModel,
                                    plat::Task<> init, plat::CancellationToken token);
  void Forward(const CardPtr& card, void (UICommonListSelectableBase::*forward)(const UICommonListBase::CardPtr&));

  std::weak_ptr<UICommonListSelectableBase> _owner;
};

}  // namespace nerolu
