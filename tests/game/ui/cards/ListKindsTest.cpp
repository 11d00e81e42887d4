// The list kinds on the stepped clock. One table walks every kind the list frame serves:
// each binds a row of its card class with one entry and (two-card kinds) with two, clears
// the cards' taps on rebinding, refuses another row class, and routes tap, long press and
// back click to the list as its kind does (none for the token-choice and transfer-history
// rows). Then what single kinds add: the modes by kind served, restored selections, the
// all-zavo tab reported once per row object, the token-choice row writing its card back, and the
// transfer-history row's explorer button.

#include <gtest/gtest.h>

#include "tests/game/ui/cards/ListKindsRig.h"

namespace nerolu::test {
namespace {

// The steps for each kind build on one another: the taps need the actions set by the last good
// bind, the refused bind then clears those actions, and the later binds check that they stay
// cleared. Moving a step changes what the following ones prove. Each kind gets a rig of its own,
// so nothing carries over between kinds.
TEST_F(ListKindsTest, EveryKindBindsItsCardsClearsTapsOnRebindingAndRoutesTapsAsItsKindDoes) {
  const auto kinds = AllKinds();
  ASSERT_EQ(kinds.size(), 24u) << "every list kind of the frame has a row";
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const KindCase& c = kinds[k];
    // The position in the table must equal the enum value. Together with the size check this means
    // the values 0 to 23 each appear exactly once, so a new kind needs its row at the matching
    // place.
    ASSERT_EQ(static_cast<std::size_t>(c.type), k);
    const std::string name = CommonListTypeName(c.type);
    KindRig rig = c.make(c.type);
    std::vector<std::string> reports;
    // The callback turns the selected card into a word by comparing pointers. The size test guards
    // the access to the second card for one-card kinds, and any unexpected card is reported as
    // "?", which makes the comparison below fail instead of passing unnoticed.
    rig.list->SetListData({}, [&reports, &rig](UICommonListBase::CardPtr selected, bool isLong, UICommonListBase::CardPtr) {
      const std::string side = selected == rig.cards[0] ? "left" : (rig.cards.size() > 1 && selected == rig.cards[1] ? "right" : "?");
      reports.push_back(side + (isLong ? " long" : ""));
      return plat::Task<>::CompletedTask();
    });
    engine.RunFrame(kKindFrame);

    // Two entries are bound before one, so the second bind has to hide a right card that the first
    // one showed. In the opposite order a card that is never hidden again would go unnoticed.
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
    // Each gesture gets frames of its own, so its report arrives before the next gesture starts
    // and the order of the reports is fixed.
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
      // Back clicks are compared with the kind's own flag in both directions, so the check also
      // fails if a kind without them gains one.
      EXPECT_EQ(static_cast<bool>(card->OnBackClickAction), c.backClick) << name << ": back clicks stay";
    }
    EXPECT_TRUE(rig.rowObject->activeSelf()) << name;
    // A list of another kind is refused too.
    auto otherList = rig.listObject->AddComponent<UICommonMemberList>();
    // The taps were already cleared by the refusal above, so this checks that a bind with valid
    // row data but a list of the wrong kind does not set them again. The member kind is left out
    // because this list is its own.
    if (c.type != CommonListType::Member) {
      auto wrongList = rig.row->UpdateItemData(rig.rowModel(1), otherList, {});
      engine.RunUntilComplete(wrongList);
      EXPECT_FALSE(rig.cards[0]->OnSelectAction) << name;
    }
    if (c.cards == 2) {
      // With no entries there is no first card to fill, and the failure comes out of the awaited
      // task as std::out_of_range. The row must not be left showing the data of an earlier bind.
      auto empty = rig.row->UpdateItemData(rig.rowModel(0), rig.list, {});
      EXPECT_THROW(engine.RunUntilComplete(empty), std::out_of_range) << name;
      EXPECT_FALSE(rig.rowObject->activeSelf()) << name << ": a row without entries stays hidden";
    }
  }
}

// The first two loops check how the kind served decides the display mode, and the last part binds
// three rows side by side to compare which of them restore a selection.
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
      // The row is first bound as a market tackle box, which gives it mode 1, and is set back to
      // Land before the bind under test. Land picks no mode of its own, so the 1 read at the end
      // is the mode it kept.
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
    // Two entries were bound so that the right card is in use too; the mode has to reach it and
    // not only the row.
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
  // The cast yields a shared pointer to the model, so the flag set here is seen by the bind below.
  // The item row marks its second entry and the land row its first, which covers both card
  // positions.
  auto itemModel = std::any_cast<std::shared_ptr<UICommonItemListItemViewModel>>(items.rowModel(2));
  (*itemModel->ItemDetailDataList)[1].DetailInfo->IsDisplaySelected = true;
  auto landModel = std::any_cast<std::shared_ptr<UICommonLandListItemViewModel>>(lands.rowModel(2));
  (*landModel->LandDetailDataList)[0].DetailInfo->IsDisplaySelected = true;
  // The three binds are started before any of them is run to its end. Each has its own row and
  // list, so the overlap must not mix up their selections.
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

// Traced over the loop: the first bind is a species tab and reports nothing, the second is the
// all-zavo tab and brings the count to 1, and the remaining three, two of them all-zavo again,
// leave it there.
TEST_F(ListKindsTest, TheAllZavoTabIsReportedOnceWhenARowObjectFirstBindsIt) {
  KindRig rig = MakeKindRig<UICommonZavoTabButtonListItem>(CommonListType::ZavoTabButton);
  int reports = 0;
  rig.list->SetListData({}, [&reports, &rig](UICommonListBase::CardPtr selected, bool, UICommonListBase::CardPtr) {
    EXPECT_EQ(selected, rig.cards[0]);
    ++reports;
    return plat::Task<>::CompletedTask();
  });
  engine.RunFrame(kKindFrame);
  // Every bind gets a newly made model, so the memory of having reported cannot sit in the model;
  // IsSetAllButton below reads it from the row.
  const auto tabRow = [](bool isAll) {
    auto model = std::make_shared<UICommonZavoTabButtonListItemViewModel>();
    model->ZavoTabButton = std::make_shared<UIZavoTabButtonViewModel>();
    model->ZavoTabButton->IsAll = isAll;
    return model;
  };
  for (const bool isAll : {false, true, true, false, true}) {
    auto bind = rig.row->UpdateItemData(tabRow(isAll), rig.list, {});
    engine.RunUntilComplete(bind);
    // Running frames after every bind lets a late or repeated report arrive in time to be counted.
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
  // The model holds the card through a weak reference, so it can point back at the card without
  // keeping it alive.
  EXPECT_EQ(swapModel->DetailInfo.lock(), swap.cards[0]);

  KindRig rig = MakeKindRig<UICommonTransferHistoryListItem>(CommonListType::TransferHistory);
  auto& row = static_cast<UICommonTransferHistoryListItem&>(*rig.row);
  auto buttonObject = plat::GameObject::CreateUI("Explorer", rig.rowObject.get());
  auto button = buttonObject->AddComponent<plat::Button>();
  row.openWebViewButton.Set(button);
  engine.RunFrame(kKindFrame);

  // A well-formed hash is 66 characters: the 0x prefix and 64 hex digits.
  const std::string hash = "0x" + std::string(64, 'a');
  struct Case {
    const char* name;
    std::string hash;
    std::string chainId;
    bool opens;
  };
  // The last three refused hashes are all exactly 66 characters long, for example 2 + 60 + 4 for
  // the one with a path, so a length check alone would let them through. They are refused only if
  // the prefix and every digit are checked as well. The 65 and 67 character ones cover the length
  // itself.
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
    // This list lives for one pass, while the action that refers to it stays in the model the row
    // is bound to. The button must therefore not be invoked between the end of a pass and the next
    // bind.
    std::vector<std::string> opened;
    model->OnClickOpenWebViewButtonAction = [&opened](const std::string& h, const std::string& chain) {
      opened.push_back(h + "@" + chain);
    };
    auto bind = rig.row->UpdateItemData(model, rig.list, {});
    engine.RunUntilComplete(bind);
    // A refused transaction is checked in two ways: the button is not interactable, and invoking
    // its listeners directly, which passes that state by, still opens nothing. For accepted ones
    // exactly one entry is expected, so a listener added twice would show.
    EXPECT_EQ(button->interactable(), c.opens) << c.name;
    button->onClick().Invoke();  // straight to the listeners, as a stray event would
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.hash + "@" + c.chainId} : std::vector<std::string>{}) << c.name;
  }
}

}  // namespace
}  // namespace nerolu::test
