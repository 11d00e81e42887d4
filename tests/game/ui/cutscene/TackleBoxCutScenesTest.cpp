// The tackle-box cut scenes as the client plays them: the get cut scene's layout, timeline
// and particle tints for one box and for twins (a rarity at the colour list's end, and one
// beyond it that keeps the editor's colour while the reveal goes on), the twins' masks
// offline; the open cut scene's great-success choice, its parts as far as the views go
// and its box body.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/util/Kiv.h"
#include "game/ui/cutscene/tacklebox/UITackleBoxGetCutScene.h"
#include "game/ui/cutscene/tacklebox/UITackleBoxOpenCutScene.h"
#include "platform/engine/ParticleSystem.h"
#include "tests/game/ui/cutscene/CutSceneTestSupport.h"

namespace nerolu::test {
namespace {

using TackleBoxCutScenesTest = CutSceneFixture;

// What a particle must still show when no rarity colour was applied. It has to match the colour
// set up in the cut scene's objects and differ from the entries of the colour list, or a missing
// tint would go unnoticed.
const glm::vec4 kBoxEditorColour(0.1f, 0.1f, 0.1f, 1.0f);

TEST_F(TackleBoxCutScenesTest, TheGetCutSceneTintsEachBoxParticleByItsRarityAndKeepsTheEditorColourBeyondTheList) {
  // `one` counts only for a single box, `a` and `b` only for twins; the unused ones stay 0.
  struct Case {
    const char* name;
    bool twins;
    int one, a, b;
    bool online;
  };
  // The list has five colours, so 4 is the last valid rarity, 5 the first beyond the end and 6
  // further out.
  const Case cases[] = {
      {"one common box", false, 0, 0, 0, true},
      {"one legendary box", false, 4, 0, 0, true},
      {"one box of no colour", false, 6, 0, 0, true},
      {"twins legendary and common", true, 0, 4, 0, true},
      {"twins, the second of no colour", true, 0, 2, 5, true},
      {"twins offline", true, 0, 1, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set on the type and not on the model, so it outlasts a case: each case sets it before its
    // play starts, and the test turns it on again after the loop.
    kiv::Kiv::SetOnline(c.online);
    auto model = Model<UITackleBoxGetCutSceneViewModel>();
    model->IsTwins = c.twins;
    model->OneTackleBoxRarity = c.one;
    model->TwoTackleBoxARarity = c.a;
    model->TwoTackleBoxBRarity = c.b;
    int collects = 0;
    model->OnCollectButtonAction = [&collects]() -> plat::Task<> {
      ++collects;
      return plat::Task<>::CompletedTask();
    };
    auto play = PlayShown(&UIUtil::PlayTackleBoxGetCutSceneAsync, "TackleBoxGet");
    auto view = ViewAs<UITackleBoxGetCutScene>("TackleBoxGet");
    ASSERT_NE(view, nullptr);
    // The cases at 4 and 5 test the list's end only while it has exactly five entries.
    ASSERT_EQ(view->color.size(), 5u);
    // The range is tested before the cast, since a negative rarity would turn into a huge index.
    // Rarity 4 gives color[4], rarity 5 the editor's colour.
    const auto expected = [&](int rarity) { return rarity >= 0 && rarity < 5 ? view->color[static_cast<std::size_t>(rarity)] : kBoxEditorColour; };
    // Particle 0 belongs to the single box, 1 and 2 to the twins in the order a, b.
    const auto tint = [&](std::size_t i) { return view->particle[i].Get(*view)->startColor; };
    EXPECT_EQ(Director("TackleBoxGet")->playableAsset(), c.twins ? view->highlySuccessTimeline : view->normalSuccessTimeline);
    EXPECT_EQ(IsObjectShown("TackleBoxGet", "OneBox"), !c.twins);
    EXPECT_EQ(IsObjectShown("TackleBoxGet", "TwoBoxes"), c.twins);
    if (c.twins) {
      EXPECT_EQ(tint(0), kBoxEditorColour) << "the single box's particles are left alone";
      EXPECT_EQ(tint(1), expected(c.a));
      EXPECT_EQ(tint(2), expected(c.b));
    } else {
      EXPECT_EQ(tint(0), expected(c.one));
      EXPECT_EQ(tint(1), kBoxEditorColour);
    }
    // Both conditions are needed for the large mask: a single box and twins online keep 100 by
    // 100, and only twins offline get 760 by 760, centred.
    for (const auto& link : view->maskObject) {
      const auto mask = link.Get(*view);
      if (c.twins && !c.online) {
        EXPECT_EQ(mask->sizeDelta, glm::vec2(760.0f, 760.0f));
        EXPECT_EQ(mask->anchoredPosition, glm::vec2(0.0f, 0.0f));
      } else {
        EXPECT_EQ(mask->sizeDelta, glm::vec2(100.0f, 100.0f)) << "online the editor's size stays";
      }
    }
    // This matters most for the rarities 5 and 6: a missing colour must neither stop the timeline
    // nor keep the collect action from running once after the close.
    ASSERT_TRUE(RunUntilTimelineEnd("TackleBoxGet")) << "the reveal plays to its end";
    ASSERT_TRUE(Tap("TackleBoxGet", "CloseButton"));
    RunToEnd(play);
    EXPECT_EQ(collects, 1);
    // Tints and mask sizes are put back by hand for the next play. Without this the legendary box
    // would leave color[4] on particle 0, and the following case, rarity 6, would find that
    // instead of the editor's colour.
    for (const auto& link : view->particle) link.Get(*view)->startColor = kBoxEditorColour;
    for (const auto& link : view->maskObject) link.Get(*view)->sizeDelta = {100.0f, 100.0f};
  }
  kiv::Kiv::SetOnline(true);
}

// The comparison is strict: tackle 3 from box 2 is a great success, tackle 3 from box 3 is not.
TEST_F(TackleBoxCutScenesTest, TheOpenCutSceneIsAGreatSuccessOnlyForATackleRarerThanItsBox) {
  struct Case {
    const char* name;
    int box, tackle;
    bool highly;
    const char* body;
  };
  // The order matters. Box 6 has no picture, so its case expects the body left by the case before
  // it, box 4; moved elsewhere it would need another expected name.
  const Case cases[] = {
      {"box 2, tackle 3", 2, 3, true, "tackle_box_body_2"},
      {"equal rarities", 3, 3, false, "tackle_box_body_3"},
      {"tackle below its box", 4, 1, false, "tackle_box_body_4"},
      {"a box of no rarity", 6, 0, false, "tackle_box_body_4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = Model<UITackleBoxOpenCutSceneViewModel>();
    model->TackleBoxRarity = c.box;
    model->TackleRarity = c.tackle;
    int closes = 0;
    model->OnClickCloseBtnAction = [&closes] { ++closes; };
    auto play = PlayShown(&UIUtil::PlayTackleBoxOpenCutSceneAsync, "TackleBoxOpen");
    auto view = ViewAs<UITackleBoxOpenCutScene>("TackleBoxOpen");
    ASSERT_NE(view, nullptr);
    auto director = Director("TackleBoxOpen");
    EXPECT_EQ(director->playableAsset(), c.highly ? view->highlySuccessTimeline : view->normalSuccessTimeline);
    EXPECT_EQ(director->state(), plat::PlayState::Playing) << "started by the initialisation";
    EXPECT_EQ(view->tackleBoxBodyImage.Get(*view)->spriteName(), c.body) << "no picture of its own: the last one stays";
    // Pressed without waiting for the timeline's end: the close must finish the play at any point
    // and call its action once.
    ASSERT_TRUE(Tap("TackleBoxOpen", "CloseButton"));
    RunToEnd(play);
    EXPECT_EQ(closes, 1);
  }
}

TEST_F(TackleBoxCutScenesTest, PartsBeyondTheViewsAreLeftOut) {
  auto model = Model<UITackleBoxOpenCutSceneViewModel>();
  model->TacklePartsViewModelList.clear();
  // One more than the two part views asserted below, so that a loop over the list with no bound
  // would run past them.
  for (int i = 0; i < 3; ++i)
    model->TacklePartsViewModelList.push_back(std::make_shared<UITacklePartsViewModel>(ETackleSkillEffectType::BONUS));
  auto play = PlayShown(&UIUtil::PlayTackleBoxOpenCutSceneAsync, "TackleBoxOpen");
  auto view = ViewAs<UITackleBoxOpenCutScene>("TackleBoxOpen");
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->tacklePartsArray.size(), 2u);
  // Shared pointers compare by identity, so each view must hold the very object at its own index,
  // not an equal one.
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_EQ(view->tacklePartsArray[i].Get(*view)->ViewModel(), model->TacklePartsViewModelList[i]) << "part " << i;
  ASSERT_TRUE(Tap("TackleBoxOpen", "CloseButton"));
  RunToEnd(play);
}

}  // namespace
}  // namespace nerolu::test
