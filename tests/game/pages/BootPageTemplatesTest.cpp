// The boot pages' templates under assets/ read with the registries of the framework, the
// application and the pages alone: no UI, home or in-game registry names a type of theirs.

#include <gtest/gtest.h>

#include <string>

#include "framework/boot/FrameworkComponentRegistry.h"
#include "game/app/boot/ProjectComponentRegistry.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "tests/game/app/ShippedTemplates.h"

namespace nerolu {
namespace {

TEST(BootPageTemplatesTest, EveryBootPageLoadsWithTheRegistriesBelowTheGamesUIAndThePagesOwn) {
  plat::Engine engine;
  for (const char* file : {"Game/UI/UIAppBoot.prefab", "Game/UI/UIAssetDownload.prefab", "Game/UI/UIGameBoot.prefab",
                           "Game/UI/UINotification.prefab"}) {
    SCOPED_TRACE(file);
    EXPECT_NO_THROW(test::ReadWithOnly(NEROLU_PROJECT_ASSETS, {file}, [] {
      kiv::FrameworkComponentRegistry::RegisterAll();
      ProjectComponentRegistry::RegisterAll();
      PagesComponentRegistry::RegisterAll();
    }));
  }
}

// The title page is built of the game's common controls (its texts, its start button's
// width fitting, the recovery phrase's pad): it loads with the UI registry besides.
TEST(BootPageTemplatesTest, TheTitlePageLoadsWithTheRegistriesOfTheGamesUIAndThePages) {
  plat::Engine engine;
  EXPECT_NO_THROW(test::ReadWithOnly(NEROLU_PROJECT_ASSETS, {"Game/UI/UITitle.prefab"}, [] {
    kiv::FrameworkComponentRegistry::RegisterAll();
    ProjectComponentRegistry::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    PagesComponentRegistry::RegisterAll();
  }));
}

}  // namespace
}  // namespace nerolu
