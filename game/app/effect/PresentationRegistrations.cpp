/*
 * Connects this layer to the container by filling named places of the root scope and root
 * services. Each place is tested with IsFilled first, so a registration made earlier under the
 * same name is kept and a repeated call does not fill it twice. AssetUtil is built from the
 * loader, and EffectUtil from the effect player.
 */
#include "game/app/effect/PresentationRegistrations.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "framework/page/boot/KivBootController.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/app/boot/ProjectRegistrations.h"
#include "game/app/effect/EffectUtil.h"
#include "game/app/effect/PlaySoundSignal.h"
#include "game/app/effect/RenderTextureBufferCleaner.h"
#include "game/app/effect/RevivalEffect.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace nerolu {

void RegisterPresentationComponents() {
  plat::ComponentRegistry::Register<RevivalEffect>("RevivalEffect");
  plat::ComponentRegistry::Register<PlaySoundSignalReceiver>("PlaySoundSignalReceiver",
                                                             [](PlaySoundSignalReceiver&, const nlohmann::json&) {});
  plat::ComponentRegistry::Register<RenderTextureBufferCleaner>(
      "RenderTextureBufferCleaner", [](RenderTextureBufferCleaner& cleaner, const nlohmann::json& j) {
        // A missing key keeps the component's own default, which is true.
        cleaner.clearOnStart = j.value("clearOnStart", cleaner.clearOnStart);
      });
}

void InstallPresentationRegistrations() {
  RegisterPresentationComponents();
  auto& root = ProjectRegistrations::RootScope();
  if (!root.IsFilled("AssetLoader")) {
    root.Fill("AssetLoader", [](plat::di::ContainerBuilder& builder) {
      auto host = plat::GameObject::Create("AssetLoader");
      plat::Object::DontDestroyOnLoad(host.get());
      // DontDestroyOnLoad keeps the host across scene loads; this list is how a reboot still finds
      // and destroys it.
      kiv::KivBootController::RootLifeTimeList().push_back(host);
      builder.RegisterComponent(host->AddComponent<AssetLoader>());
    });
  }
  if (!root.IsFilled("AssetUtil")) {
    root.Fill("AssetUtil", [](plat::di::ContainerBuilder& builder) {
      builder.Register<AssetUtil>(
          [](plat::di::IObjectResolver& r) { return std::make_shared<AssetUtil>(r.Resolve<AssetLoader>()); });
      builder.RegisterBuildCallback([](plat::di::IObjectResolver& r) { (void)r.Resolve<AssetUtil>(); });
    });
  }
  if (!root.IsFilled("EffectUtil")) {
    root.Fill("EffectUtil", [](plat::di::ContainerBuilder& builder) {
      builder.Register<EffectUtil>(
          [](plat::di::IObjectResolver& r) { return std::make_shared<EffectUtil>(r.Resolve<kiv::EffectPlayer>()); });
      // The result is dropped because the constructor is what matters: it binds the player and
      // fills the maps that the static calls of EffectUtil rely on.
      builder.RegisterBuildCallback([](plat::di::IObjectResolver& r) { (void)r.Resolve<EffectUtil>(); });
    });
  }
  auto& services = ProjectRegistrations::RootServices();
  if (!services.IsFilled("AssetLoader")) {
    services.Fill("AssetLoader", [](plat::di::IObjectResolver& r) -> std::shared_ptr<kiv::IService> {
      // Hands the start list the loader known to the container instead of creating another one.
      return r.Resolve<AssetLoader>();
    });
  }
}

}  // namespace nerolu
