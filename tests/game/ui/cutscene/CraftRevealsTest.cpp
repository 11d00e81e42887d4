// The four craft reveals over the client's templates: the title's outline material by locale,
// the picture's move to the cut-scene sorting layer, the token amount's text (signed, four
// decimals at most) and an amount that is no number failing the play before it is shown, and
// the close button marking the play ended before the view model's close action runs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"
#include "game/ui/cutscene/UIAvatarCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UICapsuleCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIItemCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UITokenCraftCutSceneViewModel.h"
#include "game/ui/cutscene/craft/UITokenCraftCutScene.h"
#include "platform/engine/Material.h"
#include "platform/ui/canvas/Canvas.h"
#include "tests/game/ui/cutscene/CutSceneTestSupport.h"

namespace nerolu::test {
namespace {

// Checks the four craft reveals from one table, so that a rule they share is tested on each of
// them. A row holds the settings key, the facade function that plays it, the part that draws on
// the cut-scene layer and a writer for a valid view model. A test writes the model first, starts
// the play, looks at the shown view, runs the timeline out and taps the close button. The play
// task is then run to its end, so the next round does not start on top of an open cut scene. The
// token amount has a test of its own.
class CraftRevealsFixture : public CutSceneFixture {
 protected:
  // The key does double duty: its hash asks the provider for the cut scene, and its text finds the
  // view and its parts in the helpers.
  struct CraftReveal {
    const char* key;
    std::function<plat::Task<>(plat::CancellationToken)> play;
    /// The part whose render group moves to "CutScene".
    const char* picture;
    /// Writes a valid view model; `onClose` as its close action.
    std::function<void(CraftRevealsFixture&, std::function<void()> onClose)> write;
  };
  static std::vector<CraftReveal> CraftReveals();
};

// The writers capture nothing and get the fixture as an argument, which lets the table be built in
// a static function.
std::vector<CraftRevealsFixture::CraftReveal> CraftRevealsFixture::CraftReveals() {
  return {
      {"AvatarCraft", &UIUtil::PlayAvatarCraftGetCutSceneAsync, "Picture",
       [](CraftRevealsFixture& f, std::function<void()> onClose) {
         auto m = f.Model<UIAvatarCraftCutSceneViewModel>();
         m->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>("Game/Avatar/Captain.png");
         m->AvatarName = "Captain";
         // A null `onClose` arrives here as an empty function, which is how a test asks for a
         // reveal without a close action.
         m->OnClickCloseBtnAction = std::move(onClose);
       }},
      {"CapsuleCraft", &UIUtil::PlayCapsuleCraftGetCutSceneAsync, "Picture",
       [](CraftRevealsFixture& f, std::function<void()> onClose) {
         auto m = f.Model<UICapsuleCraftCutSceneViewModel>();
         m->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>("Game/Capsule/Gold.png");
         m->CapsuleName = "Gold Box";
         m->OnClickCloseBtnAction = std::move(onClose);
       }},
      {"ItemCraft", &UIUtil::PlayItemCraftGetCutSceneAsync, "Picture",
       [](CraftRevealsFixture& f, std::function<void()> onClose) {
         auto m = f.Model<UIItemCraftCutSceneViewModel>();
         m->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>("Game/Item/Lure.png");
         m->ItemName = "Lure";
         m->OnClickCloseBtnAction = std::move(onClose);
       }},
      {"TokenCraft", &UIUtil::PlayTokenCraftCutSceneAsync, "Token",
       [](CraftRevealsFixture& f, std::function<void()> onClose) {
         auto m = f.Model<UITokenCraftCutSceneViewModel>();
         m->TokenTypeViewModel = TokenModel(ETokenType::GT);
         // Must parse as a number, since any other text fails the play before it is shown.
         m->PriceValue = "0";
         m->OnClickCloseBtnAction = std::move(onClose);
       }},
  };
}

TEST_F(CraftRevealsFixture, TheTitleTakesTheOutlineMaterialForChineseLocalesAndThePictureDrawsOnTheCutSceneLayer) {
  struct LocaleCase {
    const char* code;
    bool outline;
  };
  const std::vector<LocaleCase> locales{{"ja", false}, {"en-US", false}, {"zh-CN", true}, {"zh-Hant", true}};
  for (const auto& reveal : CraftReveals()) {
    for (const auto& locale : locales) {
      SCOPED_TRACE(std::string(reveal.key) + " in " + locale.code);
      SelectLocale(locale.code);
      reveal.write(*this, nullptr);
      // Fetched ahead of the play so that the title label exists and can be given a known material
      // first.
      auto get = provider->GetAsync<kiv::UICutSceneBase>(kiv::Kiv::H(reveal.key), {});
      ASSERT_NE(RunToEnd(get), nullptr);
      auto title = Find(reveal.key, "Title")->GetComponent<plat::Text>();
      // Set anew in each round: a label still holding the material of the zh-CN round would let
      // zh-Hant pass without any swap. For ja and en-US this same name must survive the play.
      const auto editorMaterial = std::make_shared<plat::Material>("TitleOutline");
      title->set_fontSharedMaterial(editorMaterial);
      auto play = PlayShown(reveal.play, reveal.key);
      ASSERT_NE(title->fontSharedMaterial(), nullptr);
      EXPECT_EQ(title->fontSharedMaterial()->name, locale.outline ? "CutSceneTitleOutlineZh" : "TitleOutline");
      const auto canvas = Find(reveal.key, reveal.picture)->GetComponent<plat::Canvas>();
      ASSERT_NE(canvas, nullptr) << "the picture has a render group of its own";
      EXPECT_EQ(canvas->sortingLayerName(), GameCutSceneSupport::CutSceneLayer);
      EXPECT_TRUE(canvas->overrideSorting());
      ASSERT_TRUE(RunUntilTimelineEnd(reveal.key));
      EXPECT_TRUE(Tap(reveal.key, "CloseButton"));
      RunToEnd(play);
    }
  }
}

TEST_F(CraftRevealsFixture, TheTokenAmountIsSignedWithFourDecimalsAtMostAndNoNumberFailsThePlay) {
  struct PriceCase {
    const char* price;
    const char* shown;  // null: the play fails
  };
  // Rounding goes to the fourth decimal: 1234.56789 becomes 1,234.5679, and 0.00004 drops to 0 but
  // keeps its plus sign. A number followed by other text, as in "12.5 UT", counts as no number.
  const std::vector<PriceCase> cases{
      {"12.5", "+12.5"},          {"1234.56789", "+1,234.5679"}, {"0", "+0"},
      {"1000000", "+1,000,000"}, {"0.00004", "+0"},             {"12.5 UT", nullptr},
      {"", nullptr},             {"abc", nullptr},
      // The server's digits, exactly: above 2^24 and with eighteen places.
      {"16777217.0001", "+16,777,217.0001"}, {"123456789012.123456789012345678", "+123,456,789,012.1235"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.price + "\"");
    auto model = Model<UITokenCraftCutSceneViewModel>();
    model->TokenTypeViewModel = TokenModel(ETokenType::UT);
    model->PriceValue = c.price;
    // Called directly because PlayShown waits for a view that the failing prices never show.
    auto play = UIUtil::PlayTokenCraftCutSceneAsync({});
    if (!c.shown) {
      // The error belongs to the task and comes out when it is run; one thrown by the call above
      // would escape this check.
      EXPECT_THROW(RunToEnd(play), std::invalid_argument);
      EXPECT_FALSE(IsShown("TokenCraft")) << "failed before it was shown";
      EXPECT_FALSE(guard->gameObject().activeSelf());
      continue;
    }
    // Completion also ends the wait, so a play that fails early goes on to the label checks
    // instead of using up the wait.
    ASSERT_TRUE(RunUntil([&] { return play.IsCompleted() || IsShown("TokenCraft"); }));
    EXPECT_EQ(LabelText("TokenCraft", "Price"), c.shown);
    EXPECT_EQ(LabelText("TokenCraft", "TokenName"), "$UT Token");
    ASSERT_TRUE(RunUntilTimelineEnd("TokenCraft"));
    EXPECT_TRUE(Tap("TokenCraft", "CloseButton"));
    RunToEnd(play);
  }
}

TEST_F(CraftRevealsFixture, TheCloseButtonEndsThePlayBeforeTheCloseActionAndWorksWithoutOne) {
  for (const auto& reveal : CraftReveals()) {
    // The round without an action comes second on purpose: its write replaces the stored closure,
    // which refers to locals of the first round.
    for (const bool withAction : {true, false}) {
      SCOPED_TRACE(std::string(reveal.key) + (withAction ? " with a close action" : " without one"));
      int actions = 0;
      bool endedFirst = false;
      // The lambda is wrapped explicitly because a lambda and nullptr have no common type for the
      // conditional.
      reveal.write(*this, withAction ? std::function<void()>([&] {
                                         ++actions;
                                         // Read inside the action, since after the play has
                                         // finished the mark would be set whichever came first.
                                         endedFirst = View(reveal.key)->IsPlayEnd();
                                       })
                                     : nullptr);
      auto play = PlayShown(reveal.play, reveal.key);
      ASSERT_TRUE(RunUntilTimelineEnd(reveal.key));
      EXPECT_TRUE(Tap(reveal.key, "CloseButton"));
      RunToEnd(play);
      EXPECT_EQ(actions, withAction ? 1 : 0);
      if (withAction) EXPECT_TRUE(endedFirst) << "the play was marked ended before the action";
      EXPECT_FALSE(IsShown(reveal.key));
    }
  }
}

}  // namespace
}  // namespace nerolu::test
