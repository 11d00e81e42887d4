// The rewards and warning cut scenes as the client plays them: the rewards title by the
// item's kind, OnPlayAction after the timeline, the icon's flight to the tackle-list
// button before the cut scene hides (and its reset on the next play), the effects off at
// the end; the warning's stored cancel callback.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/ui/cutscene/rewards/UIRewardsCutScene.h"
#include "game/ui/cutscene/rewards/UIWarningCutScene.h"
#include "platform/engine/ParticleSystem.h"
#include "tests/game/ui/cutscene/CutSceneTestSupport.h"

namespace nerolu::test {
namespace {

using RewardsCutScenesTest = CutSceneFixture;

TEST_F(RewardsCutScenesTest, TheIconFliesToTheTackleListButtonAndShrinksBeforeTheCutSceneHides) {
  auto model = Model<UIRewardsCutSceneViewModel>();
  model->TackleIconPosition = {320.0f, -540.0f, 0.0f};
  model->DisplayMode = UIRewardsCutSceneDisplayMode::TackleBox;
  int played = 0;
  model->OnPlayAction = [&played] { ++played; };
  // The second round is what tests the reset: the first leaves the icon at the tackle position
  // with scale 0, so the centre and scale checks below would fail in round 1 if the initialisation
  // did not put both back.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    model->DisplayMode = round == 0 ? UIRewardsCutSceneDisplayMode::TackleBox : UIRewardsCutSceneDisplayMode::Squid;
    auto play = PlayShown(&UIUtil::PlayRewardsCutSceneAsync, "Rewards");
    auto view = ViewAs<UIRewardsCutScene>("Rewards");
    ASSERT_NE(view, nullptr);
    auto icon = view->urlImageRect.Get(*view);
    EXPECT_EQ(icon->anchoredPosition, glm::vec2(0.0f)) << "centred again by the initialisation";
    EXPECT_EQ(icon->localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(IsObjectShown("Rewards", "FireWork"));
    EXPECT_TRUE(view->particleSystems[0].Get(*view)->emissionEnabled());
    EXPECT_EQ(LabelText("Rewards", "Title"), round == 0 ? "You got a tackle box!" : "You got a squid!");
    // The counter lives outside the loop and adds up over the rounds: 0 then 1 here, 1 then 2 once
    // the timeline has ended.
    EXPECT_EQ(played, round) << "not before the timeline's end";
    ASSERT_TRUE(RunUntilTimelineEnd("Rewards"));
    Frames(1);
    EXPECT_EQ(played, round + 1);

    // Started by hand so that the system is running when the button is pressed; otherwise the
    // check for no particles could pass just because the effect had already run out.
    view->particleSystems[0].Get(*view)->Play();
    ASSERT_TRUE(Tap("Rewards", "CloseButton"));
    Frames(1);
    EXPECT_FALSE(IsObjectShown("Rewards", "FireWork")) << "the effects go first";
    EXPECT_FALSE(view->particleSystems[0].Get(*view)->HasParticles());
    EXPECT_FALSE(view->particleSystems[0].Get(*view)->emissionEnabled());
    // Times count from the frame after the press. The limit of 3 seconds keeps a play that never
    // completes from looping for ever; the assertion after the loop then reports it.
    const double start = plat::Time::time();
    bool arrived = false;
    double arrivedAt = 0;
    while (!play.IsCompleted() && plat::Time::time() - start < 3.0) {
      Frame();
      const glm::vec3 at = icon->position();
      // Only the first arrival is recorded, and it is measured on the world position, not on the
      // anchored one checked above.
      if (!arrived && glm::length(at - model->TackleIconPosition) < 1e-3f) {
        arrived = true;
        arrivedAt = plat::Time::time() - start;
        EXPECT_GT(icon->localScale().x, 0.0f) << "still shrinking when it arrives";
        EXPECT_TRUE(IsShown("Rewards"));
      }
    }
    ASSERT_TRUE(play.IsCompleted());
    play.Result();
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(arrivedAt, 0.5, 0.05);
    // Arrival near 0.5 with some scale left, then an end no earlier than 1.0 with scale 0, shows
    // that the shrinking outlasts the flight and that hiding waits for it. The small tolerance
    // absorbs rounding in the summed frame times.
    EXPECT_GE(plat::Time::time() - start, 1.0 - 1e-6) << "hidden only after both animations";
    EXPECT_EQ(icon->localScale(), glm::vec3(0.0f));
    EXPECT_FALSE(IsShown("Rewards"));
  }
}

// The close button must still end the play when there is no action to call between the timeline
// and the press.
TEST_F(RewardsCutScenesTest, WithoutOnPlayActionThePlayEndsAfterTheTimelineAlone) {
  auto model = Model<UIRewardsCutSceneViewModel>();
  model->OnPlayAction = nullptr;
  auto play = PlayShown(&UIUtil::PlayRewardsCutSceneAsync, "Rewards");
  ASSERT_TRUE(RunUntilTimelineEnd("Rewards"));
  ASSERT_TRUE(Tap("Rewards", "CloseButton"));
  RunToEnd(play);
  EXPECT_FALSE(IsShown("Rewards"));
}

TEST_F(RewardsCutScenesTest, TheWarningRunsItsStoredCancelCallbackOnlyOnCancel) {
  struct Case {
    const char* name;
    const char* button;
    bool withCallback;
    int calls;
  };
  const Case cases[] = {
      {"cancel", "CancelButton", true, 1},
      {"ok", "OkButton", true, 0},
      {"cancel without a callback", "CancelButton", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    // Stays empty in the last case. Calling an empty std::function throws, so the cancel path has
    // to test it first.
    std::function<void()> callback;
    if (c.withCallback) callback = [&calls] { ++calls; };
    // The lambda supplies the callback argument, as PlayShown passes on only a token. It captures
    // by reference, so the play has to finish within this iteration.
    auto play = PlayShown([&](plat::CancellationToken token) { return UIUtil::PlayWarningCutSceneAsync(callback, token); },
                          "Warning");
    ASSERT_TRUE(Tap("Warning", c.button));
    RunToEnd(play);
    EXPECT_EQ(calls, c.calls);
    EXPECT_FALSE(IsShown("Warning"));
  }
}

}  // namespace
}  // namespace nerolu::test
