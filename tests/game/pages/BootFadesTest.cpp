// The boot pages' fades: they reach the UI facade's tips and seagull fades (the tip loaded
// before covering, the seagull fade prepared before lifting), and the framework's named
// fade once the facade is gone; on the facade's fade rig (tests/game/ui).

#include "game/pages/boot/BootFades.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/ui/facade/KivUI.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/fade/UIGameFades.h"
#include "tests/game/ui/UIUtilFadeFixture.h"

namespace nerolu {
namespace {

using test::UIUtilFadeFixture;

TEST_F(UIUtilFadeFixture, TipsLoadATipBeforeCoveringAndTheBootFadesGoThroughTheFacade) {
  Start();
  auto tips = Fade<UITipsFade>(UIUtil::TipsFadeKey);
  auto viewModel = std::make_shared<UITipsFadeViewModel>();
  viewModel->LoadTipFunc = [](UITipsFadeViewModel& m, plat::CancellationToken) {
    m.TipText = "Tap fast";
    return plat::Task<>::CompletedTask();
  };
  tips->SetTipsViewModel(viewModel);
  auto out = BootFades::TipsFadeOutAsync(0, 1, nullptr, {});
  Run(out);
  EXPECT_EQ(viewModel->TipText, "Tap fast");
  EXPECT_EQ(tips->ViewModel(), viewModel);
  EXPECT_TRUE(Covered(*tips));

  // Without the facade the boot fade is the framework's named fade, which still runs.
  facade->Dispose();
  EXPECT_FALSE(UIUtil::FadeProvider());
  auto seagull = Fade<UISeagullFade>(UIUtil::SeagullFadeKey);
  const int copies = seagull->MaterialCopies();
  auto plainOut = kiv::KivUI::FadeOutAsync(UIUtil::SeagullFadeKey, {}, 0, 1, nullptr, {});
  EXPECT_TRUE(plainOut.IsCompletedSuccessfully());  // no KivUI bound: nothing
  facade = std::make_unique<UIUtil>(nullptr, provider, nullptr, nullptr);
  EXPECT_TRUE(UIUtil::FadeProvider());
  UIUtil::SeagullFadeOutForce();
  engine.StepFrames(1);
  auto in = BootFades::SeagullFadeInAsync(0, 1, nullptr, {});
  Run(in);
  EXPECT_EQ(seagull->MaterialCopies(), copies + 1) << "the facade's fade-in prepared it";
}

}  // namespace
}  // namespace nerolu
