// The tackle upgrade cut scenes as the client plays them: the repair's own timelines (the
// hearts signal, the close that ends the play or turns into the rarity-up timeline), the
// rarity-up stars against an oracle of the layout rule (python3) with their particle
// colours and their play as the cut scene shows, the power-up's timeline choice, texts and
// retry that leaves the play running, and the unlock's OK.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/data/model/DataModelContainer.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/ui/cutscene/tackle/UIRarityUpCutScene.h"
#include "game/ui/cutscene/tackle/UIRepairCutScene.h"
#include "game/ui/cutscene/tackle/UITacklePowerUpCutScene.h"
#include "game/ui/cutscene/tackle/UITackleUnlockCutScene.h"
#include "platform/engine/ParticleSystem.h"
#include "tests/game/ui/cutscene/CutSceneTestSupport.h"

namespace nerolu::test {
namespace {

/// Star x positions by the layout rule, one line per rarity: "k x0 x1 …" (k held to the
/// `stars` star slots).
std::vector<std::vector<float>> StarOracle(const std::vector<int>& rarities, int stars) {
  // Each number gets a comma, the last one too, which Python accepts in a list. No rarities give
  // an empty list and so no rows.
  std::string list;
  for (const int k : rarities) list += std::to_string(k) + ",";
  // c is the highest star index, so c + 1 stars are printed, 90 apart and centred on 0. Rarity 2
  // gives -90 0 90; rarity 7 with five slots is held to c = 4 and gives -180 -90 0 90 180. The
  // script uses single quotes inside because double quotes would end the shell's argument.
  const std::string command = "python3 -c \"import sys\nfor k in [" + list + "]:\n  c=min(k," + std::to_string(stars - 1) +
                              ")\n  print(' '.join(str(90*i-45*c) for i in range(c+1)))\"";
  std::vector<std::vector<float>> rows;
  FILE* pipe = popen(command.c_str(), "r");
  // No rows are returned on failure, here or when the shell finds no python3; the caller's size
  // check turns that into a failed test.
  if (!pipe) return rows;
  std::array<char, 256> buffer{};
  // One printed line becomes one row. The longest expected line, five stars, is far shorter than
  // the buffer, so a row is not split between two reads.
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
    std::vector<float> row;
    // strtof skips leading blanks by itself, so the spaces between the numbers need no step of
    // their own.
    for (const char* at = buffer.data(); *at != '\0' && *at != '\n';) {
      char* end = nullptr;
      row.push_back(std::strtof(at, &end));
      // No number was read, so `at` would not move and the loop would never end.
      if (end == at) break;
      at = end;
    }
    rows.push_back(std::move(row));
  }
  pclose(pipe);
  return rows;
}

// Adds the settings and services that the upgrade cut scenes need to the common fixture. The tests
// don't touch these members by name; the fixture holds them so that they live through every play.
class TackleUpgradeCutScenesTest : public CutSceneFixture {
 protected:
  // The base goes first, since the steps below already run its engine.
  void SetUp() override {
    CutSceneFixture::SetUp();
    // The bars for a great success. The power-up cases are built around them: 1.5 for the bonus,
    // 3.0 for the revival; changing one here means changing those cases.
    settings->tacklePowerUpLowGreatSuccessValue = 1.5f;
    settings->tacklePowerUpHighGreatSuccessValue = 3.0f;
    projectUtil = std::make_unique<ProjectUtil>(std::make_shared<kiv::DataModelContainer>(), settings, nullptr);
    // The skill values load their icons through the asset loader (none are there: no icon).
    assetLoader = plat::GameObject::Create("Loader")->AddComponent<AssetLoader>();
    // Run to completion before the facade is built on the loader, so no test meets a loader that
    // is still starting.
    auto started = assetLoader->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(started);
    assetFacade = std::make_unique<AssetUtil>(assetLoader);
  }
  // Undone in reverse: the facade lets go of the loader before the loader is disposed, and the
  // base comes last. The null checks matter because googletest calls TearDown even after a fatal
  // failure in SetUp.
  void TearDown() override {
    assetFacade.reset();
    if (assetLoader) assetLoader->Dispose();
    if (projectUtil) projectUtil->Dispose();
    projectUtil.reset();
    CutSceneFixture::TearDown();
  }

  // The same object is handed to ProjectUtil, so the bars set in SetUp are the ones it holds.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::unique_ptr<ProjectUtil> projectUtil;
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assetFacade;
};

// Both ways start with the same repair timeline and differ only after the press: without a
// rarity-up the close ends the play, with one it swaps the director's timeline and the end comes
// later.
TEST_F(TackleUpgradeCutScenesTest, TheRepairCloseEndsThePlayOrFirstPlaysTheRarityUpTimelineToItsEndSignal) {
  for (const bool rarityUp : {false, true}) {
    SCOPED_TRACE(rarityUp ? "rarity up" : "repair only");
    auto model = Model<UIRepairCutSceneViewModel>();
    model->IsRarityUp = rarityUp;
    model->PreRepairTackleHp = 1.0f;
    model->TackleHp = 4.0f;
    int closes = 0;
    // Returns a finished task, so the count alone shows when the close action ran and the play has
    // nothing to wait for.
    model->OnClickCloseBtnAction = [&closes]() -> plat::Task<> {
      ++closes;
      return plat::Task<>::CompletedTask();
    };
    auto play = PlayShown(&UIUtil::PlayRepairCutSceneAsync, "Repair");
    auto view = ViewAs<UIRepairCutScene>("Repair");
    ASSERT_NE(view, nullptr);
    auto director = Director("Repair");
    EXPECT_EQ(director->playableAsset(), view->repairTimeline) << "the repair timeline, started by the initialisation";
    EXPECT_EQ(director->state(), plat::PlayState::Playing);
    ASSERT_TRUE(RunUntilTimelineEnd("Repair"));

    ASSERT_TRUE(Tap("Repair", "CloseButton"));
    if (rarityUp) {
      EXPECT_EQ(director->playableAsset(), view->repairToRarityUpTimeline);
      // A few frames give a premature end the time to show itself; the close action must not have
      // run by then either.
      Frames(5);
      EXPECT_FALSE(view->IsPlayEnd()) << "the rarity-up timeline plays first";
      EXPECT_EQ(closes, 0);
      ASSERT_TRUE(RunUntil([&] { return view->IsPlayEnd(); }));
      // The director's time shows that the timeline really ran its length and was not cut short by
      // the press; the tolerance is for rounding.
      EXPECT_GE(director->time(), 1.0 - 1e-6) << "ended by the signal at the timeline's end";
    }
    RunToEnd(play);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(IsShown("Repair"));
  }
}

TEST_F(TackleUpgradeCutScenesTest, RarityUpStarsSitCentredNinetyApartInTheRarityColour) {
  // 0 to 4 fill one to five stars. 7 is beyond the star slots, so it still expects five.
  const std::vector<int> rarities = {0, 1, 2, 3, 4, 7};
  const auto expected = StarOracle(rarities, 5);
  ASSERT_EQ(expected.size(), rarities.size()) << "the oracle answered";
  const glm::vec4 editorColour(0.5f, 0.5f, 0.5f, 1.0f);
  for (std::size_t r = 0; r < rarities.size(); ++r) {
    const int k = rarities[r];
    SCOPED_TRACE("rarity " + std::to_string(k));
    auto model = Model<UIRarityUpCutSceneViewModel>();
    // The view model takes one more than the rarity: for rarity 2 it is given 3, and three stars
    // are expected.
    model->RaritySymbolDirectionViewModel = std::make_shared<UIRaritySymbolDirectionViewModel>(k + 1);
    auto play = PlayShown(&UIUtil::PlayRarityCutSceneAsync, "RarityUp");
    auto view = ViewAs<UIRarityUpCutScene>("RarityUp");
    ASSERT_NE(view, nullptr);
    // An empty result means that the stars are shown without a tint, in the editor's colour.
    const auto colour = UIRarityUpCutScene::RarityColor(k);
    for (std::size_t i = 0; i < expected[r].size(); ++i) {
      auto star = view->raritySymbolObjectList[i].Get(*view);
      EXPECT_FLOAT_EQ(star->localPosition().x, expected[r][i]) << "star " << i;
      auto particles = view->raritySymbolParticleList[i].Get(*view);
      EXPECT_EQ(particles->startColor, colour ? *colour : editorColour) << "star " << i;
    }
    // Starts where the shown stars stop: slots 3 and 4 for rarity 2, none at all once five stars
    // are shown.
    for (std::size_t i = expected[r].size(); i < view->raritySymbolParticleList.size(); ++i)
      EXPECT_EQ(view->raritySymbolParticleList[i].Get(*view)->startColor, editorColour) << "an unused star keeps its colour";
    // Only the new rarity's stars are shown.
    ASSERT_EQ(view->raritySymbolObjectList.size(), 5u);
    for (std::size_t i = 0; i < view->raritySymbolObjectList.size(); ++i)
      EXPECT_EQ(view->raritySymbolObjectList[i].Get(*view)->gameObject().activeInHierarchy(), i < expected[r].size())
          << "star " << i;
    ASSERT_TRUE(Tap("RarityUp", "CloseButton"));
    RunToEnd(play);
    // Tints are cleared between the rounds, or a rarity without a colour would be compared with
    // stars still tinted by an earlier one.
    for (const auto& link : view->raritySymbolParticleList) link.Get(*view)->startColor = editorColour;
  }
  // Ties one index to its named style colour, then checks that the values just outside 0 to 4 give
  // no colour.
  EXPECT_EQ(UIRarityUpCutScene::RarityColor(2), Style::GetImageColor(kiv::Kiv::H("Rarity_Rare")));
  EXPECT_FALSE(UIRarityUpCutScene::RarityColor(5).has_value());
  EXPECT_FALSE(UIRarityUpCutScene::RarityColor(-1).has_value());
}

TEST_F(TackleUpgradeCutScenesTest, RarityUpStarParticlesPlayAsTheCutSceneShowsAndOnlyTheShownStars) {
  std::vector<int> counts;
  // The higher rarity comes first on purpose: stars 2 to 4 are shown in the first round and must
  // be hidden again, and not replayed, in the second.
  for (const int k : {4, 1}) {
    SCOPED_TRACE("rarity " + std::to_string(k));
    auto model = Model<UIRarityUpCutSceneViewModel>();
    model->RaritySymbolDirectionViewModel = std::make_shared<UIRaritySymbolDirectionViewModel>(k + 1);
    auto play = PlayShown(&UIUtil::PlayRarityCutSceneAsync, "RarityUp");
    auto view = ViewAs<UIRarityUpCutScene>("RarityUp");
    ASSERT_NE(view, nullptr);
    // Fills with zeros only in the first round; later the size is unchanged and the counts of the
    // previous round stay.
    counts.resize(view->raritySymbolParticleList.size(), 0);
    for (std::size_t i = 0; i < view->raritySymbolParticleList.size(); ++i) {
      const auto particles = view->raritySymbolParticleList[i].Get(*view);
      ASSERT_NE(particles, nullptr);
      const bool shownStar = static_cast<int>(i) <= k;
      // The first round takes all five counts from 0 to 1. The second takes stars 0 and 1 to 2 and
      // leaves stars 2 to 4 at 1.
      EXPECT_EQ(particles->playCount(), counts[i] + (shownStar ? 1 : 0)) << "star " << i;
      if (shownStar) EXPECT_TRUE(particles->isPlaying()) << "star " << i;
      counts[i] = particles->playCount();
      EXPECT_EQ(view->raritySymbolObjectList[i].Get(*view)->gameObject().activeInHierarchy(), shownStar)
          << "star " << i << ", also after a play of a higher rarity";
    }
    ASSERT_TRUE(Tap("RarityUp", "CloseButton"));
    RunToEnd(play);
  }
}

TEST_F(TackleUpgradeCutScenesTest, PowerUpChoosesItsTimelineShowsItsTextsAndARetryLeavesThePlayRunning) {
  // `retry` is true exactly where `remaining` is above 0, and `rangeShown` where `highly` is
  // false: the range is hidden on a great success.
  struct Case {
    const char* name;
    ETackleSkillEffectType effect;
    float value;
    int maxTimes;
    int remaining;
    bool highly;
    const char* valueText;
    bool rangeShown;
    bool retry;
  };
  // Both bars are inclusive: 1.5 and 3.0 themselves count as a great success. The revival at 2.0
  // is past the bonus's bar but short of its own, which shows that the effect type picks the bar.
  // The texts drop trailing zeros, so 2.0 reads +2.
  const Case cases[] = {
      {"bonus at the low bar", ETackleSkillEffectType::BONUS, 1.5f, 3, 2, true, "+1.5", false, true},
      {"bonus below it", ETackleSkillEffectType::BONUS, 1.25f, 3, 1, false, "+1.25", true, true},
      {"revival needs the high bar", ETackleSkillEffectType::REVIVAL, 2.0f, 3, 0, false, "+2", true, false},
      {"revival at the high bar", ETackleSkillEffectType::REVIVAL, 3.0f, 1, 0, true, "+3", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = Model<UITacklePowerUpCutSceneViewModel>();
    model->SkillEffectData = std::make_shared<UISkillValueViewModel>(c.effect);
    model->PowerUpValue = c.value;
    model->MinRange = 0.5f;
    model->MaxRange = 2.25f;
    model->MaxRemainingTimes = c.maxTimes;
    model->RemainingTimes = c.remaining;
    int retries = 0;
    model->RetryAction = [&retries](plat::CancellationToken) -> plat::Task<> {
      ++retries;
      return plat::Task<>::CompletedTask();
    };
    int finishes = 0;
    model->FinishActionAsync = [&finishes](plat::CancellationToken) -> plat::Task<> {
      ++finishes;
      return plat::Task<>::CompletedTask();
    };
    auto play = PlayShown(&UIUtil::PlayTacklePowerUpCutSceneAsync, "TacklePowerUp");
    auto view = ViewAs<UITacklePowerUpCutScene>("TacklePowerUp");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Director("TacklePowerUp")->playableAsset(), c.highly ? view->highlySuccessTimeline : view->normalSuccessTimeline);
    EXPECT_EQ(LabelText("TacklePowerUp", "PowerUpValue"), c.valueText);
    EXPECT_EQ(IsObjectShown("TacklePowerUp", "RangeArea"), c.rangeShown);
    // The range and remaining-times texts are compared in every case, even when their areas are
    // hidden, so they must be filled in regardless of visibility.
    EXPECT_EQ(LabelText("TacklePowerUp", "RangeArea/RangeValue"), "+0.5%〜+2.25%");
    EXPECT_EQ(IsObjectShown("TacklePowerUp", "RemainingTimesArea"), c.retry);
    EXPECT_EQ(LabelText("TacklePowerUp", "RemainingTimesArea/RemainingTimes"), std::to_string(c.remaining));
    // Tap's result is the check itself: with 0 remaining the press must be refused, and the retry
    // count below stays 0.
    EXPECT_EQ(Tap("TacklePowerUp", "RetryButton"), c.retry) << "the retry button takes presses only with retries left";
    // Time for the retry to run, and for the play to end wrongly if a retry could end it.
    Frames(3);
    EXPECT_EQ(retries, c.retry ? 1 : 0);
    EXPECT_FALSE(play.IsCompleted()) << "a retry does not end the play";
    EXPECT_TRUE(IsShown("TacklePowerUp"));
    ASSERT_TRUE(Tap("TacklePowerUp", "CloseButton"));
    RunToEnd(play);
    EXPECT_EQ(finishes, 1);
  }
}

TEST_F(TackleUpgradeCutScenesTest, FinishWithoutAViewModelOnlyEndsThePlay) {
  auto play = PlayShown(&UIUtil::PlayTacklePowerUpCutSceneAsync, "TacklePowerUp");
  auto view = ViewAs<UITacklePowerUpCutScene>("TacklePowerUp");
  ASSERT_NE(view, nullptr);
  // Taken away while the play is running, so the close handler meets a null view model: there is
  // no finish action to call, yet the play must still end.
  view->SetCutSceneViewModel(nullptr);
  ASSERT_TRUE(Tap("TacklePowerUp", "CloseButton"));
  RunToEnd(play);
  EXPECT_TRUE(view->IsPlayEnd());
}

// The OK action is reached through the object named CloseButton.
TEST_F(TackleUpgradeCutScenesTest, UnlockOkEndsThePlayAndStartsItsDelegateWithTheCutScenesToken) {
  auto model = Model<UITackleUnlockCutSceneViewModel>();
  model->SkillPowerViewModel = std::make_shared<UISkillValueViewModel>(12.5f, true);
  plat::CancellationToken given;
  int oks = 0;
  model->OnOkButtonAction = [&](plat::CancellationToken token) -> plat::Task<> {
    ++oks;
    // Kept for a look after the play is over: the token must be one that can be cancelled, and
    // ending the play must not have cancelled it.
    given = token;
    return plat::Task<>::CompletedTask();
  };
  auto play = PlayShown(&UIUtil::PlayTackleUnlockCutSceneAsync, "TackleUnlock");
  ASSERT_TRUE(Tap("TackleUnlock", "CloseButton"));
  RunToEnd(play);
  EXPECT_EQ(oks, 1);
  EXPECT_TRUE(given.CanBeCanceled()) << "the cut scene's destruction token";
  EXPECT_FALSE(given.IsCancellationRequested());
}

}  // namespace
}  // namespace nerolu::test
