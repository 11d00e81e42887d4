#pragma once
// Shared by the tests of the exception handler and the error display: KivUI over a
// dialog provider that holds the fatal-error dialog and a loading provider with the
// overlay "Loading", a log of what the tests' actions saw, and helpers that press the
// fatal-error dialog's button and read its texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/hook/DataUiHook.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "tests/framework/ui/DialogTestSupport.h"

namespace kiv::test {

/// Adds to a dialog fixture a loading provider whose overlay "Loading" sits on the dialog
/// layer. The fixture's TearDown unregisters "UILoading".
template <class DialogFixture>
class LoadingOverlayFixture : public DialogFixture {
 protected:
  void StartLoadingOverlay() {
    UIComponentRegistry::RegisterAll();
    this->Put("UI/Loading.prefab",
              nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
    this->Put("Settings/Loading.json",
              nlohmann::json{
                  {"loadingSettingsDataList",
                   {{{"name", "Loading"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}}}}});
    loading = plat::GameObject::Create("UILoadingProvider")->AddComponent<UILoadingProvider>();
    loading->SettingsList().emplace_back("Settings/Loading.json");
    loading->SetUILayerName("Dialog");
    loading->SetUILayer(this->layer);
    this->StartServices(loading);
  }

  std::shared_ptr<UILoadingProvider> loading;
};

class FatalErrorUIFixture : public LoadingOverlayFixture<DialogProviderFixture> {
 protected:
  void SetUp() override {
    DialogProviderFixture::SetUp();
    Start();
    StartLoadingOverlay();
    facade = std::make_unique<KivUI>(KivUI::Services{.loadingProvider = loading, .dialogProvider = provider});
  }
  void TearDown() override {
    facade.reset();
    DataUiHook::Reset();
    plat::ComponentRegistry::Unregister("UILoading");
    DialogProviderFixture::TearDown();
  }

  /// Whether the fatal-error dialog has been made and is showing.
  [[nodiscard]] bool FatalDialogShown() const {
    const auto& loaded = provider->LoadedInfoMap();
    const auto it = loaded.find(kFatal);
    return it != loaded.end() && it->second->Dialog() && it->second->Dialog()->gameObject().activeSelf();
  }
  /// Lets the fatal-error dialog's open run to its end, presses "OK" and lets it close.
  void CloseFatalDialog() {
    engine.StepFrames(15);
    ASSERT_TRUE(FatalDialogShown());
    ASSERT_TRUE(ButtonOf(*Instance(kFatal), "Decision").Press());
    engine.StepFrames(15);
  }
  [[nodiscard]] std::string FatalTitle() const { return Instance(kFatal)->TitleText()->text(); }
  [[nodiscard]] std::string FatalBody() const { return Instance(kFatal)->DescriptionText()->text(); }

  std::unique_ptr<KivUI> facade;
  /// What the tests' callbacks and actions saw, in order.
  std::vector<std::string> seen;
};

}  // namespace kiv::test
