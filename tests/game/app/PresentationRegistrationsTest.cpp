// The root scope's places of the asset loader and the presentation facades, filled by
// their installer and built into a container over the framework's effect player.

#include <gtest/gtest.h>

#include <memory>

#include "framework/page/boot/KivBootController.h"
#include "framework/presentation/effect/EffectPlayer.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/app/boot/ProjectRegistrations.h"
#include "game/app/effect/EffectUtil.h"
#include "game/app/effect/PresentationRegistrations.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace nerolu {
namespace {

// Follows the registrations from install through use to disposal. Installing fills named places in
// the static root scope and root service list; Configure passes them to a builder that already
// holds the effect player, and building creates the loader and binds the static facades. Disposing
// the container unbinds the facades, while the loader's game object is destroyed by hand. The
// static lists are emptied before and after, since an install leaves filled places as they are.
TEST(PresentationRegistrationsTest, FillsTheLoaderAndFacadePlacesAndBuildsThem) {
  plat::Engine engine;
  auto& root = ProjectRegistrations::RootScope();
  auto& services = ProjectRegistrations::RootServices();
  root.Clear();
  services.Clear();
  kiv::KivBootController::RootLifeTimeList().clear();

  InstallPresentationRegistrations();
  InstallPresentationRegistrations();  // a second install leaves the filled places alone
  EXPECT_TRUE(root.IsFilled("AssetLoader"));
  EXPECT_TRUE(root.IsFilled("AssetUtil"));
  EXPECT_TRUE(root.IsFilled("EffectUtil"));
  EXPECT_TRUE(services.IsFilled("AssetLoader"));
  EXPECT_TRUE(plat::ComponentRegistry::Contains("RevivalEffect"));

  auto framework = plat::GameObject::Create("KivFramework");
  auto effects = framework->AddComponent<kiv::EffectPlayer>();
  plat::di::ContainerBuilder builder;
  // The effect player comes from outside the installed places, so it has to be registered before
  // the container is built; the effect facade works over it.
  builder.RegisterComponent(effects);
  ProjectRegistrations::Configure(builder);
  auto container = builder.Build();

  auto loader = container->Resolve<AssetLoader>();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->gameObject().name(), "AssetLoader");
  ASSERT_EQ(kiv::KivBootController::RootLifeTimeList().size(), 1u) << "a reboot destroys it with the root";
  // The list holds weak references, so an entry must be locked to compare it and doesn't keep the
  // object alive.
  EXPECT_EQ(kiv::KivBootController::RootLifeTimeList()[0].lock().get(), &loader->gameObject());
  const auto started = ProjectRegistrations::ResolveRootServices(*container);
  ASSERT_EQ(started.size(), 1u);
  // The cast gives the loader's address as an IService, which is what the service list stores.
  EXPECT_EQ(started[0].get(), static_cast<kiv::IService*>(loader.get()));

  // The build callbacks made the facades: they answer without being asked for.
  EXPECT_EQ(AssetUtil::GetSpineDirectoryName(EReelType::MANUAL, ETackleRarity::COMMON, "2"), "SP001aB");
  EXPECT_EQ(EffectUtil::EffectAddressMap().size(), 20u);
  EXPECT_EQ(EffectUtil::Play(EffectId::HitStart, glm::vec3(0), nullptr, 0), nullptr) << "not loaded, but bound";

  container->Dispose();
  // The same kind of call answered before Dispose, so the exception comes from the facade being
  // unbound.
  EXPECT_THROW((void)AssetUtil::GetSpineDirectoryName(EReelType::MANUAL, ETackleRarity::COMMON), std::logic_error);
  EXPECT_THROW((void)EffectUtil::Play(EffectId::HitStart, glm::vec3(0), nullptr, 0), std::logic_error);

  plat::Object::DestroyImmediate(&loader->gameObject());
  kiv::KivBootController::RootLifeTimeList().clear();
  root.Clear();
  services.Clear();
}

}  // namespace
}  // namespace nerolu
