// The card base on the stepped clock: the three actions reach their setter with the card
// (and nothing happens without them), the select frame and mark follow the enabling
// flags, and the frames cover the laid-out background after it grows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

// Drives a card through the rig below, which gives it a background, frames, buttons and an info
// text. One frame has to run first, because the card wires its buttons and fits its frames when it
// starts. After that the tests invoke button events or call setters and read the result at once,
// without further frames. The card type adds nothing to the base; it only makes it a concrete,
// cloneable component.
class TestCard : public plat::Cloneable<TestCard, CommonListItemDetailInfoBase> {
 public:
  TestCard() = default;
  TestCard(const TestCard& other) = default;
};

/// A card of 300 by 200 whose background stretches over it.
struct CardRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<TestCard> card;
  std::shared_ptr<plat::RectTransform> background, selectFrame, selectedMark, backArea, infoArea;
  std::shared_ptr<kiv::KivExpansionButton> select, back;
  TextRig info;

  // The child parts are created and handed to the card before any frame runs, so they are in place
  // when the card starts.
  CardRig() {
    object = plat::GameObject::CreateUI("Card");
    Rect(*object).sizeDelta = {300.0f, 200.0f};
    card = object->AddComponent<TestCard>();
    background = Child("Bg");
    background->anchorMin = {0.0f, 0.0f};
    background->anchorMax = {1.0f, 1.0f};
    // With anchors at opposite corners, a zero size difference means exactly the parent's size,
    // here 300 by 200, and the background follows when the card is resized.
    background->sizeDelta = {0.0f, 0.0f};
    selectFrame = Child("SelectFrame");
    select = selectFrame->gameObject().AddComponent<kiv::KivExpansionButton>();
    selectedMark = Child("Selected");
    backArea = Child("BackArea");
    back = backArea->gameObject().AddComponent<kiv::KivExpansionButton>();
    infoArea = Child("Info");
    info = MakeText("InfoText", 300.0f, &infoArea->gameObject());
    card->bgRect.Set(background);
    card->selectButtonRect.Set(selectFrame);
    card->selectExpansionButton.Set(select);
    card->selectedRect.Set(selectedMark);
    card->backClickExpansionButton.Set(back);
    card->backClickRect.Set(backArea);
    card->setInfoArea.Set(infoArea);
    card->setInfoText.Set(info.control);
  }
  // The cast relies on the object having been made with CreateUI, which gives it a RectTransform.
  static plat::RectTransform& Rect(plat::GameObject& o) { return static_cast<plat::RectTransform&>(o.transform()); }
  std::shared_ptr<plat::RectTransform> Child(const std::string& name) {
    auto child = plat::GameObject::CreateUI(name, object.get());
    return child->GetComponent<plat::RectTransform>();
  }
};

TEST(CardBaseTest, ButtonsHandTheCardToTheirActionsAndDoNothingWithoutThem) {
  plat::Engine engine;
  CardRig rig;
  engine.RunFrame(0.1f);  // the card starts: its buttons are wired
  // With no actions set, these three events must pass without any effect.
  rig.select->buttonClickEvent.Invoke();
  rig.select->buttonLongDownEvent.Invoke();
  rig.back->buttonClickEvent.Invoke();

  std::vector<std::string> calls;
  // Makes a handler that checks it was given this very card and then notes its name. It refers to
  // the list and the rig by reference, so both must outlive the card's use of it.
  auto record = [&calls, &rig](const char* what) {
    return [&calls, &rig, what](const std::shared_ptr<CommonListItemDetailInfoBase>& card) {
      EXPECT_EQ(card.get(), rig.card.get()) << what;
      calls.emplace_back(what);
    };
  };
  // The actions are set after the buttons were wired, so the card has to look them up at the time
  // of the event and not at its start.
  rig.card->OnSelectAction = record("tap");
  rig.card->OnLongSelectAction = record("long");
  rig.card->OnBackClickAction = record("back");
  rig.select->buttonClickEvent.Invoke();
  rig.select->buttonLongDownEvent.Invoke();
  rig.back->buttonClickEvent.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"tap", "long", "back"}));
}

TEST(CardBaseTest, TheMarkFollowsTheEnablingFlags) {
  plat::Engine engine;
  CardRig rig;
  engine.RunFrame(0.1f);
  // Hidden by hand, so that a mark found active afterwards could only have been switched on by the
  // card.
  rig.selectedMark->gameObject().SetActive(false);
  rig.card->SetSelectDisplay(true);
  EXPECT_FALSE(rig.selectedMark->gameObject().activeSelf()) << "tapping starts disabled";
  rig.card->SetEnableSelect(true);
  EXPECT_TRUE(rig.selectFrame->gameObject().activeSelf());
  // The earlier request was ignored while selecting was disabled, so it is made again now that it
  // is allowed.
  rig.card->SetSelectDisplay(true);
  EXPECT_TRUE(rig.selectedMark->gameObject().activeSelf());
  // Disabling takes away the mark as well as the frame, without a separate call to
  // SetSelectDisplay.
  rig.card->SetEnableSelect(false);
  EXPECT_FALSE(rig.selectedMark->gameObject().activeSelf());
  EXPECT_FALSE(rig.selectFrame->gameObject().activeSelf());
  rig.card->SetEnableBackClick(true);
  EXPECT_TRUE(rig.back->gameObject().activeSelf());
  rig.card->SetEnableBackClick(false);
  EXPECT_FALSE(rig.back->gameObject().activeSelf());
  // Hidden first, to show that setting a text also brings the area into view.
  rig.infoArea->gameObject().SetActive(false);
  rig.card->SetInfoText("On deck");
  EXPECT_TRUE(rig.infoArea->gameObject().activeSelf());
  EXPECT_EQ(rig.info.control->GetText(), "On deck");

  auto idObject = plat::GameObject::CreateUI("AssetId");
  const auto assetId = idObject->AddComponent<UIAssetId>();
  TextRig idText = MakeText("Id", 200.0f, idObject.get());
  assetId->text.Set(idText.control);
  assetId->SetAssetId("#1042");
  EXPECT_EQ(idText.control->GetText(), "#1042");
}

TEST(CardBaseTest, TheFramesCoverTheBackgroundFromTheStartAndAfterItGrows) {
  plat::Engine engine;
  CardRig rig;
  engine.RunFrame(0.1f);
  // Nothing has been called on the card yet, so the sizes come from its start alone.
  for (const auto& frame : {rig.selectFrame, rig.selectedMark, rig.backArea})
    EXPECT_EQ(frame->sizeDelta, glm::vec2(300.0f, 200.0f)) << frame->gameObject().name();
  CardRig::Rect(*rig.object).sizeDelta = {300.0f, 260.0f};
  // Even a call that hides the mark refits the three frames, and it does so within the call: no
  // frame runs between the resize to 260 and the check.
  rig.card->SetSelectDisplay(false);
  for (const auto& frame : {rig.selectFrame, rig.selectedMark, rig.backArea})
    EXPECT_EQ(frame->sizeDelta, glm::vec2(300.0f, 260.0f)) << frame->gameObject().name();
  CardRig::Rect(*rig.object).sizeDelta = {320.0f, 280.0f};
  // Enabling selection is a second way to refit; both dimensions change this time, so a width kept
  // from before would show.
  rig.card->SetEnableSelect(true);
  EXPECT_EQ(rig.selectedMark->sizeDelta, glm::vec2(320.0f, 280.0f));
}

}  // namespace
}  // namespace nerolu::test
