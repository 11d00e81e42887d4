// The whale captured cut scene over the client's template: the whale kind chosen by muting the
// loop timeline's other kinds' tracks by name (every other track plays), the reward row widened
// symmetrically when the reward text is wider than its label's maximum, the line scroll's
// offsets frame by frame on the stepped clock against the Python oracle (32-bit floats), and the
// end giving back the two copies (live materials back to their count after 100 plays) with the
// line material's offset and the padding at 0.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIWhaleCapturedCutSceneViewModel.h"
#include "game/ui/cutscene/whale/UIWhaleCapturedCutScene.h"
#include "platform/engine/Material.h"
#include "platform/engine/Time.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "tests/game/ui/cutscene/CutSceneTestSupport.h"

namespace nerolu::test {
namespace {

class WhaleCapturedFixture : public CutSceneFixture {
 protected:
  void Write(WhaleType whale, const char* reward) {
    auto model = Model<UIWhaleCapturedCutSceneViewModel>();
    model->WhaleType = whale;
    model->AvatarUrlImageViewModel = std::make_shared<UIUrlImageViewModel>("Game/Avatar/Captain.png");
    model->UserName = "Ahab";
    model->TokenImgViewModel = TokenModel(ETokenType::UT);
    model->TokenValue = plat::Decimal::Parse(reward);
  }
  [[nodiscard]] std::shared_ptr<UIWhaleCapturedCutScene> Whale() const { return ViewAs<UIWhaleCapturedCutScene>("WhaleCaptured"); }
  /// Runs the play to its timeline's end, presses close and runs it out.
  void Finish(plat::Task<>& play) {
    ASSERT_TRUE(RunUntilTimelineEnd("WhaleCaptured"));
    EXPECT_TRUE(Tap("WhaleCaptured", "UIArea/CloseButton"));
    RunToEnd(play);
  }
};

TEST_F(WhaleCapturedFixture, TheCapturedKindsTrackPlaysAndTheOtherKindsAreMutedByName) {
  struct KindCase {
    WhaleType whale;
    const char* area;  // the area shown, or null
    std::vector<bool> muted;  // BlueWhale, SpermWhale, Beluga, Waves
  };
  const std::vector<KindCase> cases{
      {WhaleType::SpermWhale, "SpermWhaleArea", {true, false, true, false}},
      {WhaleType::BlueWhale, "BlueWhaleArea", {false, true, true, false}},
      {WhaleType::Beluga, "BelugaArea", {true, true, false, false}},
      {WhaleType::Num, nullptr, {true, true, true, false}},
      {static_cast<WhaleType>(-1), nullptr, {true, true, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.whale));
    Write(c.whale, "12.5");
    auto play = PlayShown(&UIUtil::PlayWhaleCapturedCutSceneAsync, "WhaleCaptured");
    const auto loop = Whale()->loopDirector.Get(*Whale())->timeline();
    ASSERT_NE(loop, nullptr);
    std::vector<bool> muted;
    for (const char* name : {"BlueWhale", "SpermWhale", "Beluga", "Waves"}) muted.push_back(loop->FindTrack(name)->muted);
    EXPECT_EQ(muted, c.muted);
    for (const char* area : {"BlueWhaleArea", "SpermWhaleArea", "BelugaArea"}) {
      EXPECT_EQ(IsObjectShown("WhaleCaptured", std::string("UIArea/") + area), c.area && std::string(c.area) == area) << area;
    }
    EXPECT_EQ(LabelText("WhaleCaptured", "UIArea/UserName"), "Ahab");
    EXPECT_EQ(LabelText("WhaleCaptured", "UIArea/Reward/TokenValue"), "12.5");
    Finish(play);
  }
}

TEST_F(WhaleCapturedFixture, AWideRewardWidensTheRowOnBothSidesAndTheEndPutsThePaddingBack) {
  // Rewards from narrow to wide: the padding is the oracle's for the text's width.
  for (const char* reward : {"7", "1234567.8912", "98765432109.1234", "123456789012345.5"}) {
    SCOPED_TRACE(reward);
    Write(WhaleType::BlueWhale, reward);
    auto play = PlayShown(&UIUtil::PlayWhaleCapturedCutSceneAsync, "WhaleCaptured");
    const auto whale = Whale();
    const auto label = whale->tokenValueTxt.Get(*whale);
    const float width = plat::LayoutRebuilder::GetPreferredWidth(label->text.Get(*label)->gameObject());
    std::ostringstream question;
    question.precision(9);
    question << "whale-padding " << width << " " << label->maxWidth;
    const float expected = std::stof(Oracle(question.str()));
    const auto row = whale->rewardLayoutGroup.Get(*whale);
    EXPECT_EQ(row->paddingLeft, expected) << "text " << width << " wide";
    EXPECT_EQ(row->paddingRight, expected);
    Finish(play);
    EXPECT_EQ(row->paddingLeft, 0.0f);
    EXPECT_EQ(row->paddingRight, 0.0f);
  }
}

TEST_F(WhaleCapturedFixture, TheLineScrollFollowsTheOracleFrameByFrameAndTheEndGivesTheCopiesBack) {
  Write(WhaleType::Beluga, "3");
  auto first = PlayShown(&UIUtil::PlayWhaleCapturedCutSceneAsync, "WhaleCaptured");
  Finish(first);
  const auto baseline = plat::Material::LiveCount();
  const auto whale = Whale();
  const auto line1 = whale->line1Img.Get(*whale);
  const auto line2 = whale->line2Img.Get(*whale);

  constexpr int kFrames = 24;
  std::ostringstream question;
  question.precision(9);
  question << "whale-offsets " << plat::Time::deltaTime() << " " << kFrames;
  std::istringstream oracle(Oracle(question.str()));
  std::vector<float> expected;
  for (float value = 0; oracle >> value;) expected.push_back(value);
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(kFrames));

  for (int play = 0; play < 100; ++play) {
    SCOPED_TRACE(play);
    Write(WhaleType::Beluga, "3");
    auto task = PlayShown(&UIUtil::PlayWhaleCapturedCutSceneAsync, "WhaleCaptured");
    const auto copy1 = whale->CopiedMaterial1();
    const auto copy2 = whale->CopiedMaterial2();
    ASSERT_NE(copy1, nullptr);
    ASSERT_NE(copy1, copy2);
    EXPECT_EQ(plat::Material::LiveCount(), baseline + 2) << "two copies for this play";
    if (play < 2) {
      // The signal starts the scroll: from then on one step a frame.
      ASSERT_TRUE(RunUntil([&] { return copy1->GetTextureOffset("_MainTex").x != 0.0f; }));
      for (int frame = 0; frame < kFrames; ++frame) {
        if (frame > 0) Frame();
        EXPECT_EQ(copy1->GetTextureOffset("_MainTex").x, expected[frame]) << "frame " << frame;
        EXPECT_EQ(copy2->GetTextureOffset("_MainTex"), copy1->GetTextureOffset("_MainTex"));
        EXPECT_EQ(line1->material(), copy1);
        EXPECT_EQ(line2->material(), copy2);
      }
    }
    Finish(task);
    EXPECT_TRUE(copy1->IsDestroyed());
    EXPECT_TRUE(copy2->IsDestroyed());
    EXPECT_EQ(whale->lineMaterial->GetTextureOffset("_MainTex"), glm::vec2(0.0f, 0.0f));
    const float after = copy1->GetTextureOffset("_MainTex").x;
    Frames(3);
    EXPECT_EQ(copy1->GetTextureOffset("_MainTex").x, after) << "the scroll stopped with the end";
  }
  EXPECT_EQ(plat::Material::LiveCount(), baseline);
}

}  // namespace
}  // namespace nerolu::test
