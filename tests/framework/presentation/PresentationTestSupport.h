#pragma once

#include "tests/support/TemporaryFolder.h"
// Shared by the presentation tests: a temporary asset root for fixture files, an
// engine stepped by hand, a content server in memory and an asset store over them.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetStore.h"
#include "platform/assets/MemoryContentServer.h"
#include "platform/async/Task.h"
#include "platform/engine/Engine.h"

namespace kiv::testing {

using TemporaryFolder = ::test_support::TemporaryFolder;

/// Engine, asset root, download cache, content server and store, made per test.
class AssetRootFixture : public ::testing::Test {
 protected:
  /// Writes a fixture file at `address` below the asset root.
  void Put(const std::string& address, const std::string& content) {
    const auto path = root() / address;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
  }
  void Put(const std::string& address, const nlohmann::json& content) { Put(address, content.dump()); }
  [[nodiscard]] std::filesystem::path root() const { return folder.path() / "root"; }
  [[nodiscard]] std::filesystem::path cache() const { return folder.path() / "cache"; }

  plat::Engine engine;
  TemporaryFolder folder;
  std::shared_ptr<plat::MemoryContentServer> server = std::make_shared<plat::MemoryContentServer>();
  plat::AssetStore store{plat::AssetStoreSettings{root(), cache(), server}};
};

}  // namespace kiv::testing
