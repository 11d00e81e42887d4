// The tip before a player's first fishing game: with the tutorial feature on and the tip not
// yet seen, the phase system writes the first-fishing mode into the tips dialog's model
// before it opens the dialog (the model keeps the home page's tutorial mode otherwise) and
// records the tip as seen; a seen tip, a resumed game or the feature off write nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/KivFlag.h"
#include "game/domain/version/VersionInfo.h"
#include "game/ingame/frame/phase/InGameStateControlSystem.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/dialog/tips/UITipsDialogViewModel.h"
#include "platform/engine/Engine.h"
#include "tests/support/MemoryFlagAdapter.h"

namespace nerolu {
namespace {

using FirstTipFlags = test_support::MemoryFlagAdapter;

TEST(FirstFishingTipsTest, TheFirstGameOpensTheTipsInTheFirstFishingModeOnlyWhenItIsDue) {
  struct Case {
    const char* name;
    bool tutorial;
    bool seen;
    InGameDisplayMode mode;
    bool writes;
  };
  const std::vector<Case> cases = {
      {"first game, tutorial on", true, false, InGameDisplayMode::GamePlay, true},
      {"tip seen before", true, true, InGameDisplayMode::GamePlay, false},
      {"a resumed game", true, false, InGameDisplayMode::Restart, false},
      {"tutorial off", false, false, InGameDisplayMode::GamePlay, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Engine engine;
    auto adapter = std::make_shared<FirstTipFlags>();
    if (c.seen) adapter->set.insert(ProjectFlagConst::DisplayFirstFishingStartTips);
    auto flagController = std::make_shared<kiv::FlagController>();
    flagController->SetAdapter(adapter);
    kiv::KivFlag flags{flagController};
    auto versions = std::make_shared<VersionInfoService>();
    VersionInfoUtil versionFacade{versions};
    const nlohmann::json features = c.tutorial ? nlohmann::json::array({"tutorial"}) : nlohmann::json::array();
    versions->Domain()->SetVersionInfo(
        GetVersionApiResult::ReadJsonText(nlohmann::json{{"versions", {{"features", features}}}}.dump()));
    ASSERT_EQ(VersionInfoUtil::IsTutorialEnable(), c.tutorial);

    auto tips = std::make_shared<UITipsDialogViewModel>();
    tips->DisplayMode = EUITipsDialogDisplayMode::Default;  // the home page's tutorial, opened last
    InGameStateControlSystem::Services services{};
    services.displayMode = [mode = c.mode] { return mode; };
    services.tipsDialogViewModel = tips;
    InGameStateControlSystem phases(std::move(services));
    auto run = phases.OnPostInitGameEventAsync({}, {});
    engine.RunUntilComplete(run);

    EXPECT_EQ(tips->DisplayMode,
              c.writes ? EUITipsDialogDisplayMode::FirstFishing : EUITipsDialogDisplayMode::Default);
    EXPECT_EQ(adapter->set.contains(ProjectFlagConst::DisplayFirstFishingStartTips), c.writes || c.seen)
        << "the tip is recorded as seen once shown";
    versionFacade.Dispose();
  }
}

}  // namespace
}  // namespace nerolu
