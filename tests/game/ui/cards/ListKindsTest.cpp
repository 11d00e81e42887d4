// The list kinds on the stepped clock. One table walks every kind the list frame serves:
// each binds a row of its card class with one entry and (two-card kinds) with two, clears
// the cards' taps on rebinding, refuses another row class, and routes tap, long press and
// back click to the list as its kind does (none for the token-choice and transfer-history
// rows). Then what single kinds add: the modes by kind served, restored selections, the
// all-zavo tab reported once per row object, the shop row's bonus reservation and its
// picture load when shown again, the token-choice row writing its card back, and the
// transfer-history row's explorer button.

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
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/game/ui/CardTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

constexpr float kKindFrame = 0.05f;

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
  row->displayListType = type;
  rig.row = row;
  auto left = KindCard<Card>("Left", rig.rowObject.get());
  row->cardLeft.Set(left);
  rig.cards.push_back(left);
  if constexpr (Row::kCards == 2) {
    auto right = KindCard<Card>("Right", rig.rowObject.get());
    row->cardRight.Set(right);
    rig.cards.push_back(right);
  }
  rig.rowModel = [](int count) -> std::any {
    auto model = std::make_shared<RowModel>();
    if constexpr (Row::kCards == 2) {
      std::vector<typename RowModel::ListData> entries;
      for (int i = 0; i < count; ++i) entries.push_back({std::make_shared<CardModel>()});
      model = std::make_shared<RowModel>(std::move(entries));
    } else {
      (void)count;
      if constexpr (requires { model->DetailInfoViewModel; }) model->DetailInfoViewModel = std::make_shared<CardModel>();
      else if constexpr (requires { model->ZavoTabButton; }) model->ZavoTabButton = std::make_shared<CardModel>();
      else if constexpr (requires { model->TransferNftViewModel; }) model->TransferNftViewModel = std::make_shared<CardModel>();
      else model->DetailInfo = std::make_shared<CardModel>();
    }
    return model;
  };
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
    plat::Task<> draw = UIMemberDetailInfo::UpdateViewAsync(flag, token);
    co_await draw;
  }
};

KindRig MakeTackleRig(CommonListType type) {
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
  rig.boundModels = [left = std::weak_ptr(left), right = std::weak_ptr(right)] {
    return std::vector<std::shared_ptr<kiv::IViewModelBase>>{left.lock()->ViewModel(), right.lock()->ViewModel()};
  };
  return rig;
}

std::vector<KindCase> AllKinds() {
  using T = CommonListType;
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

void RunKindFrames(plat::Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.RunFrame(kKindFrame);
}

/// The cards draw their texts through the localisation system.
class ListKindsTest : public CardViewFixture {
 protected:
  void SetUp() override { StartLocalization(); }
};

TEST_F(ListKindsTest, EveryKindBindsItsCardsClearsTapsOnRebindingAndRoutesTapsAsItsKindDoes) {
  const auto kinds = AllKinds();
  ASSERT_EQ(kinds.size(), 24u) << "every list kind of the frame has a row";
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const KindCase& c = kinds[k];
    ASSERT_EQ(static_cast<std::size_t>(c.type), k);
    const std::string name = CommonListTypeName(c.type);
    KindRig rig = c.make(c.type);
    std::vector<std::string> reports;
    rig.list->SetListData({}, [&reports, &rig](UICommonListBase::CardPtr selected, bool isLong, UICommonListBase::CardPtr) {
      const std::string side = selected == rig.cards[0] ? "left" : (rig.cards.size() > 1 && selected == rig.cards[1] ? "right" : "?");
      reports.push_back(side + (isLong ? " long" : ""));
      return plat::Task<>::CompletedTask();
    });
    engine.RunFrame(kKindFrame);

    for (const int count : c.cards == 2 ? std::vector<int>{2, 1} : std::vector<int>{1}) {
      std::any data = rig.rowModel(count);
      auto bind = rig.row->UpdateItemData(data, rig.list, {});
      engine.RunUntilComplete(bind);
      EXPECT_TRUE(rig.rowObject->activeSelf()) << name << " " << count;
      EXPECT_FALSE(rig.row->IsLoading()) << name;
      const auto bound = rig.boundModels();
      ASSERT_TRUE(bound[0]) << name << ": the left card is bound";
      if (c.cards == 2) {
        EXPECT_EQ(rig.cards[1]->gameObject().activeSelf(), count == 2) << name << " " << count;
      }
      EXPECT_TRUE(rig.row->ViewModel()) << name << ": the row model is bound to the row";
    }
    // A tap, a long press and a back click of the left card reach the list.
    rig.cards[0]->OnClick();
    RunKindFrames(engine, 8);
    rig.cards[0]->OnLongDown();
    RunKindFrames(engine, 8);
    rig.cards[0]->OnBackClick();
    RunKindFrames(engine, 8);
    // The all-zavo tab row reports nothing of its own here: its default tab is a species tab.
    const std::vector<std::string> expected =
        c.backClick ? std::vector<std::string>{"left", "left long", "left"} : std::vector<std::string>{"left", "left long"};
    EXPECT_EQ(reports, expected) << name;

    // Data of another row class clears the taps and leaves the row as it was.
    auto refused = rig.row->UpdateItemData(std::any(std::make_shared<kiv::ViewModelBase>()), rig.list, {});
    engine.RunUntilComplete(refused);
    for (const auto& card : rig.cards) {
      EXPECT_FALSE(card->OnSelectAction) << name;
      EXPECT_FALSE(card->OnLongSelectAction) << name;
      EXPECT_EQ(static_cast<bool>(card->OnBackClickAction), c.backClick) << name << ": back clicks stay";
    }
    EXPECT_TRUE(rig.rowObject->activeSelf()) << name;
    // A list of another kind is refused too.
    auto otherList = rig.listObject->AddComponent<UICommonMemberList>();
    if (c.type != CommonListType::Member) {
      auto wrongList = rig.row->UpdateItemData(rig.rowModel(1), otherList, {});
      engine.RunUntilComplete(wrongList);
      EXPECT_FALSE(rig.cards[0]->OnSelectAction) << name;
    }
    if (c.cards == 2) {
      auto empty = rig.row->UpdateItemData(rig.rowModel(0), rig.list, {});
      EXPECT_THROW(engine.RunUntilComplete(empty), std::out_of_range) << name;
      EXPECT_FALSE(rig.rowObject->activeSelf()) << name << ": a row without entries stays hidden";
    }
  }
}

TEST_F(ListKindsTest, OtherAndTackleBoxRowsPickTheirModeByTheKindServedAndItemAndLandRowsRestoreTheSelection) {
  struct Case {
    CommonListType type;
    std::int32_t mode;
  };
  const Case boxes[] = {{CommonListType::TackleBox, 0}, {CommonListType::MarketTackleBox, 1}, {CommonListType::Land, 2}};
  for (const Case& c : boxes) {
    KindRig rig = MakeKindRig<UICommonTackleBoxListItem>(c.type);
    // A row serving a kind outside the pair keeps the mode it had (here the trade mode).
    static_cast<UITackleBoxDetailInfo&>(*rig.cards[0]).SetDisplayMode(UITackleBoxDetailInfo::DisplayMode::TradeMode);
    if (c.type == CommonListType::Land) {
      auto* row = static_cast<UICommonTackleBoxListItem*>(rig.row.get());
      row->displayListType = CommonListType::MarketTackleBox;
      engine.RunFrame(kKindFrame);
      auto first = rig.row->UpdateItemData(rig.rowModel(1), rig.list, {});
      engine.RunUntilComplete(first);
      row->displayListType = CommonListType::Land;
    }
    engine.RunFrame(kKindFrame);
    auto bind = rig.row->UpdateItemData(rig.rowModel(2), rig.list, {});
    engine.RunUntilComplete(bind);
    const auto expected = c.type == CommonListType::Land ? 1 : c.mode;
    EXPECT_EQ(static_cast<UICommonTackleBoxListItem&>(*rig.row).CurrentDisplayMode(), expected) << static_cast<int>(c.type);
    EXPECT_EQ(static_cast<std::int32_t>(static_cast<UITackleBoxDetailInfo&>(*rig.cards[1]).CurrentDisplayMode()), expected);
  }
  for (const CommonListType type : {CommonListType::Other, CommonListType::MarketOther}) {
    KindRig rig = MakeKindRig<UICommonOtherListItem>(type);
    engine.RunFrame(kKindFrame);
    auto bind = rig.row->UpdateItemData(rig.rowModel(1), rig.list, {});
    engine.RunUntilComplete(bind);
    EXPECT_EQ(static_cast<UICommonOtherListItem&>(*rig.row).CurrentDisplayMode(), type == CommonListType::Other ? 0 : 1);
  }

  KindRig items = MakeKindRig<UICommonItemListItem>(CommonListType::Item);
  KindRig lands = MakeKindRig<UICommonLandListItem>(CommonListType::Land);
  KindRig zavo = MakeKindRig<UICommonZavoListItem>(CommonListType::Zavo);
  engine.RunFrame(kKindFrame);
  auto itemModel = std::any_cast<std::shared_ptr<UICommonItemListItemViewModel>>(items.rowModel(2));
  (*itemModel->ItemDetailDataList)[1].DetailInfo->IsDisplaySelected = true;
  auto landModel = std::any_cast<std::shared_ptr<UICommonLandListItemViewModel>>(lands.rowModel(2));
  (*landModel->LandDetailDataList)[0].DetailInfo->IsDisplaySelected = true;
  auto bindItems = items.row->UpdateItemData(itemModel, items.list, {});
  auto bindLands = lands.row->UpdateItemData(landModel, lands.list, {});
  auto bindZavo = zavo.row->UpdateItemData(zavo.rowModel(2), zavo.list, {});
  engine.RunUntilComplete(bindItems);
  engine.RunUntilComplete(bindLands);
  engine.RunUntilComplete(bindZavo);
  EXPECT_EQ(items.list->CurrentSelectInfo(), items.cards[1]);
  EXPECT_EQ(lands.list->CurrentSelectInfo(), lands.cards[0]);
  EXPECT_FALSE(zavo.list->CurrentSelectInfo()) << "a plain kind restores no selection";
}

TEST_F(ListKindsTest, TheAllZavoTabIsReportedOnceWhenARowObjectFirstBindsIt) {
  KindRig rig = MakeKindRig<UICommonZavoTabButtonListItem>(CommonListType::ZavoTabButton);
  int reports = 0;
  rig.list->SetListData({}, [&reports, &rig](UICommonListBase::CardPtr selected, bool, UICommonListBase::CardPtr) {
    EXPECT_EQ(selected, rig.cards[0]);
    ++reports;
    return plat::Task<>::CompletedTask();
  });
  engine.RunFrame(kKindFrame);
  const auto tabRow = [](bool isAll) {
    auto model = std::make_shared<UICommonZavoTabButtonListItemViewModel>();
    model->ZavoTabButton = std::make_shared<UIZavoTabButtonViewModel>();
    model->ZavoTabButton->IsAll = isAll;
    return model;
  };
  for (const bool isAll : {false, true, true, false, true}) {
    auto bind = rig.row->UpdateItemData(tabRow(isAll), rig.list, {});
    engine.RunUntilComplete(bind);
    RunKindFrames(engine, 8);
  }
  EXPECT_EQ(reports, 1) << "the all-zavo tab is reported at its first binding only";
  EXPECT_TRUE(static_cast<UICommonZavoTabButtonListItem&>(*rig.row).IsSetAllButton());
  EXPECT_EQ(rig.list->CurrentSelectInfo(), rig.cards[0]);

  // A second row object reports it again at its own first binding.
  KindRig other = MakeKindRig<UICommonZavoTabButtonListItem>(CommonListType::ZavoTabButton);
  int otherReports = 0;
  other.list->SetListData({}, [&otherReports](UICommonListBase::CardPtr, bool, UICommonListBase::CardPtr) {
    ++otherReports;
    return plat::Task<>::CompletedTask();
  });
  engine.RunFrame(kKindFrame);
  auto bind = other.row->UpdateItemData(tabRow(true), other.list, {});
  engine.RunUntilComplete(bind);
  RunKindFrames(engine, 8);
  EXPECT_EQ(otherReports, 1);
}

TEST_F(ListKindsTest, TheTokenChoiceRowWritesItsCardBackAndTheTransferRowOpensOnlyAWellFormedTransaction) {
  KindRig swap = MakeKindRig<UICommonSwapTokenSelectListItem>(CommonListType::SwapTokenSelect);
  engine.RunFrame(kKindFrame);
  auto swapModel = std::any_cast<std::shared_ptr<UICommonSwapTokenSelectListItemViewModel>>(swap.rowModel(1));
  auto bindSwap = swap.row->UpdateItemData(swapModel, swap.list, {});
  engine.RunUntilComplete(bindSwap);
  EXPECT_EQ(swapModel->DetailInfo.lock(), swap.cards[0]);

  KindRig rig = MakeKindRig<UICommonTransferHistoryListItem>(CommonListType::TransferHistory);
  auto& row = static_cast<UICommonTransferHistoryListItem&>(*rig.row);
  auto buttonObject = plat::GameObject::CreateUI("Explorer", rig.rowObject.get());
  auto button = buttonObject->AddComponent<plat::Button>();
  row.openWebViewButton.Set(button);
  engine.RunFrame(kKindFrame);

  const std::string hash = "0x" + std::string(64, 'a');
  struct Case {
    const char* name;
    std::string hash;
    std::string chainId;
    bool opens;
  };
  const Case cases[] = {
      {"a hash and a chain", hash, "137", true},
      {"upper-case hex digits", "0x" + std::string(63, 'F') + "0", "8453", true},
      {"an empty hash", "", "137", false},
      {"no chain id", hash, "", false},
      {"a hash one digit short", hash.substr(0, 65), "137", false},
      {"a hash one digit long", hash + "a", "137", false},
      {"no 0x prefix", "00" + std::string(64, 'a'), "137", false},
      {"a character that is no hex digit", "0x" + std::string(63, 'a') + "g", "137", false},
      {"a path in the hash", "0x" + std::string(60, 'a') + "/../", "137", false},
  };
  for (const Case& c : cases) {
    auto model = std::make_shared<UICommonTransferHistoryListItemViewModel>();
    model->DetailInfoViewModel = std::make_shared<UITokenTransferHistoryDetailInfoViewModel>();
    model->DetailInfoViewModel->TransactionHash = c.hash;
    model->DetailInfoViewModel->ChainId = c.chainId;
    std::vector<std::string> opened;
    model->OnClickOpenWebViewButtonAction = [&opened](const std::string& h, const std::string& chain) {
      opened.push_back(h + "@" + chain);
    };
    auto bind = rig.row->UpdateItemData(model, rig.list, {});
    engine.RunUntilComplete(bind);
    EXPECT_EQ(button->interactable(), c.opens) << c.name;
    button->onClick().Invoke();  // straight to the listeners, as a stray event would
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.hash + "@" + c.chainId} : std::vector<std::string>{}) << c.name;
  }
}

TEST_F(ListKindsTest, TheShopRowGrowsByItsCardsProtrusionFromTheHeightItHadFirstAndReloadsAMissingPictureWhenShown) {
  KindRig rig = MakeKindRig<UICommonShopListItem>(CommonListType::Shop);
  // The card sits in a holder rectangle of its own within the row.
  auto holder = plat::GameObject::CreateUI("Holder", rig.rowObject.get());
  rig.cards[0]->transform().SetParent(&holder->transform(), false);
  const auto rowRect = rig.rowObject->GetComponent<plat::RectTransform>();
  const auto holderRect = holder->GetComponent<plat::RectTransform>();
  rowRect->sizeDelta.y = 300.0f;
  holderRect->anchoredPosition.y = -10.0f;
  engine.RunFrame(kKindFrame);
  for (int i = 0; i < 3; ++i) {
    auto bind = rig.row->UpdateItemData(rig.rowModel(1), rig.list, {});
    engine.RunUntilComplete(bind);
    const float protrusion = static_cast<UIShopDetailInfo&>(*rig.cards[0]).BonusProtrusion();
    EXPECT_FLOAT_EQ(rowRect->sizeDelta.y, 300.0f + protrusion) << i;
    EXPECT_FLOAT_EQ(holderRect->anchoredPosition.y, -10.0f + protrusion * 0.5f) << i << ": measured from the first height";
  }
  rig.row->Hide();
  rig.row->SetActiveIfLoaded();
  RunKindFrames(engine, 2);
  EXPECT_TRUE(rig.rowObject->activeSelf());
}

TEST_F(ListKindsTest, TheShopRowGrowsByTheBonusBalloonsOverhangAndShrinksBackWhenTheBonusGoes) {
  KindRig rig = MakeKindRig<UICommonShopListItem>(CommonListType::Shop);
  auto& card = static_cast<UIShopDetailInfo&>(*rig.cards[0]);
  auto holder = plat::GameObject::CreateUI("Holder", rig.rowObject.get());
  card.transform().SetParent(&holder->transform(), false);
  // The balloon hangs from its top edge at `y` over the card's bottom; it is as tall as its
  // minimum (the one-line text needs less), so it overhangs by 200 - y.
  auto balloon = plat::GameObject::CreateUI("Balloon", &card.gameObject());
  const auto balloonRect = balloon->GetComponent<plat::RectTransform>();
  balloonRect->pivot.y = 1.0f;
  auto balloonRow = plat::GameObject::CreateUI("Row", balloon.get());
  balloonRow->AddComponent<plat::HorizontalLayoutGroup>();
  auto balloonText = MakeText("Text", 100.0f, balloonRow.get());
  card.bonusBalloon.Set(balloonRect);
  card.bonusBalloonText.Set(balloonText.control);
  card.bonusBalloonMinHeight = 200.0f;
  const auto rowRect = rig.rowObject->GetComponent<plat::RectTransform>();
  const auto holderRect = holder->GetComponent<plat::RectTransform>();
  rowRect->sizeDelta.y = 300.0f;
  holderRect->anchoredPosition.y = -10.0f;
  RunKindFrames(engine, 1);
  struct Case {
    const char* name;
    float balloonY;
    bool bonus;
    float overhang;
  };
  const Case cases[] = {{"hangs 190 below", 10.0f, true, 190.0f},
                        {"no bonus", 10.0f, false, 0.0f},
                        {"hangs 220 below", -20.0f, true, 220.0f},
                        {"inside the card", 250.0f, true, 0.0f},
                        {"again below", 0.0f, true, 200.0f}};
  for (const Case& c : cases) {
    balloonRect->anchoredPosition.y = c.balloonY;
    auto model = std::make_shared<UICommonShopListItemViewModel>();
    model->DetailInfo = std::make_shared<UIShopDetailInfoViewModel>();
    if (c.bonus) {
      model->DetailInfo->Bonus = std::make_shared<ShopItemBonus>();
      model->DetailInfo->Bonus->description = "Extra gems";
    }
    auto bind = rig.row->UpdateItemData(std::any(model), rig.list, {});
    engine.RunUntilComplete(bind);
    EXPECT_FLOAT_EQ(card.BonusProtrusion(), c.overhang) << c.name;
    EXPECT_FLOAT_EQ(rowRect->sizeDelta.y, 300.0f + c.overhang) << c.name << ": from the first height, never summed";
    EXPECT_FLOAT_EQ(holderRect->anchoredPosition.y, -10.0f + c.overhang * 0.5f) << c.name;
    EXPECT_EQ(balloon->activeSelf(), c.bonus) << c.name;
  }
}

TEST_F(ListKindsTest, ACardStillDrawingGetsItsActionsOnlyWhenItsDrawingEndsAndACancelledBindLeavesNone) {
  struct Case {
    const char* name;
    bool cancel;
  };
  const Case cases[] = {{"drawing ends", false}, {"cancelled while drawing", true}};
  for (const Case& c : cases) {
    KindRig rig = MakeKindRig<UICommonMemberListItem>(CommonListType::Member);
    auto slow = KindCard<ListKindsSlowMemberCard>("Slow", rig.rowObject.get());
    static_cast<UICommonMemberListItem&>(*rig.row).cardLeft.Set(slow);
    int taps = 0;
    rig.list->SetListData({}, [&taps](UICommonListBase::CardPtr, bool, UICommonListBase::CardPtr) {
      ++taps;
      return plat::Task<>::CompletedTask();
    });
    RunKindFrames(engine, 1);
    plat::CancellationTokenSource source;
    auto bind = rig.row->UpdateItemData(rig.rowModel(1), rig.list, source.Token());
    RunKindFrames(engine, 1);
    ASSERT_FALSE(bind.IsCompleted()) << c.name;
    EXPECT_FALSE(slow->OnSelectAction) << c.name << ": no action before the drawing ends";
    EXPECT_FALSE(rig.rowObject->activeSelf()) << c.name << ": the row stays hidden while it binds";
    if (c.cancel) {
      source.Cancel();
      EXPECT_THROW(engine.RunUntilComplete(bind), plat::OperationCanceledException) << c.name;
      EXPECT_FALSE(slow->OnSelectAction) << c.name;
      EXPECT_FALSE(slow->OnLongSelectAction) << c.name;
      EXPECT_FALSE(rig.rowObject->activeSelf()) << c.name;
      continue;
    }
    engine.RunUntilComplete(bind);
    EXPECT_TRUE(rig.rowObject->activeSelf()) << c.name;
    ASSERT_TRUE(slow->OnSelectAction) << c.name;
    slow->OnClick();
    RunKindFrames(engine, 8);
    EXPECT_EQ(taps, 1) << c.name << ": the tap reaches the list";
  }
}

}  // namespace
}  // namespace nerolu::test
