/*
 * Fills the deck and animal places of the game-play container with factories, and the service
 * places with the starters that run later. Two disposable wrappers each pair a service with its
 * scene object: the container resolves the service through its wrapper, and disposing the wrapper
 * removes the object too. Settings come from an asset, with a default object as fallback. A place
 * that is already taken is left alone, so whoever fills it first decides what the container
 * builds. The starters resolve what the factories registered and switch the scene objects on.
 */
#include "game/deck/FishingDeckRegistrations.h"

#include <any>
#include <exception>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/presentation/asset/AddressableController.h"
#include "game/app/gameplay/GamePlayPlaces.h"
#include "game/deck/animal/AnimalObject.h"
#include "game/deck/service/FishingDeckSceneBuilder.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/util/FishingDeckUtil.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/ui/frame/background/FishingDeckBgColorInfo.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace nerolu {

namespace {

using Resolver = plat::di::IObjectResolver;

// The result is never null. Callers get either the asset's settings or a default-constructed
// object, so a deck without its asset still resolves.
std::shared_ptr<FishingDeckSettings> LoadDeckSettings() {
  // The type has to be registered before the load, because the reader picks the class from the
  // name stored in the asset.
  FishingDeckSettings::RegisterSettingsType();
  try {
    // Read as what its "$type" names (the settings registry's reader).
    const auto handle = kiv::AddressableController::LoadAsset(FishingDeckSettings::AssetAddress);
    if (handle.IsValid() && handle.Status() == plat::AsyncOperationStatus::Succeeded)
      if (const auto* settings = std::any_cast<std::shared_ptr<FishingDeckSettings>>(&handle.Result()); settings && *settings)
        return *settings;
  } catch (const std::exception& e) {
    plat::Debug::LogWarning(std::string("The fishing deck settings did not load: ") + e.what());
  }
  // Reached in three cases: the handle is invalid or did not succeed, its result holds another
  // type or a null pointer, or the load threw.
  return std::make_shared<FishingDeckSettings>();
}

// The service owns its scene object: the container's disposal removes it.
class FishingDeckServiceObject final : public plat::IDisposable {
 public:
  explicit FishingDeckServiceObject(std::shared_ptr<FishingDeckService> service) : service_(std::move(service)) {}
  // The service is disposed while its scene object still exists, and the object is destroyed
  // afterwards. Resetting the pointer makes a second call return at once.
  void Dispose() override {
    if (!service_) return;
    service_->Dispose();
    plat::Object::Destroy(service_->gameObject().SharedSelf());
    service_.reset();
  }
  std::shared_ptr<FishingDeckService> service_;
};

// The animal provider on its own scene object, inactive until the scope starts it (the
// container's disposal removes it); it makes the animals its settings asset names (the
// seagull group), injected from the game-play container through a scope over it, a child
// of the provider's object (so it ends with it).
class AnimalServiceObject final : public plat::IDisposable {
 public:
  explicit AnimalServiceObject(const std::weak_ptr<plat::di::Container>& gamePlay) {
    auto object = plat::GameObject::Create("AnimalService");
    // Switched off before the component is added, so the settings address and the injection scope
    // are in place before the service place activates the object.
    object->SetActive(false);
    service_ = object->AddComponent<AnimalService>();
    service_->sceneObjectSettingsList.emplace_back(FishingDeckRegistrations::AnimalSettingsAddress);
    auto scope = plat::di::LifetimeScope::CreateOver("GamePlayLifeTimeScope", gamePlay);
    scope->transform().SetParent(&object->transform(), false);
    service_->SetGamePlayLifeTimeScope(std::move(scope));
  }
  void Dispose() override {
    if (!service_) return;
    service_->Dispose();
    plat::Object::Destroy(service_->gameObject().SharedSelf());
    service_.reset();
  }
  std::shared_ptr<AnimalService> service_;
};

}  // namespace

void FishingDeckRegistrations::RegisterComponents() {
  // Reads the two clip players' paths from a template's JSON. A key that is absent or not a string
  // leaves that link as it was, without an error.
  plat::ComponentRegistry::Register<SeagullObject>("SeagullObject", [](SeagullObject& gulls, const nlohmann::json& j) {
    if (const auto it = j.find("seagullAnimationPlayer"); it != j.end() && it->is_string())
      gulls.seagullAnimationPlayer.SetPath(it->get<std::string>());
    if (const auto it = j.find("seagullCrossAnimationPlayer"); it != j.end() && it->is_string())
      gulls.seagullCrossAnimationPlayer.SetPath(it->get<std::string>());
  });
  plat::ComponentRegistry::Register<AnimalService>("AnimalService");
}

void FishingDeckRegistrations::Install() {
  RegisterComponents();
  auto& places = GamePlayPlaces::Places();
  // The check before Fill is what lets Install run twice, and it keeps a registration that another
  // caller made earlier.
  auto fill = [&places](const char* name, GamePlayPlaces::Registration registration) {
    if (!places.IsFilled(name)) places.Fill(name, std::move(registration));
  };
  fill("FishingDeckSettings", [](plat::di::ContainerBuilder& builder) {
    builder.Register<FishingDeckSettings>([](Resolver&) { return LoadDeckSettings(); });
  });
  fill("FishingDeckViewModel", [](plat::di::ContainerBuilder& builder) {
    builder.Register<FishingDeckViewModel>([](Resolver& r) { return FishingDeckViewModel::Create(r); })
        .As<IFishingDeckViewModel>()
        .AsSelf();
  });
  fill("FishingDeckService", [](plat::di::ContainerBuilder& builder) {
    builder.Register<FishingDeckServiceObject>([](Resolver&) {
      return std::make_shared<FishingDeckServiceObject>(FishingDeckSceneBuilder::Build());
    });
    // Hands out the instance inside the wrapper, so the service that others resolve is the same
    // one whose object the wrapper destroys.
    builder.Register<FishingDeckService>([](Resolver& r) { return r.Resolve<FishingDeckServiceObject>()->service_; });
    builder.Register<FishingDeckUtil>(
        [](Resolver& r) { return std::make_shared<FishingDeckUtil>(r.Resolve<FishingDeckService>()); });
  });
  fill("AnimalService", [](plat::di::ContainerBuilder& builder) {
    // A factory is handed the container that holds its registration: the game-play one.
    builder.Register<AnimalServiceObject>([](Resolver& r) {
      // The wrapper needs the container itself, not just the resolver interface, to open a scope
      // over it. A resolver of another kind is rejected with an exception. The container is passed
      // on as a weak pointer, so the service it owns does not keep it alive in return.
      auto* gamePlay = dynamic_cast<plat::di::Container*>(&r);
      if (gamePlay == nullptr) throw plat::di::ResolveException("the animal service needs the game-play container");
      return std::make_shared<AnimalServiceObject>(gamePlay->weak_from_this());
    });
    builder.Register<AnimalService>([](Resolver& r) { return r.Resolve<AnimalServiceObject>()->service_; });
  });

  // The scope starts both services after the wallet's, the deck's first.
  auto& services = GamePlayPlaces::ServicePlaces();
  if (!services.IsFilled("FishingDeckService"))
    services.Fill("FishingDeckService", [](Resolver& r) -> std::shared_ptr<kiv::IService> {
      // The object is activated first, then FishingDeckUtil is resolved purely so that it gets
      // built, and InjectChild runs last with the same resolver.
      const auto service = r.Resolve<FishingDeckService>();
      service->gameObject().SetActive(true);
      (void)r.Resolve<FishingDeckUtil>();
      service->InjectChild(r);
      return service;
    });
  if (!services.IsFilled("AnimalService"))
    services.Fill("AnimalService", [](Resolver& r) -> std::shared_ptr<kiv::IService> {
      const auto service = r.Resolve<AnimalService>();
      service->gameObject().SetActive(true);
      return service;
    });
}

}  // namespace nerolu
