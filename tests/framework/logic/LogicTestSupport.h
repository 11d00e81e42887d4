#pragma once
// Shared by the game-logic tests: an engine with the frame dispatcher bound, and the
// asset store over this folder's fixtures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "framework/core/Updater.h"
#include "platform/assets/AssetStore.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kiv::testing {

/// The folder of the fixtures (JSON assets) of these tests.
inline std::filesystem::path FixtureRoot() {
  const char* source = std::getenv("KIV_SOURCE_DIR");
  const std::filesystem::path base = source != nullptr ? std::filesystem::path(source) : std::filesystem::path(".");
  return base / "tests" / "framework" / "logic" / "fixtures";
}

// The framework scope's tick entry point, reduced to what drives the dispatcher.
class UpdaterTicks : public plat::di::ITickable {
 public:
  explicit UpdaterTicks(std::shared_ptr<Updater> updater) : updater_(std::move(updater)) {}
  void Tick() override { updater_->UpdateRoot(); }

 private:
  std::shared_ptr<Updater> updater_;
};

/// An engine stepped by hand, a bound Updater driven once a frame and a store of the
/// fixtures.
struct LogicFixture : ::testing::Test {
  plat::Engine engine;
  std::shared_ptr<plat::GameObject> scope = plat::GameObject::Create("Framework");
  std::shared_ptr<Updater> updater = scope->AddComponent<Updater>();
  std::shared_ptr<plat::di::Container> container;
  plat::AssetStore store{plat::AssetStoreSettings{FixtureRoot(), std::filesystem::temp_directory_path(), nullptr}};

  LogicFixture() {
    auto init = updater->InitializeServiceAsync({});
    plat::di::ContainerBuilder builder;
    builder.RegisterEntryPoint<UpdaterTicks>(
        [u = updater](plat::di::IObjectResolver&) { return std::make_shared<UpdaterTicks>(u); });
    container = builder.Build();
  }
  ~LogicFixture() override {
    container->Dispose();
    updater->Dispose();
  }
};

}  // namespace kiv::testing
