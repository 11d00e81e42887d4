// The client's dialogs: the boot scene's framework set-up makes the dialog provider on the
// "Dialog" layer over the client's dialog settings, and every dialog those settings list
// is made from its template (each template's handler names resolve), the framework's three
// keys by the classes that serve them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/dialog/UIAlertDialog.h"
#include "framework/ui/dialog/UIFatalErrorDialog.h"
#include "game/app/boot/ProjectComponentRegistry.h"
#include "game/app/boot/ProjectFrameworkSetup.h"
#include "game/ui/dialog/system/UIProjectConfirmDialog.h"
#include "platform/assets/ObjectTreeReader.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"

namespace nerolu::test {
namespace {

nlohmann::json ClientBootSetup() {
  const char* source = std::getenv("KIV_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(source ? source : ".") / "assets/Game/Boot.scene");
  const auto scene = nlohmann::json::parse(in);
  for (const auto& root : scene.at("roots"))
    for (const auto& component : root.value("components", nlohmann::json::array()))
      if (component.value("$type", "") == "ProjectFrameworkSetup") return component;
  return nullptr;
}

using ClientDialogsFixture = DialogFixture;

TEST_F(ClientDialogsFixture, TheBootScenesSetUpMakesTheDialogProviderOnTheDialogLayer) {
  ProjectComponentRegistry::RegisterAll();
  const auto setupJson = ClientBootSetup();
  ASSERT_TRUE(setupJson.is_object()) << "Boot.scene has no ProjectFrameworkSetup";
  const auto templ = plat::ObjectTreeReader::ReadDetached({{"name", "KivFramework"}, {"components", {setupJson}}});
  const auto framework = plat::GameObject::Instantiate(*templ);
  const auto setup = framework->GetComponent<ProjectFrameworkSetup>();
  ASSERT_NE(setup, nullptr);
  const auto* object = framework->transform().Find("UIDialogProvider");
  ASSERT_NE(object, nullptr) << "no dialog provider";
  const auto dialogs = object->gameObject().GetComponent<kiv::UIDialogProvider>();
  ASSERT_NE(dialogs, nullptr);
  ASSERT_EQ(dialogs->DialogSettingsList().size(), 1u);
  EXPECT_EQ(dialogs->DialogSettingsList()[0].AssetGUID(), "Game/UI/Dialog.asset");
  EXPECT_EQ(dialogs->DialogUILayerName(), "Dialog");
  EXPECT_NE(std::find(setup->uiLayers.begin(), setup->uiLayers.end(), "Dialog"), setup->uiLayers.end());
  plat::Object::Destroy(framework.get());
  Frames(1);
}

TEST_F(ClientDialogsFixture, EveryListedDialogIsMadeFromItsTemplate) {
  ASSERT_EQ(provider->LoadedSettingsList().size(), 1u);
  const auto& entries = provider->LoadedSettingsList()[0]->dialogSettingsDataList;
  ASSERT_FALSE(entries.empty());
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.name);
    // The result dialog's rows are the in-game layer's result rows, which this layer's
    // registry does not name: tests/game/ingame/result makes it from the same template.
    if (entry.name == "Result") continue;
    auto get = provider->GetAsync<kiv::UIDialogBase>(kiv::Kiv::H(entry.name), {});
    std::shared_ptr<kiv::UIDialogBase> dialog;
    EXPECT_NO_THROW(dialog = RunToEnd(get));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->gameObject().activeSelf()) << "a dialog waits inactive until it opens";
  }
  // The framework's openers find their dialogs as the classes they ask for.
  EXPECT_NE(DialogAs<kiv::UIAlertDialog>("Alert"), nullptr);
  EXPECT_NE(DialogAs<UIProjectConfirmDialog>("Confirm"), nullptr);
  EXPECT_NE(DialogAs<kiv::UIFatalErrorDialog>("FatalError"), nullptr);
}

}  // namespace
}  // namespace nerolu::test
