#pragma once
// Shared by the game-logic tests: an engine with the frame dispatcher bound, and the
// asset store over this folder's fixtures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "framework/core/update/Updater.h"
#include "platform/assets/AssetStore.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/support/FrameworkScope.h"

namespace kiv::testing {

/// The folder of the fixtures (JSON assets) of these tests.
inline std::filesystem::path FixtureRoot() {
  const char* source = std::getenv("KIV_SOURCE_DIR");
  const std::filesystem::path base = source != nullptr ? std::filesystem::path(source) : std::filesystem::path(".");
  return base / "tests" / "framework" / "logic" / "fixtures";
}

/// An engine stepped by hand, a bound Updater driven once a frame and a store of the
/// fixtures.
struct LogicFixture : ::testing::Test {
  plat::Engine engine;
  test_support::FrameworkScope framework;
  std::shared_ptr<Updater> updater = framework.AddUpdater();
  plat::AssetStore store{plat::AssetStoreSettings{FixtureRoot(), std::filesystem::temp_directory_path(), nullptr}};

  LogicFixture() { framework.Start(engine); }
};

}  // namespace kiv::testing
