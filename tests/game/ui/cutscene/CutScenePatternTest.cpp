// The game cut-scene base over templates of the test's own: a timeline marker calls the
// handler of its name (the base's "Close" included, which ends the play and hides nothing
// before the timeline's end), a button or marker that names no
// handler fails every play of that cut scene, and the title label takes the alternative
// outline material for the Chinese locales only.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ui/cutscene/rewards/UIRewardsCutScene.h"
#include "platform/engine/Material.h"
#include "tests/game/ui/cutscene/CutSceneTestSupport.h"

namespace nerolu::test {
namespace {

// Builds the smallest rewards cut scene the tests need: a one-second timeline, a title label and a
// close button, with the timeline's markers and the button's handler name left to the caller. The
// fixture stores three such templates, one sound and two with a single wrong name, and lists them
// in a settings asset under the keys the tests play. The tests then go through the provider or the
// facade as a real play does, and watch the view, the timeline and the guard.
nlohmann::json PatternTemplate(const nlohmann::json& directorMarkers, const char* buttonHandler) {
  return {{"name", "UIRewardsCutScene"},
          {"rect", true},
          {"components",
           {{{"$type", "UIRewardsCutScene"},
             {"timeLineDirector", "Timeline"},
             {"isBaseUpdateEnable", true},
             {"titleText", "Title"},
             {"outlineMaterial", {{"name", "TitleOutlineZh"}}}}}},
          {"children",
           {{{"name", "Timeline"}, {"components", {{{"$type", "PlayableDirector"}, {"duration", 1.0}, {"markers", directorMarkers}}}}},
            {{"name", "Title"}, {"rect", true}, {"components", {{{"$type", "RichText"}}}}},
            {{"name", "CloseButton"}, {"rect", true}, {"components", {{{"$type", "Button"}, {"onClick", buttonHandler}}}}}}}};
}

class CutScenePatternFixture : public CutSceneFixture {
 protected:
  // Points the provider at the settings written in PutAssets, so the keys resolve to the templates
  // made here.
  std::string CutSceneSettingsAddress() override { return "Test/CutScene.asset"; }
  void PutAssets() override {
    // The marker sits at 0.5 s of a 1 s timeline, which leaves half a second in which the play is
    // marked ended but still shown.
    Put("Test/SelfClosing.prefab", PatternTemplate({{{"name", "Close"}, {"time", 0.5}}}, "Close"));
    // Without markers, the button's handler name is the only thing that can fail this play.
    Put("Test/UnknownButton.prefab", PatternTemplate(nlohmann::json::array(), "OnClickNowhere"));
    // The button is valid here, so a failure can only come from the marker's name.
    Put("Test/UnknownSignal.prefab", PatternTemplate({{{"name", "StartNowhere"}, {"time", 0.25}}}, "Close"));
    Put("Test/CutScene.asset",
        nlohmann::json{{"cutSceneSettingsDataList",
                        {{{"name", "Rewards"}, {"cutSceneAssetRef", "Test/SelfClosing.prefab"}},
                         {{"name", "UnknownButton"}, {"cutSceneAssetRef", "Test/UnknownButton.prefab"}},
                         {{"name", "UnknownSignal"}, {"cutSceneAssetRef", "Test/UnknownSignal.prefab"}}}}});
  }
};

TEST_F(CutScenePatternFixture, ATimelineMarkerCallsTheHandlerOfItsNameAndThePlayEndsWithTheTimeline) {
  // The second round shows that the end mark of the first play does not carry over and that the
  // marker fires again.
  for (int play = 0; play < 2; ++play) {
    SCOPED_TRACE(play);
    auto task = PlayShown(&UIUtil::PlayRewardsCutSceneAsync, "Rewards");
    auto view = View("Rewards");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(RunUntil([&] { return view->IsPlayEnd() || task.IsCompleted(); }));
    // A marker fires on the frame that passes its time, so the clock may read up to one frame
    // late, for example 0.52 for a marker at 0.5.
    EXPECT_NEAR(Director("Rewards")->time(), 0.5, 1.0 / 30) << "closed where its marker is";
    EXPECT_FALSE(task.IsCompleted()) << "the timeline goes on to its end";
    EXPECT_TRUE(IsShown("Rewards")) << "the close hides nothing before the timeline's end";
    // Nothing taps the button; the marker's "Close" alone lets the task finish.
    RunToEnd(task);
    EXPECT_DOUBLE_EQ(Director("Rewards")->time(), Director("Rewards")->duration());
    EXPECT_FALSE(IsShown("Rewards")) << "no press was needed";
    EXPECT_FALSE(guard->gameObject().activeSelf());
  }
}

TEST_F(CutScenePatternFixture, AButtonOrMarkerThatNamesNoHandlerFailsEveryPlay) {
  const auto play = [](const char* key) {
    return [key](plat::CancellationToken token) -> plat::Task<> {
      auto provider = UIUtil::CutSceneProvider();
      auto get = provider->GetAsync<UIRewardsCutScene>(kiv::Kiv::H(key), token);
      auto view = co_await get;
      auto initialize = view->InitializeAsync(token);
      co_await initialize;
      auto start = provider->PlayAsync(kiv::Kiv::H(key), token);
      co_await start;
    };
  };
  for (const char* key : {"UnknownButton", "UnknownSignal"}) {
    SCOPED_TRACE(key);
    // A second attempt must fail like the first, so a view left over from a failed play may not
    // slip through.
    for (int attempt = 0; attempt < 2; ++attempt) {
      auto task = play(key)({});
      // Getting, initializing and playing all run inside this task, so the check holds whichever
      // step finds the unknown name.
      EXPECT_THROW(RunToEnd(task), std::invalid_argument);
      EXPECT_FALSE(IsShown(key));
    }
  }
}

TEST_F(CutScenePatternFixture, TheTitleTakesTheOutlineMaterialForTheChineseLocalesOnly) {
  struct LocaleCase {
    const char* code;
    bool outline;
  };
  const std::vector<LocaleCase> cases{{"en-US", false}, {"ja", false}, {"zh-CN", true}, {"zh-Hant", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    SelectLocale(c.code);
    // The view is fetched before the play so that its label can be given a known starting
    // material.
    auto get = provider->GetAsync<UIRewardsCutScene>(kiv::Kiv::H("Rewards"), {});
    auto view = RunToEnd(get);
    ASSERT_NE(view, nullptr);
    auto label = Find("Rewards", "Title")->GetComponent<plat::Text>();
    // Renewed for each locale, so zh-Hant cannot pass on the material that zh-CN left behind, and
    // the other locales must keep exactly this one.
    auto editorMaterial = std::make_shared<plat::Material>("TitleOutline");
    label->set_fontSharedMaterial(editorMaterial);
    auto task = PlayShown(&UIUtil::PlayRewardsCutSceneAsync, "Rewards");
    ASSERT_NE(label->fontSharedMaterial(), nullptr);
    EXPECT_EQ(label->fontSharedMaterial()->name, c.outline ? "TitleOutlineZh" : "TitleOutline");
    // Needs no tap, because this template closes itself at its marker; the next locale then starts
    // from a finished play.
    RunToEnd(task);
  }
}

}  // namespace
}  // namespace nerolu::test
