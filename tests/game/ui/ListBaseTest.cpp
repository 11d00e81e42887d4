// The list bases on the stepped clock: a quick series of taps moves the mark at once and
// reports once, for the last card with the one before as previous; taps on the selected
// card, with the mark display off, long presses and back clicks; cards of another class;
// the counted force-end of entry animations; the row states and "Entry"; the delayed
// scroll move.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/base/UICommonListBase.h"
#include "game/ui/list/base/UICommonListItemBase.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/canvas/CanvasGroup.h"

namespace nerolu::test {
namespace {

// Steps the engine by hand in fixed frames, so a wait is a number of frames rather than real time.
// Taps go straight to the list's handlers, with cards that are not children of the list, and what
// its action reports is gathered in one vector. Rows are bound through a separate rig copied from
// a template. The force-end count is global, so a test that raises it has to lower it again.
constexpr float kFrame = 0.05f;

class RowCard : public plat::Cloneable<RowCard, CommonListItemDetailInfoBase> {};
class OtherCard : public plat::Cloneable<OtherCard, CommonListItemDetailInfoBase> {};
class RowCardList : public plat::Cloneable<RowCardList, UICommonListSelectable<RowCard>> {};
class TestRow : public plat::Cloneable<TestRow, UICommonListItemBase> {};

/// A card whose selected mark is a child object, tapping enabled.
template <class Card>
std::shared_ptr<Card> MakeCard(const std::string& name) {
  auto object = plat::GameObject::CreateUI(name);
  auto card = object->AddComponent<Card>();
  card->selectedRect.Set(plat::GameObject::CreateUI("Selected", object.get())->template GetComponent<plat::RectTransform>());
  card->SetEnableSelect(true);
  card->SetSelectDisplay(false);
  return card;
}
// Reads the mark object's own active flag, so the card's own state plays no part. selectedRect
// must be set, as MakeCard does.
bool Marked(const CommonListItemDetailInfoBase& card) {
  return card.selectedRect.Get(card)->gameObject().activeSelf();
}

struct Report {
  std::string selected;
  bool isLong;
  std::string previous;
  double at;
};

class ListBaseTest : public ::testing::Test {
 protected:
  ListBaseTest() {
    listObject = plat::GameObject::CreateUI("List");
    list = listObject->AddComponent<RowCardList>();
    auto setting = std::make_shared<UICommonListSetting>();
    // 300 ms is six frames of 0.05 s, so the ten-frame waits in the tests (0.5 s) outlast one
    // interval.
    setting->selectIntervalTimeMs = 300;
    list->CommonListSetting = setting;
    // previous may be null, and the report then holds an empty name. The lambda keeps a plain
    // pointer to the fixture, so reports must exist for as long as the list can call it.
    list->OnSelectedAction = [this](UICommonListBase::CardPtr selected, bool isLong, UICommonListBase::CardPtr previous) -> plat::Task<> {
      reports.push_back({selected->gameObject().name(), isLong, previous ? previous->gameObject().name() : "", plat::Time::time()});
      co_return;
    };
    for (const char* name : {"A", "B", "C"}) cards.push_back(MakeCard<RowCard>(name));
  }
  std::vector<Report> reports;  // outlives the engine
  plat::Engine engine;
  std::shared_ptr<plat::GameObject> listObject;
  std::shared_ptr<RowCardList> list;
  std::vector<std::shared_ptr<RowCard>> cards;
};

TEST_F(ListBaseTest, QuickTapsMoveTheMarkAtOnceAndReportTheLastOnceAnIntervalLater) {
  list->OnSelectDetail(cards[0]);
  engine.RunFrame(kFrame);
  list->OnSelectDetail(cards[1]);
  engine.RunFrame(kFrame);
  const double third = plat::Time::time();
  list->OnSelectDetail(cards[2]);
  EXPECT_FALSE(Marked(*cards[0]));
  EXPECT_FALSE(Marked(*cards[1]));
  EXPECT_TRUE(Marked(*cards[2]));
  EXPECT_EQ(list->CurrentSelectInfo(), cards[2]);
  for (int i = 0; i < 20; ++i) engine.RunFrame(kFrame);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].selected, "C");
  // B was never reported itself, yet it is the previous card, because it was the selection when C
  // was tapped.
  EXPECT_EQ(reports[0].previous, "B");
  EXPECT_FALSE(reports[0].isLong);
  // With taps at 0, 0.05 and 0.10 s the report is due near 0.40 s. Counted from the first tap it
  // would come at 0.30 s, only 0.20 s after the third, and miss the tolerance of one frame.
  EXPECT_NEAR(reports[0].at - third, 0.3, kFrame + 1e-6) << "one interval after the third tap";
}

TEST_F(ListBaseTest, TheSelectedCardTappedAgainKeepsItsMarkAndIsItsOwnPrevious) {
  list->OnSelectDetail(cards[0]);
  // Half a second lets the first report go out. A second tap inside the 0.3 s interval would merge
  // with it and leave fewer than three.
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  list->OnLongSelectDetail(cards[0]);
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  list->OnBackClickDetail(cards[1]);
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_TRUE(Marked(*cards[1]));
  EXPECT_FALSE(Marked(*cards[0]));
  EXPECT_EQ(reports[1].selected, "A");
  EXPECT_EQ(reports[1].previous, "A");
  EXPECT_TRUE(reports[1].isLong);
  EXPECT_FALSE(reports[2].isLong) << "a back click counts as a tap";
}

TEST_F(ListBaseTest, WithTheMarkDisplayOffTapsMoveTheSelectionAndReportButMarkNothing) {
  list->SetDisableSelectDisplay(true);
  // Marked by hand, to show that the list also leaves an existing mark alone when the selection
  // moves on to B.
  cards[0]->SetSelectDisplay(true);
  list->OnSelectDetail(cards[0]);
  // No frame separates the two taps, so they merge into one report with A as previous.
  list->OnSelectDetail(cards[1]);
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  EXPECT_TRUE(Marked(*cards[0]));
  EXPECT_FALSE(Marked(*cards[1]));
  EXPECT_EQ(list->CurrentSelectInfo(), cards[1]);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].previous, "A");
}

TEST_F(ListBaseTest, ACardOfAnotherClassIsRefusedAndLeavesTheSelection) {
  plat::MemoryLogSink sink;
  const auto other = MakeCard<OtherCard>("Other");
  list->OnSelectDetail(cards[0]);
  // Both classes share the base that the handler accepts, so the mismatch shows only at run time.
  // This path logs an error, while the direct setter below throws.
  list->OnSelectDetail(other);
  EXPECT_EQ(list->CurrentSelectInfo(), cards[0]);
  EXPECT_TRUE(Marked(*cards[0]));
  EXPECT_FALSE(sink.OfType(plat::LogType::Error).empty());
  EXPECT_THROW(list->SetCurrentSelectInfo(other), std::bad_cast);
  EXPECT_EQ(list->CurrentSelectInfo(), cards[0]);
  list->SetCurrentSelectInfo(nullptr);
  EXPECT_EQ(list->CurrentSelectInfo(), nullptr);
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  // The one report comes from the tap on A: the refused card started none, and clearing the
  // selection did not withdraw it.
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ListBaseTest, ForceEndRequestsAreCounted) {
  // The count is shared by the whole process, so a request left over from another test would spoil
  // the sequence 1, 2, 1, 0, 0.
  ASSERT_FALSE(CommonListUtil::IsListAnimationForceEnd());
  CommonListUtil::SetListAnimationForceEnd(true);
  CommonListUtil::SetListAnimationForceEnd(true);
  CommonListUtil::SetListAnimationForceEnd(false);
  EXPECT_TRUE(CommonListUtil::IsListAnimationForceEnd()) << "one request is still out";
  EXPECT_EQ(CommonListUtil::ForceEndCount(), 1);
  CommonListUtil::SetListAnimationForceEnd(false);
  EXPECT_FALSE(CommonListUtil::IsListAnimationForceEnd());
  CommonListUtil::SetListAnimationForceEnd(false);
  EXPECT_EQ(CommonListUtil::ForceEndCount(), 0) << "never below zero";
}

/// A row with a canvas group and an "Entry" clip of one second.
struct RowRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<TestRow> row;
  std::shared_ptr<plat::CanvasGroup> group;
  std::shared_ptr<plat::ClipAnimation> clips;

  // The clip reference is set on the template before it is copied. The members are then pointed at
  // the copy, so tests work on an instantiated row and not on the template.
  RowRig() {
    object = plat::GameObject::CreateTemplate("RowTemplate", true);
    group = object->AddComponent<plat::CanvasGroup>();
    clips = object->AddComponent<plat::ClipAnimation>();
    clips->AddState("Entry", 1.0f);
    row = object->AddComponent<TestRow>();
    row->simpleAnimation.Set(clips);
    auto copy = plat::GameObject::Instantiate(*object);
    object = copy;
    row = copy->GetComponent<TestRow>();
    group = copy->GetComponent<plat::CanvasGroup>();
    clips = copy->GetComponent<plat::ClipAnimation>();
  }
  [[nodiscard]] float Entry() const { return clips->GetState("Entry")->normalizedTime(); }
};

TEST_F(ListBaseTest, RowsPlayEntryFromItsStartOrAtItsEndWhileForceEndIsRaised) {
  for (const bool forceEnd : {false, true}) {
    if (forceEnd) CommonListUtil::SetListAnimationForceEnd(true);
    RowRig rig;
    EXPECT_FLOAT_EQ(rig.group->alpha(), 0.0f) << "invisible until the entry has run";
    auto bind = rig.row->UpdateItemData(std::any(7), list, {});
    engine.RunUntilComplete(bind);
    EXPECT_TRUE(rig.object->activeSelf());
    // With force-end raised it is left open whether the clip still counts as playing; the position
    // below, 1 instead of 0, tells the passes apart.
    EXPECT_TRUE(rig.clips->IsPlaying("Entry") || forceEnd);
    EXPECT_FLOAT_EQ(rig.Entry(), forceEnd ? 1.0f : 0.0f) << forceEnd;
    // The checks above are EXPECT, which do not leave the test, so the request is taken back even
    // after a failed one.
    if (forceEnd) CommonListUtil::SetListAnimationForceEnd(false);
  }
}

TEST_F(ListBaseTest, ARowBoundAgainWhileLoadingStaysHiddenUntilItsBindingEnds) {
  RowRig rig;
  rig.row->StartLoading();
  rig.row->Hide();
  rig.row->SetActiveIfLoaded();
  EXPECT_FALSE(rig.object->activeSelf()) << "still loading";
  rig.row->EndLoading();
  EXPECT_TRUE(rig.object->activeSelf());
  // Raised by hand, so that the 0 read after Hide is known to come from Hide.
  rig.group->set_alpha(1.0f);
  rig.row->Hide();
  EXPECT_FALSE(rig.object->activeSelf());
  EXPECT_FLOAT_EQ(rig.group->alpha(), 0.0f);
  rig.row->SetActiveIfLoaded();
  EXPECT_TRUE(rig.object->activeSelf());
}

class FakeScrollList : public IScrollListView {
 public:
  // Null items count as no rows. New data puts the position back to 0, so a move that should last
  // must come after this call.
  void SetItemData(plat::VirtualListItems items, std::shared_ptr<plat::Component> owner) override {
    count = items ? items->size() : 0;
    this->owner = owner.get();
    position = 0.0f;
  }
  void MovePosition(float value) override { position = value; }
  [[nodiscard]] float CurrentPosition() const override { return position; }
  std::size_t count = 0;
  plat::Component* owner = nullptr;
  float position = 0.0f;
};

TEST_F(ListBaseTest, TheScrollPositionMovesTwoFramesLaterAndDataGoesToTheScrollList) {
  EXPECT_FLOAT_EQ(list->GetScrollPosition(), 0.0f) << "no scroll list";
  // With no scroll list attached the call has no effect, and the 50 does not turn up in the one
  // attached below.
  list->SetScrollPosition(50.0f);
  const auto scroll = std::make_shared<FakeScrollList>();
  list->scrollRect = scroll;
  list->SetListData(std::vector<std::any>{std::any(1), std::any(2)}, nullptr);
  EXPECT_EQ(scroll->count, 2u);
  EXPECT_EQ(scroll->owner, list.get());
  list->SetScrollPositionDelayed(120.0f);
  engine.RunFrame(kFrame);
  // One frame is too early; the move has arrived once three frames have run.
  EXPECT_FLOAT_EQ(list->GetScrollPosition(), 0.0f);
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(list->GetScrollPosition(), 120.0f);
}

}  // namespace
}  // namespace nerolu::test
