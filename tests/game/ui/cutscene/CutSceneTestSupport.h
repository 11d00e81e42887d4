#pragma once
// Shared by the game cut-scene tests: the client's cut scenes as the client plays them. The
// repository's own cut-scene settings (assets/Game/UI/CutScene.asset), templates
// (assets/Game/UI/CutScene/) and string tables (assets/Localization/) under the asset root;
// the component types registered as the client registers them; the view models from the
// game's real registrations in a root scope; the landed cut-scene provider on a "CutScene"
// layer (under a screen-overlay canvas, as the client's layers are) with its click guard,
// injecting from the root scope; the real UIUtil over it; the view updater after every
// frame of the engine's fixed step. Helpers play a cut scene
// through a UIUtil member and run frames until it is shown, run frames until its timeline
// is at its end, tap a named object, read a label, ask what is shown, pick the locale.
//
//   TEST_F(CutSceneFixture, TheItemRevealShowsTheName) {
//     Model<UIItemCraftCutSceneViewModel>()->ItemName = "Rod";
//     auto play = PlayShown(&UIUtil::PlayItemCraftGetCutSceneAsync, "ItemCraft");
//     EXPECT_EQ(LabelText("ItemCraft", "Name"), "Rod");
//     RunUntilTimelineEnd("ItemCraft");
//     EXPECT_TRUE(Tap("ItemCraft", "CloseButton"));
//     RunToEnd(play);
//   }
//
// A fixture may load settings of its own: override CutSceneSettingsAddress, and PutAssets
// to put them (and their templates) under the asset root.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/core/util/Kiv.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/localize/LocalizeController.h"
#include "framework/ui/base/UITouchGuard.h"
#include "framework/ui/cutscene/UICutSceneProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewUpdater.h"
#include "game/ingame/result/UIInGameResultLifeTimeScope.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/cutscene/IGameCutSceneView.h"
#include "game/ui/dialog/CutSceneBuilder.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Sprite.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"
#include "tests/framework/ui/UIProviderTestSupport.h"
#include "tests/game/ui/GameUiFixture.h"

namespace nerolu::test {

class CutSceneFixture : public GameUiFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    CopyRepositoryUiAssets("CutScene.asset", "CutScene");
    PutAssets();
    plat::UIComponentTypes::RegisterAll();
    kiv::FrameworkComponentRegistry::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    InGameResultComponentRegistry::RegisterAll();  // the in-game get's yield rows
    StartLocalization();
    rootScope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
        "RootScope", nullptr, [](plat::di::ContainerBuilder& builder) { CutSceneBuilder::ContainerBuild(builder); });
    auto layerObject = plat::GameObject::CreateUI("UILayer");
    // The layers under one screen-overlay canvas, as the client's: a part's own canvas (a
    // sorting-layer move) is a nested one, placed by its transform, not by the screen.
    auto rootCanvas = layerObject->AddComponent<plat::Canvas>();
    layer = layerObject->AddComponent<kiv::UILayer>();
    layer->SetRootCanvas(rootCanvas);
    layer->uiLayerList().push_back(
        {plat::GameObject::CreateUI("CutScene", layerObject.get())->GetComponent<plat::RectTransform>()});
    StartServices(layer);
    auto guardObject = plat::GameObject::CreateUI("ClickGuard", layerObject.get());
    guard = guardObject->AddComponent<kiv::UITouchGuard>();
    guardObject->SetActive(false);
    provider = plat::GameObject::Create("UICutSceneProvider")->AddComponent<kiv::UICutSceneProvider>();
    provider->CutSceneSettingsList().emplace_back(CutSceneSettingsAddress());
    provider->SetCutSceneUILayerName("CutScene");
    provider->SetClickGuardBack(guard);
    provider->SetUILayer(layer);
    provider->SetCutSceneInjectionLifeTimeScope(rootScope);
    StartServices(provider);
    facade = std::make_unique<UIUtil>(nullptr, nullptr, provider, nullptr);
  }
  void TearDown() override {
    facade.reset();
    GameUiFixture::TearDown();
  }

  /// The cut-scene settings the provider loads: the client's own unless a fixture says otherwise.
  virtual std::string CutSceneSettingsAddress() { return "Game/UI/CutScene.asset"; }
  /// Where a fixture puts assets of its own (Put), before the provider loads its settings.
  virtual void PutAssets() {}

  // --- cut scenes -------------------------------------------------------------------------------
  /// The cut scene of `key` (null while it has none).
  [[nodiscard]] std::shared_ptr<kiv::UICutSceneBase> View(const std::string& key) const {
    const auto it = provider->LoadedInfoMap().find(kiv::Kiv::H(key));
    if (it == provider->LoadedInfoMap().end()) return nullptr;
    auto view = it->second.CutSceneUI.lock();
    return view && view->IsAlive() ? view : nullptr;
  }
  template <class T>
  [[nodiscard]] std::shared_ptr<T> ViewAs(const std::string& key) const {
    return std::dynamic_pointer_cast<T>(View(key));
  }
  /// The names of the calls the cut scene of `key` saw (none without it).
  [[nodiscard]] std::vector<std::string> Calls(const std::string& key) const {
    std::vector<std::string> out;
    if (const auto* view = dynamic_cast<const IGameCutSceneView*>(View(key).get()))
      for (const auto& call : view->CallLog()) out.push_back(call.name);
    return out;
  }
  /// Whether the cut scene of `key` is on screen.
  [[nodiscard]] bool IsShown(const std::string& key) const {
    const auto view = View(key);
    return view && view->gameObject().activeInHierarchy();
  }
  /// Starts `play` and runs frames until the cut scene of `key` is shown (or the play
  /// ended); the play's task.
  plat::Task<> PlayShown(const std::function<plat::Task<>(plat::CancellationToken)>& play, const std::string& key,
                         plat::CancellationToken token = {}) {
    auto task = play(std::move(token));
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted() || IsShown(key); })) << key << " was not shown";
    return task;
  }
  /// The cut scene's timeline director (its "timeLineDirector"), or null.
  [[nodiscard]] std::shared_ptr<plat::PlayableDirector> Director(const std::string& key) const {
    const auto view = std::dynamic_pointer_cast<kiv::UITimeLineCutScene>(View(key));
    return view ? view->TimeLineDirector() : nullptr;
  }
  /// Runs frames until the cut scene's director is at its duration; false when it has none
  /// or the frames ran out.
  bool RunUntilTimelineEnd(const std::string& key, int maxFrames = 3000) {
    return RunUntil(
        [&] {
          const auto director = Director(key);
          return !director || director->time() >= director->duration();
        },
        maxFrames) &&
           Director(key) != nullptr;
  }

  /// The object at `path` below the cut scene of `key`; null when absent.
  [[nodiscard]] plat::GameObject* Find(const std::string& key, const std::string& path) const override {
    const auto view = View(key);
    if (!view) return nullptr;
    plat::Transform* at = view->gameObject().transform().Find(path);
    return at ? &at->gameObject() : nullptr;
  }
  // --- the oracle -------------------------------------------------------------------------------------
  /// The output line of the Python oracle (cutscene_oracle.py) asked `question`.
  static std::string Oracle(const std::string& question) {
    const std::string command = std::string("python3 ") + NEROLU_CUTSCENE_ORACLE + " " + question;
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      std::array<char, 4096> chunk{};
      while (fgets(chunk.data(), static_cast<int>(chunk.size()), pipe)) out += chunk.data();
      pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  // --- view models and locale -----------------------------------------------------------------------
  /// The root scope's singleton (what the cut scenes are injected with).
  template <class VM>
  [[nodiscard]] std::shared_ptr<VM> Model() const {
    return rootScope->container()->Resolve<VM>();
  }
  /// A token image model whose picture is in the sprite cache already (as the pages' is).
  static std::shared_ptr<UITokenImgViewModel> TokenModel(ETokenType type) {
    auto model = std::make_shared<UITokenImgViewModel>(type);
    model->CachedSprite = std::make_shared<plat::Sprite>("Token" + std::to_string(static_cast<int>(type)), plat::RgbaImage{});
    return model;
  }
  /// Selects the available locale `code` ("en-US", "ja", "zh-CN", "zh-Hant").
  static void SelectLocale(const std::string& code) {
    const auto locale = kiv::KivLocalize::GetLocaleFromActiveLocaleList(code);
    ASSERT_TRUE(locale.has_value()) << code << " is not available";
    kiv::KivLocalize::SetSelectLocale(*locale);
  }

  std::shared_ptr<plat::di::LifetimeScope> rootScope;
  std::shared_ptr<kiv::UILayer> layer;
  std::shared_ptr<kiv::UITouchGuard> guard;
  std::shared_ptr<kiv::UICutSceneProvider> provider;
  std::unique_ptr<UIUtil> facade;
};

}  // namespace nerolu::test
