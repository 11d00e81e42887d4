#pragma once
// Shared by the wallet page's tests: the game's dialog fixture (the client's dialogs,
// string tables and view models, a fixed frame step) with what the page's parts stand on
// beside it: the counted loading overlay, a colour fade of 0.3 s whose cover shows the
// colour it fades to, the client's notification banner, all reachable through KivUI; the
// wallet page's component types registered as the client registers them. Helpers read
// the overlay's count, the banner's text and the fade's colour.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/component/UIComponentRegistry.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/fade/UIColorFade.h"
#include "framework/ui/fade/UIFadeProvider.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "framework/ui/notification/UINotificationProvider.h"
#include "game/pages/PagesComponentRegistry.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Text.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"

namespace nerolu::test {

class WalletPageFixture : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    PagesComponentRegistry::RegisterAll();
    StartLoadingOverlay();
    StartColorFade();
    StartNotifications();
    kivUI.reset();
    kivUI = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.loadingProvider = loading,
                                                              .dialogProvider = provider,
                                                              .uiLayer = layer,
                                                              .fadeProvider = fades,
                                                              .notificationProvider = notifications});
  }
  void TearDown() override {
    kivUI.reset();
    for (const char* name : {"UILoading", "UIColorFade", "WalletTestDirector"}) plat::ComponentRegistry::Unregister(name);
    DialogFixture::TearDown();
  }

  /// Opens of the loading overlay not closed yet.
  [[nodiscard]] int LoadingCount() const { return loading->OpenCounter(); }
  /// The colour the colour fade was last set to (its cover's colour).
  [[nodiscard]] plat::Color FadeColour() const {
    const auto fade = fades->Get(kiv::KivUI::ColorFadeNameHash);
    const auto cover = fade ? fade->gameObject().transform().Find("Cover") : nullptr;
    const auto image = cover ? cover->gameObject().GetComponent<plat::Image>() : nullptr;
    return image ? image->color() : plat::Color(0, 0, 0, 0);
  }

  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::shared_ptr<kiv::UIFadeProvider> fades;

 private:
  static std::filesystem::path SourceAssets() {
    const char* source = std::getenv("KIV_SOURCE_DIR");
    EXPECT_NE(source, nullptr) << "KIV_SOURCE_DIR names the source tree";
    return std::filesystem::path(source ? source : ".") / "assets";
  }
  void StartLoadingOverlay() {
    kiv::UIComponentRegistry::RegisterAll();
    Put("Tests/Loading.prefab",
        nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
    Put("Tests/Loading.json",
        nlohmann::json{{"loadingSettingsDataList",
                        {{{"name", "Loading"}, {"loadingAssetRef", "Tests/Loading.prefab"}, {"isFrameworkUI", true}}}}});
    loading = plat::GameObject::Create("UILoadingProvider")->AddComponent<kiv::UILoadingProvider>();
    loading->SettingsList().emplace_back("Tests/Loading.json");
    loading->SetUILayerName("Dialog");
    loading->SetUILayer(layer);
    StartServices(loading);
  }
  void StartColorFade() {
    plat::ComponentRegistry::Register<kiv::UIColorFade>("UIColorFade", kiv::UIColorFade::ReadTemplateFields);
    plat::ComponentRegistry::Register<plat::PlayableDirector>(
        "WalletTestDirector", [](plat::PlayableDirector& director, const nlohmann::json&) {
          director.playOnAwake = false;
          auto timeline = std::make_shared<plat::TimelineAsset>();
          timeline->fixedDuration = 0.3;
          director.set_playableAsset(timeline);
        });
    Put("Tests/ColorFade.prefab",
        nlohmann::json{{"name", "ColorFade"},
                       {"rect", true},
                       {"components", {{{"$type", "UIColorFade"}, {"timeLineDirector", "Director"}, {"image", "Cover"}}}},
                       {"children",
                        {{{"name", "Director"}, {"components", {{{"$type", "WalletTestDirector"}}}}},
                         {{"name", "Cover"}, {"rect", true}, {"components", {{{"$type", "Image"}}}}}}}});
    Put("Tests/Fade.json",
        nlohmann::json{
            {"fadeSettingsDataList", {{{"name", "Color"}, {"fadeAssetRef", "Tests/ColorFade.prefab"}, {"isFrameworkUI", true}}}}});
    fades = plat::GameObject::Create("UIFadeProvider")->AddComponent<kiv::UIFadeProvider>();
    fades->FadeSettingsList().emplace_back("Tests/Fade.json");
    fades->SetUILayerName("Dialog");
    fades->SetUILayer(layer);
    StartServices(fades);
  }
};

}  // namespace nerolu::test
