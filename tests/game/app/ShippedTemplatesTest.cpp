// The scenes and templates of the framework's and the application's layers under assets/
// read with those layers' registries alone (the framework's start and the application's),
// no UI, home or in-game registry: each names the platform's types its files hold, so the
// boot's notification banner (a RichText label) loads before any higher registry has run.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/ui/notification/UINotificationBase.h"
#include "game/app/boot/ProjectComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/text/RichText.h"
#include "tests/game/app/ShippedTemplates.h"

namespace nerolu {
namespace {

void FrameworkAndApplication() {
  kiv::FrameworkComponentRegistry::RegisterAll();
  ProjectComponentRegistry::RegisterAll();
}

TEST(ShippedTemplatesTest, TheLowerLayersFilesLoadWithTheirOwnRegistriesAlone) {
  plat::Engine engine;
  // The framework's and the application's scenes and overlays, and the templates of the
  // deck's lands and tackles, which hold the platform's types only.
  const std::vector<std::string> files{"Framework/KivFramework.scene",
                                       "Game/Boot.scene",
                                       "Game/Start.scene",
                                       "Game/UI/UILoading.prefab",
                                       "Game/UI/UINotification.prefab",
                                       "Assets/Project/Runtime/Asset/Local/Common/Land/land_template/Land.template",
                                       "Assets/Project/Runtime/Asset/Local/Common/Tackle/Spine/Type1/SpineObject.template"};
  for (const auto& file : files) {
    SCOPED_TRACE(file);
    EXPECT_NO_THROW(test::ReadWithOnly(NEROLU_PROJECT_ASSETS, {file}, FrameworkAndApplication));
  }
}

TEST(ShippedTemplatesTest, TheNotificationBannerHoldsItsLabelWithoutAnyHigherRegistry) {
  plat::Engine engine;
  const auto file = std::filesystem::path(NEROLU_PROJECT_ASSETS) / "Game/UI/UINotification.prefab";
  test::ReadWithOnly(NEROLU_PROJECT_ASSETS, {"Game/UI/UINotification.prefab"}, FrameworkAndApplication);
  const auto banner = plat::ObjectTreeReader::ReadDetached(test::ReadShippedFile(file));
  EXPECT_NE(banner->GetComponent<kiv::UINotification>(), nullptr);
  EXPECT_NE(banner->GetComponentInChildren<plat::RichText>(true), nullptr);

  // Without the framework's start the label's type is unknown: the read names it.
  plat::ComponentRegistry::Unregister("RichText");
  try {
    (void)plat::ObjectTreeReader::ReadDetached(test::ReadShippedFile(file));
    ADD_FAILURE() << "the banner loaded without RichText named";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("RichText"), std::string::npos) << e.what();
  }
  kiv::FrameworkComponentRegistry::RegisterAll();
}

}  // namespace
}  // namespace nerolu
