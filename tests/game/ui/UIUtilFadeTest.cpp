// The facade's fades against the landed fade provider and the game's three overlays made
// from templates: the provider and class checks, the initialisation of the cloud and
// seagull fade-ins, the count-down, the tip load, the seagull capture at the end of the
// frame, and the white fade back (the boot fades' way through the facade:
// tests/game/pages/BootFadesTest.cpp).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/fade/UIColorFade.h"
#include "framework/ui/fade/UIFadeProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/facade/UIUtilRegistrations.h"
#include "game/ui/fade/UIGameFades.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/render/ScreenCapture.h"
#include "platform/ui/text/Text.h"
#include "tests/game/ui/UIUtilFadeFixture.h"

namespace nerolu {
namespace {

using test::UIUtilFadeFixture;

TEST_F(UIUtilFadeFixture, EveryMemberDoesNothingWithoutAProviderOrForAFadeOfAnotherClass) {
  Start("UICloudFade", "UISeagullFade", "UITipsFade");  // each name holds another class
  auto tips = UIUtil::TipsFadeOutAsync(0, 1, nullptr, {});
  auto cloud = UIUtil::CloudFadeOutAsync(0, 1, nullptr, {});
  auto seagull = UIUtil::SeagullFadeOutAsync(0, 1, nullptr, {});
  EXPECT_TRUE(tips.IsCompletedSuccessfully() && cloud.IsCompletedSuccessfully() && seagull.IsCompletedSuccessfully());
  UIUtil::TipsFadeOutForce();
  UIUtil::CloudFadeOutForce();
  UIUtil::SeagullFadeOutForce();
  for (const std::int64_t key : {UIUtil::TipsFadeKey, UIUtil::CloudFadeKey, UIUtil::SeagullFadeKey})
    EXPECT_FALSE(static_cast<kiv::UITimeLineFadeBase&>(*provider->Get(key)).gameObject().activeSelf());

  facade->Dispose();
  bool called = false;
  auto none = UIUtil::CloudFadeInAsync(0, 1, [&] { called = true; }, {});
  EXPECT_TRUE(none.IsCompletedSuccessfully());
  EXPECT_FALSE(called);
}

TEST_F(UIUtilFadeFixture, CloudCountsDownFromItsViewModelBeforeItUncovers) {
  Start();
  auto cloud = Fade<UICloudFade>(UIUtil::CloudFadeKey);
  auto viewModel = std::make_shared<UICloudFadeViewModel>();
  viewModel->DisplayCountDownNum = 3;
  cloud->SetCloudViewModel(viewModel);
  std::vector<std::string> seen;
  auto out = UIUtil::CloudFadeOutAsync(0, 1, nullptr, {});
  Run(out);
  ASSERT_TRUE(Covered(*cloud));
  auto label = cloud->countNumText.Get(*cloud);
  bool called = false;
  auto in = UIUtil::CloudFadeInAsync(0, 1, [&] { called = true; }, {});
  while (!in.IsCompleted()) {
    if (seen.empty() || seen.back() != label->text()) seen.push_back(label->text());
    engine.StepFrames(1);
  }
  in.Result();
  EXPECT_TRUE(called);
  EXPECT_EQ(cloud->ViewModel(), viewModel) << "bound by the initialisation";
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_FALSE(cloud->gameObject().activeSelf());

  // Turned off (the game-boot page before a resumed game): no count-down.
  viewModel->IsDisplayCountDownEnable = false;
  label->set_text("");
  UIUtil::CloudFadeOutForce();
  auto again = UIUtil::CloudFadeInAsync(0, 1, nullptr, {});
  Run(again);
  EXPECT_EQ(label->text(), "");
}

TEST_F(UIUtilFadeFixture, SeagullCapturesAtTheEndOfTheFrameBeforeCoveringAndOnlyWhenUncovered) {
  Start();
  auto seagull = Fade<UISeagullFade>(UIUtil::SeagullFadeKey);
  auto captured = seagull->capturedRawImage.Get(*seagull);
  const auto captures = plat::ScreenCapture::CaptureCount();
  const int copies = seagull->MaterialCopies();  // the provider prepared it once on creation
  auto out = UIUtil::SeagullFadeOutAsync(0, 1, nullptr, {});
  EXPECT_FALSE(seagull->gameObject().activeSelf()) << "the picture comes before the cover";
  Run(out);
  ASSERT_TRUE(Covered(*seagull));
  auto picture = std::dynamic_pointer_cast<plat::CapturedScreenTexture>(captured->texture());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(plat::ScreenCapture::CaptureCount(), captures + 1);
  auto twice = UIUtil::SeagullFadeOutAsync(0, 1, nullptr, {});
  Run(twice);
  EXPECT_EQ(plat::ScreenCapture::CaptureCount(), captures + 1) << "already covering: nothing";

  // The fade-in prepares a fresh material copy first; uncovered, it only prepares.
  auto in = UIUtil::SeagullFadeInAsync(0, 1, nullptr, {});
  Run(in);
  EXPECT_EQ(seagull->MaterialCopies(), copies + 1);
  EXPECT_FALSE(seagull->gameObject().activeSelf());
  auto idle = UIUtil::SeagullFadeInAsync(0, 1, nullptr, {});
  EXPECT_TRUE(idle.IsCompletedSuccessfully());
  EXPECT_EQ(seagull->MaterialCopies(), copies + 2);

  // The forced cover takes its picture on its own, at the end of the frame.
  UIUtil::SeagullFadeOutForce();
  EXPECT_FALSE(Covered(*seagull));
  engine.StepFrames(1);
  EXPECT_TRUE(Covered(*seagull));
  EXPECT_EQ(plat::ScreenCapture::CaptureCount(), captures + 2);
  EXPECT_GT(std::dynamic_pointer_cast<plat::CapturedScreenTexture>(captured->texture())->frameCount(), picture->frameCount());
}

}  // namespace
}  // namespace nerolu
