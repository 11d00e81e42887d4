#pragma once
// Shared by the wallet and swap dialog tests: the dialog fixture with the framework's loading
// overlay (on the dialog layer) (its open count shows that every road closes what it opened),
// the project settings the long-press close reads, and helpers for the alert dialog.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/data/model/DataModelContainer.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "platform/engine/GameObject.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"

namespace nerolu::test {

class WalletDialogFixture : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    kiv::UIComponentRegistry::RegisterAll();
    Put("UI/Loading.prefab", nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
    Put("Settings/Loading.json",
        nlohmann::json{{"loadingSettingsDataList",
                        {{{"name", "Loading"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}}}}});
    loadingObject = plat::GameObject::Create("UILoadingProvider");
    loading = loadingObject->AddComponent<kiv::UILoadingProvider>();
    loading->SettingsList().emplace_back("Settings/Loading.json");
    loading->SetUILayerName("Dialog");
    loading->SetUILayer(layer);
    StartServices(loading);
    kivUI.reset();
    kivUI = std::make_unique<kiv::KivUI>(
        kiv::KivUI::Services{.loadingProvider = loading, .dialogProvider = provider, .uiLayer = layer});
    settings->touchCloseTimeMilliseconds = 500;
  }
  void TearDown() override {
    projectUtil.reset();
    DialogFixture::TearDown();
  }

  /// How often the loading overlay is open now.
  [[nodiscard]] int OpenOverlays() const { return loading->OpenCounter(); }
  /// Runs frames for `seconds` of game time (30 frames a second).
  void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 30.0 + 0.5)); }

  /// Whether the alert is up.
  [[nodiscard]] bool IsAlertShown() const { return IsShown("Alert"); }
  /// The alert's title and message, then its decision pressed.
  std::pair<std::string, std::string> TakeAlert() {
    std::pair<std::string, std::string> texts{LabelText("Alert", "Panel/Title"), LabelText("Alert", "Panel/Description")};
    EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
    Frames(2);
    return texts;
  }

  std::shared_ptr<plat::GameObject> loadingObject;
  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::unique_ptr<ProjectUtil> projectUtil = std::make_unique<ProjectUtil>(
      std::make_shared<kiv::DataModelContainer>(), settings, std::make_shared<ProjectLocalizeSettings>());
};

}  // namespace nerolu::test
