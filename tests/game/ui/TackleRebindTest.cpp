// The tackle card and row when they are drawn and bound again and again: a card whose part
// draw takes frames or fails (the later steps wait for it, or never run), and a row bound
// many times whose cards still pass each tap to the list once, while a cleared row passes
// none and an action set by someone else is replaced at the next binding.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/app/style/StyleSettings.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

using Mode = UITackleDetailInfo::DisplayMode;

/// A part place whose draw waits `frames` frames first, or fails at once.
class PacedPart : public plat::Cloneable<PacedPart, UITackleParts> {
 public:
  PacedPart() = default;
  PacedPart(const PacedPart& other) = default;
  // At 0 the wait is skipped, so the part goes straight on to the base draw.
  int frames = 0;
  bool fails = false;
  // The wait or the throw comes before the base draw is started, so a slow part delays its own
  // draw and a failing one never reaches it. The card test sees that failure as a draw that has
  // completed without success.
  plat::Task<> UpdateViewAsync(std::int32_t flag, plat::CancellationToken token) override {
    if (fails) throw std::runtime_error("the part cannot draw");
    if (frames > 0) co_await plat::DelayFrame(frames, token);
    plat::Task<> draw = UITackleParts::UpdateViewAsync(flag, token);
    co_await draw;
  }
};

// Goes through JSON text and the record decoder, so the model is filled from a decoded record by
// SetTackle. Only the id varies: `ModelOf(41)` has the id "41", and the level is 7 for every
// model, which is the text the card test expects.
std::shared_ptr<UITackleDetailInfoViewModel> ModelOf(int id) {
  const nlohmann::json record = {{"id", std::to_string(id)}, {"rarity", "EPIC"}, {"level", 7}, {"mintingCount", 2},
                                 {"notifications", {"LEVEL_UP"}}, {"lureType", "BUG"}, {"reelType", "MANUAL"},
                                 {"skill", {{"effectType", "SHIELD"}, {"level", 2}, {"rangeType", "ALL"}}}};
  auto model = std::make_shared<UITackleDetailInfoViewModel>();
  model->SetTackle(*Tackle::ReadJsonText(record.dump()));
  return model;
}

class TackleRebindTest : public kiv::testing::PresentationEventFixture {
 protected:
  void SetUp() override {
    repository = root->AddComponent<StyleSettingsRepository>();
    Start(repository);
    // Built from the repository, so it has to come after the repository is created and passed to
    // Start.
    style = std::make_unique<Style>(repository);
  }
  void TearDown() override { style.reset(); }

  std::shared_ptr<StyleSettingsRepository> repository;
  std::unique_ptr<Style> style;
};

// Each case builds a card with four parts, a level text and a badge. The text and the badge show
// whether the steps after the parts ran, and the parts' view models show how far the binding got.
TEST_F(TackleRebindTest, APartThatTakesFramesHoldsBackTheLaterStepsAndAFailingOneEndsTheDraw) {
  struct Case {
    const char* name;
    int slowPart;  // the place whose draw waits 2 frames, or -1
    // The place whose draw throws, or -1 for none.
    int failingPart;
    bool drawn;  // the steps after the parts ran
  };
  const Case cases[] = {
      {"every part at once", -1, -1, true},
      {"the first part takes frames", 0, -1, true},
      {"the last part takes frames", 3, -1, true},
      {"the second part fails", -1, 1, false},
  };
  for (const Case& c : cases) {
    auto object = plat::GameObject::CreateUI("Card");
    auto card = object->AddComponent<UITackleDetailInfo>();
    std::vector<std::shared_ptr<PacedPart>> parts;
    for (int i = 0; i < 4; ++i) {
      auto part = plat::GameObject::CreateUI("Part" + std::to_string(i), object.get())->AddComponent<PacedPart>();
      // The value -1 matches no index, so a case without a slow part gives all four parts 0
      // frames.
      part->frames = i == c.slowPart ? 2 : 0;
      part->fails = i == c.failingPart;
      card->tacklePartsArray.emplace_back().Set(part);
      parts.push_back(part);
    }
    TextRig level = MakeText("Level", 200.0f, object.get());
    card->levelValueList.emplace_back().Set(level.control);
    auto badge = plat::GameObject::CreateUI("Badge", object.get());
    // Starts hidden, so finding it active later proves that the draw itself switched it on.
    badge->SetActive(false);
    card->imgBatch.Set(badge->GetComponent<plat::Transform>());
    engine.RunFrame(kStep);
    card->SetDisplayMode(Mode::IconOnlyMode);

    const auto model = ModelOf(4711);
    auto draw = card->InitializeAsync(model, {});
    // No frame has run since the draw began, so a slow part must still be holding it. With place 3
    // slow, parts 0 to 2 already have their models; with place 0 slow, the loop checks nothing and
    // part 3 must still be unbound.
    if (c.slowPart >= 0) {
      ASSERT_FALSE(draw.IsCompleted()) << c.name;
      EXPECT_EQ(level.control->GetText(), "") << c.name << ": the level waits for the parts";
      EXPECT_FALSE(badge->activeSelf()) << c.name;
      for (int i = 0; i < c.slowPart; ++i) EXPECT_EQ(parts[i]->CurrentViewModel(), model->TacklePartsViewModelList[i]) << c.name;
      if (c.slowPart < 3) EXPECT_EQ(parts[3]->CurrentViewModel(), nullptr) << c.name << ": the parts bind in order";
    }
    // Four frames are more than the 2 a slow part waits. The bound makes a draw that never ends
    // fail the assertion below instead of looping forever.
    for (int i = 0; i < 4 && !draw.IsCompleted(); ++i) engine.RunFrame(kStep);
    ASSERT_TRUE(draw.IsCompleted()) << c.name;
    // A failed draw counts as completed too, so success is checked separately: only the case with
    // the failing part expects false here.
    EXPECT_EQ(draw.IsCompletedSuccessfully(), c.drawn) << c.name;
    EXPECT_EQ(level.control->GetText(), c.drawn ? "7" : "") << c.name;
    EXPECT_EQ(badge->activeSelf(), c.drawn) << c.name;
    if (c.drawn)
      for (int i = 0; i < 4; ++i) EXPECT_EQ(parts[i]->CurrentViewModel(), model->TacklePartsViewModelList[i]) << c.name;
    plat::Object::Destroy(object);
    engine.RunFrame(kStep);
  }
}

TEST_F(TackleRebindTest, ARowBoundAgainAndAgainPassesEachTapOnceAndAClearedRowNone) {
  auto listObject = plat::GameObject::CreateUI("List");
  auto list = listObject->AddComponent<UICommonTackleList>();
  list->CommonListSetting = std::make_shared<UICommonListSetting>();
  std::vector<std::string> reports;
  // Notes the id of each selected card, with " long" added for a long press. The cast holds
  // because both cards of the row are UITackleDetailInfo.
  list->SetListData({}, [&reports](UICommonListBase::CardPtr selected, bool isLong, UICommonListBase::CardPtr) {
    const auto model = static_cast<UITackleDetailInfo&>(*selected).CurrentViewModel();
    reports.push_back(model->TackleId.Value.value_or("") + (isLong ? " long" : ""));
    return plat::Task<>::CompletedTask();
  });
  auto rowObject = plat::GameObject::CreateUI("Row", listObject.get());
  auto row = rowObject->AddComponent<UICommonTackleListItem>();
  std::shared_ptr<UITackleDetailInfo> cards[2];
  for (int side = 0; side < 2; ++side) {
    auto cardObject = plat::GameObject::CreateUI(side == 0 ? "Left" : "Right", rowObject.get());
    cards[side] = cardObject->AddComponent<UITackleDetailInfo>();
    const auto select = plat::GameObject::CreateUI("Select", cardObject.get())->GetComponent<plat::RectTransform>();
    cards[side]->selectButtonRect.Set(select);
    cards[side]->selectExpansionButton.Set(select->gameObject().AddComponent<kiv::KivExpansionButton>());
  }
  row->tackleDetailLeft.Set(cards[0]);
  row->tackleDetailRight.Set(cards[1]);
  engine.RunFrame(kStep);

  // Binds the ids `first` to the left card and `first + 1` to the right, and runs the binding to
  // its end so that a following tap meets the new models.
  const auto bind = [&](int first) {
    std::vector<UICommonTackleListItemViewModel::ListData> entries{{ModelOf(first)}, {ModelOf(first + 1)}};
    auto binding = row->UpdateItemData(std::make_shared<UICommonTackleListItemViewModel>(std::move(entries)), list, {});
    engine.RunUntilComplete(binding);
  };
  std::vector<std::string> expected;
  // Taps alternate between left and right, giving "0", "11", "20", "31" and "40". An action left
  // over from an earlier binding would add an extra report and break the comparison of the whole
  // list.
  for (int round = 0; round < 5; ++round) {
    bind(10 * round);
    Step(1.0);  // past the select interval of the previous tap
    cards[round % 2]->OnClick();
    Step(1.0);
    expected.push_back(std::to_string(10 * round + round % 2));
  }
  // The row still holds the last round's binding, `bind(40)`, so its right card is 41.
  cards[1]->OnLongDown();
  Step(1.0);
  expected.push_back("41 long");
  EXPECT_EQ(reports, expected);

  // Cleared: no tap reaches the list; the next binding gives the row's actions back.
  row->ClearAll();
  EXPECT_FALSE(cards[0]->OnSelectAction);
  EXPECT_FALSE(cards[1]->OnLongSelectAction);
  cards[0]->OnClick();
  Step(1.0);
  EXPECT_EQ(reports, expected) << "a cleared row passes no tap";

  // An action someone else set is not the row's: the binding replaces it.
  int foreign = 0;
  // Set after the clearing, so the next binding finds an action here that the row did not put
  // there.
  cards[0]->OnSelectAction = [&foreign](const std::shared_ptr<CommonListItemDetailInfoBase>&) { ++foreign; };
  bind(70);
  cards[0]->OnClick();
  Step(1.0);
  // Both halves matter: the foreign action was not called, and the same tap reached the list
  // exactly once, as "70".
  EXPECT_EQ(foreign, 0);
  expected.push_back("70");
  EXPECT_EQ(reports, expected);
}

}  // namespace
}  // namespace nerolu::test
