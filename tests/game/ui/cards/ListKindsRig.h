/*
 * Builds, for each kind in the table, a list with one row and its one or two cards, and returns it
 * as a KindRig that hides the concrete types. MakeKindRig serves row classes that name their own
 * list, card and model types, while MakeTackleRig serves the tackle kinds, whose card links have
 * other names. A test takes a case from AllKinds, calls its make with its type, binds what
 * rowModel returns, and compares it with boundModels. The rig's shared pointers must be kept while
 * its functions are in use, since boundModels holds the cards weakly.
 */
#pragma once
// The rigs of the list-kind tests: a row of each kind with its cards under a list, the table
// of every kind the list frame serves, and the fixture that starts the localisation system.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/protocol/ShopRecords.h"
#include "game/ui/card/shop/UIShopDetailInfo.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "platform/async/Awaitables.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "tests/game/ui/CardTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {

constexpr float kKindFrame = 0.05f;

// Makes a card with the links that the list kinds' cards have in common. The remaining links of
// the concrete card stay unset, so it suits default view models and not a check of drawn texts.
template <class Card>
std::shared_ptr<Card> KindCard(const std::string& name, plat::GameObject* parent) {
  auto object = plat::GameObject::CreateUI(name, parent);
  auto card = object->AddComponent<Card>();
  const auto child = [&object](const char* n) {
    return plat::GameObject::CreateUI(n, object.get())->template GetComponent<plat::RectTransform>();
  };
  card->bgRect.Set(child("Bg"));
  const auto select = child("Select");
  card->selectButtonRect.Set(select);
  // The button sits on the same object as the select rectangle, so both links lead to one place on
  // the card.
  card->selectExpansionButton.Set(select->gameObject().template AddComponent<kiv::KivExpansionButton>());
  card->selectedRect.Set(child("Selected"));
  return card;
}

/// One kind's rig, type-erased for the table.
struct KindRig {
  std::shared_ptr<plat::GameObject> listObject, rowObject;
  std::shared_ptr<UICommonListSelectableBase> list;
  std::shared_ptr<UICommonListItemBase> row;
  std::vector<std::shared_ptr<CommonListItemDetailInfoBase>> cards;
  /// A row view model of `count` entries (of default card view models).
  std::function<std::any(int count)> rowModel;
  /// The card view models the cards are bound to now.
  std::function<std::vector<std::shared_ptr<kiv::IViewModelBase>>()> boundModels;
};

// One entry of the table: the kind, what a test should expect of it, and how to build it. The card
// count is written out by hand, so it can be compared with the rig's own cards. The maker is given
// the type because one maker may serve several kinds.
struct KindCase {
  CommonListType type;
  int cards;
  bool backClick;
  std::function<KindRig(CommonListType)> make;
};

template <class Row>
KindRig MakeKindRig(CommonListType type) {
  using List = typename Row::List;
  using Card = typename Row::Card;
  using RowModel = typename Row::RowViewModel;
  using CardModel = typename Row::CardViewModel;
  KindRig rig;
  rig.listObject = plat::GameObject::CreateUI("List");
  auto list = rig.listObject->AddComponent<List>();
  list->CommonListSetting = std::make_shared<UICommonListSetting>();
  rig.list = list;
  rig.rowObject = plat::GameObject::CreateUI("Row", rig.listObject.get());
  auto row = rig.rowObject->template AddComponent<Row>();
  // The type comes from the caller, as one row class can stand for two kinds: the tackle box row
  // serves both TackleBox and MarketTackleBox.
  row->displayListType = type;
  rig.row = row;
  auto left = KindCard<Card>("Left", rig.rowObject.get());
  row->cardLeft.Set(left);
  rig.cards.push_back(left);
  // Decided at compile time, because a row with one card need not have a cardRight link, and a
  // plain if would not compile for it.
  if constexpr (Row::kCards == 2) {
    auto right = KindCard<Card>("Right", rig.rowObject.get());
    row->cardRight.Set(right);
    rig.cards.push_back(right);
  }
  // The count matters just for rows with two cards: 0 gives an empty row and 1 leaves the right
  // card without an entry. A row with one card gets a single card model whatever the count.
  rig.rowModel = [](int count) -> std::any {
    auto model = std::make_shared<RowModel>();
    if constexpr (Row::kCards == 2) {
      std::vector<typename RowModel::ListData> entries;
      for (int i = 0; i < count; ++i) entries.push_back({std::make_shared<CardModel>()});
      model = std::make_shared<RowModel>(std::move(entries));
    } else {
      (void)count;
      // One-card row models name their card field differently, so the field is picked by what
      // compiles. A new row model needs one of these names or DetailInfo, which is the last
      // resort; otherwise the template fails to build.
      if constexpr (requires { model->DetailInfoViewModel; }) model->DetailInfoViewModel = std::make_shared<CardModel>();
      else if constexpr (requires { model->ZavoTabButton; }) model->ZavoTabButton = std::make_shared<CardModel>();
      else if constexpr (requires { model->TransferNftViewModel; }) model->TransferNftViewModel = std::make_shared<CardModel>();
      else model->DetailInfo = std::make_shared<CardModel>();
    }
    return model;
  };
  // Weak pointers keep the function from holding the cards alive. A card that is gone gives null
  // in its place, so the positions still match left and right.
  std::vector<std::weak_ptr<Card>> weakCards;
  for (const auto& card : rig.cards) weakCards.push_back(std::static_pointer_cast<Card>(card));
  rig.boundModels = [weakCards] {
    std::vector<std::shared_ptr<kiv::IViewModelBase>> models;
    for (const auto& weak : weakCards) {
      const auto card = weak.lock();
      models.push_back(card ? card->ViewModel() : nullptr);
    }
    return models;
  };
  return rig;
}

/// A member card whose drawing waits two frames before it draws.
class ListKindsSlowMemberCard : public plat::Cloneable<ListKindsSlowMemberCard, UIMemberDetailInfo> {
 public:
  ListKindsSlowMemberCard() = default;
  ListKindsSlowMemberCard(const ListKindsSlowMemberCard& other) = default;
  plat::Task<> UpdateViewAsync(std::int32_t flag, plat::CancellationToken token) override {
    co_await plat::DelayFrame(2, token);
    // The base class is named outright, as a plain call would come back to this override. The two
    // frames of delay leave time for something else to happen to the row before the card draws.
    plat::Task<> draw = UIMemberDetailInfo::UpdateViewAsync(flag, token);
    co_await draw;
  }
};

// Does the work of MakeKindRig for the tackle row, which calls its links tackleDetailLeft and
// tackleDetailRight. It builds two cards in every case.
inline KindRig MakeTackleRig(CommonListType type) {
  KindRig rig;
  rig.listObject = plat::GameObject::CreateUI("List");
  auto list = rig.listObject->AddComponent<UICommonTackleList>();
  list->CommonListSetting = std::make_shared<UICommonListSetting>();
  rig.list = list;
  rig.rowObject = plat::GameObject::CreateUI("Row", rig.listObject.get());
  auto row = rig.rowObject->AddComponent<UICommonTackleListItem>();
  row->displayListType = type;
  rig.row = row;
  auto left = KindCard<UITackleDetailInfo>("Left", rig.rowObject.get());
  auto right = KindCard<UITackleDetailInfo>("Right", rig.rowObject.get());
  row->tackleDetailLeft.Set(left);
  row->tackleDetailRight.Set(right);
  rig.cards = {left, right};
  rig.rowModel = [](int count) -> std::any {
    std::vector<UICommonTackleListItemViewModel::ListData> entries;
    for (int i = 0; i < count; ++i) entries.push_back({std::make_shared<UITackleDetailInfoViewModel>()});
    return std::make_shared<UICommonTackleListItemViewModel>(std::move(entries));
  };
  // Both cards must still exist when this is called, as the locked pointers are used without a
  // check.
  rig.boundModels = [left = std::weak_ptr(left), right = std::weak_ptr(right)] {
    return std::vector<std::shared_ptr<kiv::IViewModelBase>>{left.lock()->ViewModel(), right.lock()->ViewModel()};
  };
  return rig;
}

inline std::vector<KindCase> AllKinds() {
  using T = CommonListType;
  // Kinds that share a row class share a maker, and the type passed to make is what sets them
  // apart. The back click is off for TransferHistory and SwapTokenSelect alone.
  return {
      {T::Tackle, 2, true, MakeTackleRig},
      {T::TackleRepair, 2, true, MakeTackleRig},
      {T::TackleMint, 2, true, MakeTackleRig},
      {T::TackleBox, 2, true, MakeKindRig<UICommonTackleBoxListItem>},
      {T::Other, 2, true, MakeKindRig<UICommonOtherListItem>},
      {T::Land, 2, true, MakeKindRig<UICommonLandListItem>},
      {T::Shop, 1, true, MakeKindRig<UICommonShopListItem>},
      {T::MarketTackle, 2, true, MakeTackleRig},
      {T::MarketTackleBox, 2, true, MakeKindRig<UICommonTackleBoxListItem>},
      {T::MarketOther, 2, true, MakeKindRig<UICommonOtherListItem>},
      {T::TransferHistory, 1, false, MakeKindRig<UICommonTransferHistoryListItem>},
      {T::SwapTokenSelect, 1, false, MakeKindRig<UICommonSwapTokenSelectListItem>},
      {T::Zavo, 2, true, MakeKindRig<UICommonZavoListItem>},
      {T::Ranking, 1, true, MakeKindRig<UICommonRankingListItem>},
      {T::Item, 2, true, MakeKindRig<UICommonItemListItem>},
      {T::TokenCraft, 1, true, MakeKindRig<UICommonTokenCraftListItem>},
      {T::ItemCraft, 1, true, MakeKindRig<UICommonItemCraftListItem>},
      {T::WalletHaveNft, 1, true, MakeKindRig<UICommonTransferNFTListItem>},
      {T::ZavoTabButton, 1, true, MakeKindRig<UICommonZavoTabButtonListItem>},
      {T::WhaleHistory, 1, true, MakeKindRig<UICommonWhaleHistoryListItem>},
      {T::Ticket, 2, true, MakeKindRig<UICommonTicketListItem>},
      {T::CapsuleCraft, 1, true, MakeKindRig<UICommonCapsuleCraftListItem>},
      {T::AvatarCraft, 1, true, MakeKindRig<UICommonAvatarCraftListItem>},
      {T::Member, 1, true, MakeKindRig<UICommonMemberListItem>},
  };
}

// Steps the engine by a fixed time per frame, so 10 frames advance it by 0.5.
inline void RunKindFrames(plat::Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.RunFrame(kKindFrame);
}

/// The cards draw their texts through the localisation system.
class ListKindsTest : public CardViewFixture {
 protected:
  void SetUp() override { StartLocalization(); }
};

}  // namespace nerolu::test
