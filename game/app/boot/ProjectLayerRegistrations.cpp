// The root scope's places that the layers beside and below the start fill: the domain
// services (through the domain's ServiceBuilder) and the 14 of them that the start runs,
// the presentation helpers, the marker and save-file facades, and the game's scene
// services (style, music, local notifications), each on a resident object of its own so
// that a reboot destroys it.

#include <memory>
#include <string>

#include "framework/core/flag/FlagController.h"
#include "framework/data/marker/MarkerController.h"
#include "framework/device/notification/LocalNotificationSender.h"
#include "framework/page/boot/KivBootController.h"
#include "game/app/boot/ProjectRegistrations.h"
#include "game/app/effect/PresentationRegistrations.h"
#include "game/app/notification/LocalNotificationCenter.h"
#include "game/app/sound/GameSoundPlayer.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/style/StyleSettingsAsset.h"
#include "game/app/util/MarkerUtil.h"
#include "game/domain/ServiceBuilder.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/game/GameInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/domain/recipe/RecipeInfo.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/domain/tips/TipsInfo.h"
#include "game/domain/version/VersionInfo.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "game/protocol/save/SaveFileUtil.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

using Builder = plat::di::ContainerBuilder;
using Resolver = plat::di::IObjectResolver;

/// A scene service made on a resident object named after it.
template <class T>
std::shared_ptr<T> ResidentComponent(const char* name) {
  auto host = plat::GameObject::Create(name);
  plat::Object::DontDestroyOnLoad(host.get());
  kiv::KivBootController::RootLifeTimeList().push_back(host);
  return host->AddComponent<T>();
}

template <class T>
void FillRootService(const char* name) {
  auto& services = ProjectRegistrations::RootServices();
  if (services.IsFilled(name)) return;
  services.Fill(name, [](Resolver& r) -> std::shared_ptr<kiv::IService> { return r.Resolve<T>(); });
}

void FillPlace(const char* name, ProjectRegistrations::Registration registration) {
  auto& root = ProjectRegistrations::RootScope();
  if (!root.IsFilled(name)) root.Fill(name, std::move(registration));
}

void InstallSceneServices() {
  FillPlace("StyleSettingsRepository", [](Builder& builder) {
    auto repository = ResidentComponent<StyleSettingsRepository>("StyleSettingsRepository");
    // The authored tables; the repository builds its lookups from them when the start runs it.
    if (const auto styles = StyleSettingsAsset::Load()) styles->ApplyTo(*repository);
    builder.RegisterComponent(repository);
  });
  FillPlace("Style", [](Builder& builder) {
    builder.Register<Style>([](Resolver& r) { return std::make_shared<Style>(r.Resolve<StyleSettingsRepository>()); });
    builder.RegisterBuildCallback([](Resolver& r) { (void)r.Resolve<Style>(); });
  });
  FillPlace("GameSoundPlayer", [](Builder& builder) {
    builder.RegisterComponent(ResidentComponent<GameSoundPlayer>("GameSoundPlayer"));
  });
  FillPlace("LocalNotificationCenter", [](Builder& builder) {
    auto center = ResidentComponent<LocalNotificationCenter>("LocalNotificationCenter");
    builder.RegisterComponent(center);
    std::weak_ptr<LocalNotificationCenter> weak = center;
    builder.RegisterBuildCallback([weak](Resolver& r) {
      if (auto c = weak.lock()) c->sender = r.TryResolve<kiv::LocalNotificationSender>();
    });
  });
  FillRootService<StyleSettingsRepository>("StyleSettingsRepository");
  FillRootService<GameSoundPlayer>("GameSoundPlayer");
  FillRootService<LocalNotificationCenter>("LocalNotificationCenter");
}

/// A facade registered as a singleton and resolved by a build callback right after it.
template <class T>
void FacadePlace(const char* name, plat::di::ContainerBuilder::Factory<T> factory) {
  FillPlace(name, [factory = std::move(factory)](Builder& builder) {
    builder.Register<T>(factory);
    builder.RegisterBuildCallback([](Resolver& r) { (void)r.Resolve<T>(); });
  });
}

void InstallFacades() {
  FacadePlace<MarkerUtil>(
      "MarkerUtil", [](Resolver& r) { return std::make_shared<MarkerUtil>(r.Resolve<kiv::MarkerController>()); });
  FacadePlace<SaveFileUtil>(
      "SaveFileUtil", [](Resolver& r) { return std::make_shared<SaveFileUtil>(r.Resolve<kiv::FlagController>()); });
}

void InstallDomainServices() {
  FillPlace("ServiceBuilder", [](Builder& builder) { ServiceBuilder::ContainerBuild(nullptr, builder); });
  // The 14 domain services the start runs (RootServices keeps their order).
  FillRootService<PageCommonInfoService>("PageCommonInfoService");
  FillRootService<DeckInfoService>("DeckInfoService");
  FillRootService<TackleInfoService>("TackleInfoService");
  FillRootService<TackleBoxInfoService>("TackleBoxInfoService");
  FillRootService<ShopInfoService>("ShopInfoService");
  FillRootService<ItemInfoService>("ItemInfoService");
  FillRootService<TicketInfoService>("TicketInfoService");
  FillRootService<LandInfoService>("LandInfoService");
  FillRootService<WhaleInfoService>("WhaleInfoService");
  FillRootService<GameInfoService>("GameInfoService");
  FillRootService<RecipeInfoService>("RecipeInfoService");
  FillRootService<RankingInfoService>("RankingInfoService");
  FillRootService<TipsInfoService>("TipsInfoService");
  FillRootService<VersionInfoService>("VersionInfoService");
}

}  // namespace

void ProjectRegistrations::InstallLayerRegistrations() {
  InstallSceneServices();
  InstallFacades();
  InstallPresentationRegistrations();
  InstallDomainServices();
}

}  // namespace nerolu
