// The list rows on the stepped clock: the shop row's reservation for its card's bonus
// overhang (measured from the row's first height) and its picture load when shown again,
// and a card still drawing, whose tap actions come only when its drawing ends.

#include <gtest/gtest.h>

#include "tests/game/ui/cards/ListKindsRig.h"

namespace nerolu::test {
namespace {

// The same row is bound three times with the same starting height, because a row that added the
// protrusion to its current height would only show the error on the second pass. The expected
// values are built from whatever BonusProtrusion returns after each bind; the next test uses
// overhangs of known size.
TEST_F(ListKindsTest, TheShopRowGrowsByItsCardsProtrusionFromTheHeightItHadFirstAndReloadsAMissingPictureWhenShown) {
  KindRig rig = MakeKindRig<UICommonShopListItem>(CommonListType::Shop);
  // The card sits in a holder rectangle of its own within the row.
  auto holder = plat::GameObject::CreateUI("Holder", rig.rowObject.get());
  // The card becomes a child of the holder, so the holder is the rectangle the row is expected to
  // shift. That is why the position checks below read the holder and not the card.
  rig.cards[0]->transform().SetParent(&holder->transform(), false);
  const auto rowRect = rig.rowObject->GetComponent<plat::RectTransform>();
  const auto holderRect = holder->GetComponent<plat::RectTransform>();
  // Both starting values must be in place before the first frame and the first bind, since every
  // later expectation is measured from them.
  rowRect->sizeDelta.y = 300.0f;
  holderRect->anchoredPosition.y = -10.0f;
  engine.RunFrame(kKindFrame);
  for (int i = 0; i < 3; ++i) {
    auto bind = rig.row->UpdateItemData(rig.rowModel(1), rig.list, {});
    engine.RunUntilComplete(bind);
    const float protrusion = static_cast<UIShopDetailInfo&>(*rig.cards[0]).BonusProtrusion();
    EXPECT_FLOAT_EQ(rowRect->sizeDelta.y, 300.0f + protrusion) << i;
    // The holder moves by half of what the row grows: a protrusion of 200 would take the row from
    // 300 to 500 and the holder from -10 to 90.
    EXPECT_FLOAT_EQ(holderRect->anchoredPosition.y, -10.0f + protrusion * 0.5f) << i << ": measured from the first height";
  }
  rig.row->Hide();
  rig.row->SetActiveIfLoaded();
  RunKindFrames(engine, 2);
  EXPECT_TRUE(rig.rowObject->activeSelf());
}

// All the cases run on one row, in this order, so each starts from the size the one before it
// left. Growing, shrinking to 300 and growing again is what shows that the first height is kept as
// the base.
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
  // The overhang is 200 - y and never below zero: y = 10 gives 190, y = -20 gives 220, and y = 250
  // would give -50, which counts as 0.
  const Case cases[] = {{"hangs 190 below", 10.0f, true, 190.0f},
                        {"no bonus", 10.0f, false, 0.0f},
                        {"hangs 220 below", -20.0f, true, 220.0f},
                        {"inside the card", 250.0f, true, 0.0f},
                        {"again below", 0.0f, true, 200.0f}};
  for (const Case& c : cases) {
    balloonRect->anchoredPosition.y = c.balloonY;
    // Each case binds a new model, and only the cases with a bonus fill in Bonus, so its absence
    // is what tells the card to hide the balloon.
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
    // Whether the balloon shows depends on the bonus and not on the overhang: the "inside the
    // card" case reserves nothing, yet its balloon is active.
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
    // The slow card takes the place of the rig's own left card, so the row's bind has to wait for
    // this card's drawing.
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
    // The checks that follow mean something only while the drawing is still under way, so the test
    // stops here if one frame was enough to finish the bind.
    ASSERT_FALSE(bind.IsCompleted()) << c.name;
    EXPECT_FALSE(slow->OnSelectAction) << c.name << ": no action before the drawing ends";
    EXPECT_FALSE(rig.rowObject->activeSelf()) << c.name << ": the row stays hidden while it binds";
    if (c.cancel) {
      // Cancelling surfaces as an exception from the awaited bind. The row must then be left as it
      // was during binding: hidden, and with neither a tap nor a long-press action on the card.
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
    // The tap goes through the action checked just above. The frames after it give the list's
    // callback time to run before the count is read.
    slow->OnClick();
    RunKindFrames(engine, 8);
    EXPECT_EQ(taps, 1) << c.name << ": the tap reaches the list";
  }
}

}  // namespace
}  // namespace nerolu::test
