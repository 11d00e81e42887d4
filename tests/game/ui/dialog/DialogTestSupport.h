#pragma once
// Shared by the game dialog tests: the client's dialogs as the client shows them. The
// repository's own dialog settings (assets/Game/UI/Dialog.asset), templates
// (assets/Game/UI/Dialog/) and string tables (assets/Localization/) under the asset root;
// the component types registered as the client registers them; the view models from the
// game's real registrations in a root scope, with a page scope under it; the landed dialog
// provider on a "Dialog" layer, injecting from the root scope; the real UIUtil and KivUI
// over it; the view updater after every frame of a fixed step. Helpers open a dialog
// through a UIUtil opener and run frames until it is shown, tap a named object of it, read
// a label, ask what is shown, and run frames until a task ends. The local game server is
// there for the tests that need it (StartPeers).
//
//   TEST_F(DialogFixture, TheSelectDialogAnswersTheOptionTapped) {
//     Model<UISelectDialogViewModel>()->Title = "Pick";
//     auto opening = OpenShown(&UIUtil::OpenSelectDialogAsync, "Select");
//     EXPECT_EQ(LabelText("Select", "Panel/Title"), "Pick");
//     EXPECT_TRUE(Tap("Select", "Buttons/Option2"));
//     EXPECT_EQ(RunToEnd(opening), kiv::Kiv::H("Option2"));
//   }

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/core/util/Kiv.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/localize/LocalizeController.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewUpdater.h"
#include "game/app/util/ChangeColorDefine.h"
#include "game/app/util/ProjectUtil.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/dialog/CutSceneBuilder.h"
#include "game/ui/dialog/DialogBuilder.h"
#include "game/ui/dialog/FadeBuilder.h"
#include "game/ui/dialog/LoadingBuilder.h"
#include "game/ui/dialog/NotificationBuilder.h"
#include "game/ui/dialog/PageCommonBuilder.h"
#include "game/ui/dialog/news/UINewsDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"
#include "tests/framework/ui/UIProviderTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"

namespace nerolu::test {

/// The view-model registrations of the root scope's builder places (every dialog's, the news
/// dialog's and those of the cut scenes, loading overlay, page-common areas, fades and
/// notification banner), as the root scope makes them.
inline void RegisterDialogViewModels(plat::di::ContainerBuilder& builder) {
  DialogBuilder::ContainerBuild(builder);
  builder.Register<UINewsDialogViewModel>();
  CutSceneBuilder::ContainerBuild(builder);
  LoadingBuilder::ContainerBuild(builder);
  PageCommonBuilder::ContainerBuild(builder);
  FadeBuilder::ContainerBuild(builder);
  NotificationBuilder::ContainerBuild(builder);
}

class DialogFixture : public kiv::test::ProviderFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    CopyRepositoryAssets();
    plat::UIComponentTypes::RegisterAll();
    kiv::FrameworkComponentRegistry::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    StartLocalization();
    rootScope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>("RootScope", nullptr, &RegisterDialogViewModels);
    pageScope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>("PageScope", rootScope);
    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<kiv::UILayer>();
    layer->uiLayerList().push_back({plat::GameObject::CreateUI("Dialog", layerObject.get())->GetComponent<plat::RectTransform>()});
    StartServices(layer);
    provider = plat::GameObject::Create("UIDialogProvider")->AddComponent<kiv::UIDialogProvider>();
    provider->DialogSettingsList().emplace_back(DialogSettingsAddress());
    provider->SetDialogUILayerName("Dialog");
    provider->SetUILayer(layer);
    provider->SetDialogInjectionLifeTimeScope(rootScope);
    StartServices(provider);
    kivUI = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.dialogProvider = provider, .uiLayer = layer});
    kiv::KivUI::DialogLocalizeMessageFunc = [](const std::string& key) { return kiv::KivLocalize::CommonStr(key); };
    facade = std::make_unique<UIUtil>(provider, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    if (peers) {
      peers->Stop(engine);
      peers.reset();
    }
    ProjectUtil::SetCurrentChainKindSource(nullptr);
    facade.reset();
    kivUI.reset();
    kiv::KivUI::DialogLocalizeMessageFunc = nullptr;
    localizeFacade.reset();
    ProviderFixture::TearDown();
  }

  /// The dialog settings the provider loads: the client's own unless a fixture says otherwise.
  virtual std::string DialogSettingsAddress() { return "Game/UI/Dialog.asset"; }

  // --- set-up for some tests -------------------------------------------------------------------
  /// Starts the local game server with the client's stacks over it (one signed-in player).
  void StartPeers() {
    peers.emplace();
    peers->Start(engine);
  }
  /// The chain the game uses from now on (ProjectUtil::GetCurrentChainKind).
  static void SetChain(ChangeColorChainEnum chain) {
    ProjectUtil::SetCurrentChainKindSource([chain] { return std::optional<ChangeColorChainEnum>(chain); });
  }

  // --- frames -----------------------------------------------------------------------------------
  /// One frame of the engine's fixed step, then the view updater's pass.
  void Frame() {
    engine.StepFrame();
    updater->ViewUpdate();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  /// Runs frames of the fixed step (each followed by the view updater's pass; waiting
  /// for the peers' replies, never sleeping) until `done` holds; false when `maxFrames`
  /// ran out first.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    bool first = true;
    return engine.RunUntil(
        [&] {
          if (!first) updater->ViewUpdate();
          first = false;
          return done();
        },
        maxFrames);
  }
  /// Runs frames until the task ends; its result (or its failure, rethrown).
  template <class T>
  decltype(auto) RunToEnd(plat::Task<T>& task, int maxFrames = 3000) {
    if (!RunUntil([&] { return task.IsCompleted(); }, maxFrames)) throw std::runtime_error("the task did not end");
    return task.Result();
  }

  // --- dialogs ----------------------------------------------------------------------------------
  /// The dialog object of `key` (null while it has none).
  [[nodiscard]] std::shared_ptr<kiv::UIDialogBase> Dialog(const std::string& key) const {
    const auto it = provider->LoadedInfoMap().find(kiv::Kiv::H(key));
    return it == provider->LoadedInfoMap().end() ? nullptr : it->second->Dialog();
  }
  template <class T>
  [[nodiscard]] std::shared_ptr<T> DialogAs(const std::string& key) const {
    return std::dynamic_pointer_cast<T>(Dialog(key));
  }
  /// True while the dialog of `key` is open and takes presses: active, no press of this
  /// showing taken by the base's latch, the guard over it down. (A reopened dialog keeps
  /// its last result until it closes again.)
  [[nodiscard]] bool IsShown(const std::string& key) const {
    const auto dialog = Dialog(key);
    if (!dialog || !dialog->gameObject().activeInHierarchy() || dialog->IsDecided()) return false;
    const auto over = dialog->TouchGuardOver();
    return !over || !over->activeSelf();
  }
  /// Opens through `open` (a UIUtil opener) with `token` and runs frames until the dialog of
  /// `key` is shown (or the opening ended); the opening's task.
  plat::Task<std::int64_t> OpenShown(plat::Task<std::int64_t> (*open)(plat::CancellationToken), const std::string& key,
                                     plat::CancellationToken token = {}) {
    auto opening = open(std::move(token));
    EXPECT_TRUE(RunUntil([&] { return opening.IsCompleted() || IsShown(key); })) << key << " was not shown";
    return opening;
  }
  /// The same for an opening already started (a KivUI opener, a page's flow).
  void RunUntilShown(const std::string& key) { EXPECT_TRUE(RunUntil([&] { return IsShown(key); })) << key; }

  /// The object at `path` ("Buttons/Decision") below the dialog of `key`; null when absent.
  [[nodiscard]] plat::GameObject* Find(const std::string& key, const std::string& path) const {
    const auto dialog = Dialog(key);
    if (!dialog) return nullptr;
    plat::Transform* at = dialog->gameObject().transform().Find(path);
    return at ? &at->gameObject() : nullptr;
  }
  /// Presses the button at `path` of the dialog of `key` as a player's tap would; true when
  /// it took the press (false when it is not interactable or not shown). A missing object
  /// or one without a button fails the test.
  bool Tap(const std::string& key, const std::string& path) {
    auto* object = Find(key, path);
    if (!object) {
      ADD_FAILURE() << key << ": nothing at " << path;
      return false;
    }
    const auto button = object->GetComponent<plat::Button>();
    if (!button) {
      ADD_FAILURE() << key << ": no button at " << path;
      return false;
    }
    return button->Press();
  }
  /// Whether the button at `path` takes presses now.
  [[nodiscard]] bool IsInteractable(const std::string& key, const std::string& path) const {
    auto* object = Find(key, path);
    const auto button = object ? object->GetComponent<plat::Button>() : nullptr;
    return button && button->isActiveAndEnabled() && button->IsInteractable();
  }
  /// The text of the label at `path` ("<none>" when there is none).
  [[nodiscard]] std::string LabelText(const std::string& key, const std::string& path) const {
    auto* object = Find(key, path);
    const auto label = object ? object->GetComponent<plat::Text>() : nullptr;
    return label ? label->text() : std::string("<none>");
  }
  /// Whether the object at `path` is shown (active up to the dialog).
  [[nodiscard]] bool IsObjectShown(const std::string& key, const std::string& path) const {
    auto* object = Find(key, path);
    return object && object->activeInHierarchy();
  }

  // --- view models ------------------------------------------------------------------------------
  /// The root scope's singleton (what the dialogs are injected with).
  template <class VM>
  [[nodiscard]] std::shared_ptr<VM> Model() const {
    return rootScope->container()->Resolve<VM>();
  }
  /// The page scope's answer for the same type.
  template <class VM>
  [[nodiscard]] std::shared_ptr<VM> PageModel() const {
    return pageScope->container()->Resolve<VM>();
  }

  std::shared_ptr<kiv::ViewUpdater> updater = std::make_shared<kiv::ViewUpdater>();
  kiv::KivView viewFacade{updater};
  plat::LocalizationSystem localization{store};
  std::shared_ptr<kiv::LocalizeController> localizeController;
  std::unique_ptr<kiv::KivLocalize> localizeFacade;
  std::shared_ptr<plat::di::LifetimeScope> rootScope;
  std::shared_ptr<plat::di::LifetimeScope> pageScope;
  std::shared_ptr<kiv::UILayer> layer;
  std::shared_ptr<kiv::UIDialogProvider> provider;
  std::unique_ptr<kiv::KivUI> kivUI;
  std::unique_ptr<UIUtil> facade;
  std::optional<UiPeerStack> peers;

 private:
  /// The repository's dialog settings, templates and string tables under the asset root.
  void CopyRepositoryAssets() {
    const char* source = std::getenv("KIV_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "KIV_SOURCE_DIR names the source tree";
    const std::filesystem::path assets = std::filesystem::path(source) / "assets";
    namespace fs = std::filesystem;
    fs::create_directories(root() / "Game/UI");
    fs::copy_file(assets / "Game/UI/Dialog.asset", root() / "Game/UI/Dialog.asset");
    fs::copy(assets / "Game/UI/Dialog", root() / "Game/UI/Dialog", fs::copy_options::recursive);
    fs::copy(assets / "Localization", root() / "Localization", fs::copy_options::recursive);
  }
  /// The common table and every other table of the repository, English selected.
  void StartLocalization() {
    auto object = plat::GameObject::Create("Localization");
    localizeController = object->AddComponent<kiv::LocalizeController>();
    localizeController->commonTableName = "CommonString";
    for (const auto& entry : std::filesystem::directory_iterator(root() / "Localization"))
      if (entry.path().extension() == ".json")
        localizeController->commonLocalizeStringTables.push_back(plat::TableReference::ByName(entry.path().stem().string()));
    localizeFacade = std::make_unique<kiv::KivLocalize>(localizeController);
    StartServices(localizeController);
    if (const auto locale = kiv::KivLocalize::GetLocaleFromActiveLocaleList("en-US")) kiv::KivLocalize::SetSelectLocale(*locale);
  }
};

}  // namespace nerolu::test
