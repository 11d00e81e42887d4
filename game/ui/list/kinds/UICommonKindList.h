#pragma once
// The list and row templates of the list kinds, over a kind description K:
//   K::Card          the card class the rows show;
//   K::RowViewModel  the row view model class;
//   K::CardCount     1 or 2;
//   K::Cards(model)  the card view models of a row model: for two-card kinds a pointer to
//                    its optional entry list (none: no list), for one-card kinds the card's
//                    view model;
// and optionally K::RestoresSelection (true: a card whose model has IsDisplaySelected
// becomes the list's selection), K::HasBackClick (false: back clicks do nothing) and
// K::DisplayModeOf(listType) (the card mode a row serving that kind gives its cards, or
// none to keep the row's). All the work is in UICommonCardRowBase; the templates only name
// the types, so each kind costs one small instantiation.

#include <any>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/list/base/UICommonListBase.h"
#include "game/ui/list/kinds/UICommonCardRowBase.h"

namespace nerolu {

template <class K>
class UICommonKindList final : public plat::Cloneable<UICommonKindList<K>, UICommonListSelectable<typename K::Card>> {
 public:
  UICommonKindList() = default;
  UICommonKindList(const UICommonKindList& other) = default;
};

template <class K>
class UICommonKindListItemCore : public UICommonCardRowBase {
 public:
  using Card = typename K::Card;
  using RowViewModel = typename K::RowViewModel;
  using CardViewModel = typename decltype(std::declval<const Card&>().CurrentViewModel())::element_type;
  using List = UICommonKindList<K>;
  static constexpr std::size_t kCards = K::CardCount;
  static_assert(kCards == 1 || kCards == 2, "a row shows one card or two");

  /// The row's cards: the left (or only) card, and the right one of a two-card row.
  kiv::ComponentLink<Card> cardLeft;
  kiv::ComponentLink<Card> cardRight;

  [[nodiscard]] std::shared_ptr<RowViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<RowViewModel>(ViewModel());
  }
  [[nodiscard]] std::shared_ptr<List> Owner() const { return std::dynamic_pointer_cast<List>(OwnerList()); }

 protected:
  UICommonKindListItemCore() = default;
  UICommonKindListItemCore(const UICommonKindListItemCore& other)
      : UICommonCardRowBase(other),
        cardLeft(kiv::ComponentLink<Card>::CopyFor(other.cardLeft, other)),
        cardRight(kiv::ComponentLink<Card>::CopyFor(other.cardRight, other)),
        currentMode_(other.currentMode_) {}

  [[nodiscard]] CardPtr CardAt(std::size_t index) const override {
    if (index == 0) return cardLeft.Get(*this);
    if (index == 1 && kCards == 2) return cardRight.Get(*this);
    return nullptr;
  }
  [[nodiscard]] std::size_t CardCount() const noexcept override { return kCards; }
  [[nodiscard]] ModelPtr RowModelOf(const std::any& data) const override {
    const auto* held = std::any_cast<std::shared_ptr<RowViewModel>>(&data);
    return held ? *held : nullptr;
  }
  [[nodiscard]] std::shared_ptr<UICommonListSelectableBase> ListOf(const std::shared_ptr<plat::Component>& owner) const override {
    return std::dynamic_pointer_cast<List>(owner);
  }
  [[nodiscard]] std::optional<CardModels> CardModelsOf(const kiv::ViewModelBase& rowModel) const override {
    const auto& model = static_cast<const RowViewModel&>(rowModel);
    if constexpr (kCards == 2) {
      const auto& entries = K::Cards(model);
      if (!entries) return std::nullopt;
      CardModels models;
      models.count = entries->size();
      if (models.count > 0) models.left = (*entries)[0].DetailInfo;
      if (models.count > 1) models.right = (*entries)[1].DetailInfo;
      return models;
    } else {
      return CardModels{K::Cards(model), nullptr, 1};
    }
  }
  plat::Task<> InitializeCard(const CardPtr& card, const ModelPtr& cardModel, plat::CancellationToken token) override {
    return std::static_pointer_cast<Card>(card)->InitializeAsync(std::dynamic_pointer_cast<CardViewModel>(cardModel),
                                                                 std::move(token));
  }
  [[nodiscard]] CardPtr AsKindCard(const CardPtr& card) const override { return std::dynamic_pointer_cast<Card>(card); }
  [[nodiscard]] bool RestoresSelection(const kiv::ViewModelBase& cardModel) const override {
    if constexpr (requires { requires K::RestoresSelection; }) {
      const auto* model = dynamic_cast<const CardViewModel*>(&cardModel);
      return model && model->IsDisplaySelected;
    } else {
      return false;
    }
  }
  [[nodiscard]] bool HasBackClick() const noexcept override {
    if constexpr (requires { K::HasBackClick; }) return K::HasBackClick;
    return true;
  }
  void ApplyDisplayMode(CommonListItemDetailInfoBase& card) override {
    if constexpr (requires { K::DisplayModeOf(displayListType); }) {
      if (const auto mode = K::DisplayModeOf(displayListType)) currentMode_ = static_cast<std::int32_t>(*mode);
      using Mode = typename Card::DisplayMode;
      static_cast<Card&>(card).SetDisplayMode(static_cast<Mode>(currentMode_));
    }
  }

 public:
  /// The mode the row gives its cards (kinds with display modes; 0 on a fresh row).
  [[nodiscard]] std::int32_t CurrentDisplayMode() const noexcept { return currentMode_; }

 private:
  std::int32_t currentMode_ = 0;
};

template <class K>
class UICommonKindListItem final : public plat::Cloneable<UICommonKindListItem<K>, UICommonKindListItemCore<K>> {
 public:
  UICommonKindListItem() = default;
  UICommonKindListItem(const UICommonKindListItem& other) = default;
};

}  // namespace nerolu
