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
#include "framework/ui/notification/UINotificationProvider.h"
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
#include "tests/game/ui/GameUiFixture.h"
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

class DialogFixture : public GameUiFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    CopyRepositoryUiAssets("Dialog.asset", "Dialog");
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
    GameUiFixture::TearDown();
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
  [[nodiscard]] plat::GameObject* Find(const std::string& key, const std::string& path) const override {
    const auto dialog = Dialog(key);
    if (!dialog) return nullptr;
    plat::Transform* at = dialog->gameObject().transform().Find(path);
    return at ? &at->gameObject() : nullptr;
  }
  /// Whether the button at `path` takes presses now.
  [[nodiscard]] bool IsInteractable(const std::string& key, const std::string& path) const {
    auto* object = Find(key, path);
    const auto button = object ? object->GetComponent<plat::Button>() : nullptr;
    return button && button->isActiveAndEnabled() && button->IsInteractable();
  }

  // --- the notification banner ------------------------------------------------------------------
  /// Starts the client's notification banner on the dialog layer, reachable through KivUI.
  void StartNotifications() {
    const char* source = std::getenv("KIV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::filesystem::path assets = std::filesystem::path(source) / "assets";
    std::filesystem::copy_file(assets / "Game/UI/Notification.asset", root() / "Game/UI/Notification.asset");
    std::filesystem::copy_file(assets / "Game/UI/UINotification.prefab", root() / "Game/UI/UINotification.prefab");
    notifications = plat::GameObject::Create("UINotificationProvider")->AddComponent<kiv::UINotificationProvider>();
    notifications->NotificationSettingsList().emplace_back("Game/UI/Notification.asset");
    notifications->SetUILayerName("Dialog");
    notifications->SetUILayer(layer);
    StartServices(notifications);
    kivUI.reset();
    kivUI = std::make_unique<kiv::KivUI>(
        kiv::KivUI::Services{.dialogProvider = provider, .uiLayer = layer, .notificationProvider = notifications});
  }
  /// The banner's text while it is shown ("" when none is).
  [[nodiscard]] std::string ShownNotification() const {
    for (const auto& dialogLayer : layer->gameObject().children())
      for (const auto& shown : dialogLayer->children()) {
        if (shown->name() != "UINotification" || !shown->activeInHierarchy()) continue;
        if (const auto label = shown->GetComponentInChildren<plat::Text>(true)) return label->text();
      }
    return "";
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

  std::shared_ptr<plat::di::LifetimeScope> rootScope;
  std::shared_ptr<plat::di::LifetimeScope> pageScope;
  std::shared_ptr<kiv::UILayer> layer;
  std::shared_ptr<kiv::UIDialogProvider> provider;
  std::unique_ptr<kiv::KivUI> kivUI;
  std::shared_ptr<kiv::UINotificationProvider> notifications;
  std::unique_ptr<UIUtil> facade;
  std::optional<UiPeerStack> peers;
};

}  // namespace nerolu::test
