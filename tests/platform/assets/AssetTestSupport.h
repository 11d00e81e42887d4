#pragma once

#include "tests/support/TemporaryFolder.h"
// Shared by the asset store's tests: a temporary asset root with fixture files, an
// engine stepped by hand, a content server in memory and a store over all three.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/MemoryContentServer.h"
#include "platform/engine/Engine.h"

namespace plat::testing {

using TemporaryFolder = ::test_support::TemporaryFolder;

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

/// Records what the probes see, in order.
inline std::vector<std::string>& ProbeLog() {
  static std::vector<std::string> log;
  return log;
}

/// A component with two fields read from JSON; it logs "<object>:<label>" when awoken.
class Probe : public Cloneable<Probe> {
 public:
  Probe() = default;
  Probe(const Probe& other) = default;
  std::string label = "none";
  int count = 0;

 protected:
  void Awake() override { ProbeLog().push_back(gameObject().name() + ":" + label); }
};

inline void from_json(const nlohmann::json& j, Probe& probe) {
  probe.label = j.value("label", probe.label);
  probe.count = j.value("count", probe.count);
}

/// A component that cannot be copied into a clone.
class Fixed : public Component {};

/// The common fixture: engine, asset root, cache folder, content server and store.
class AssetFixture : public ::testing::Test {
 protected:
  AssetFixture() {
    ComponentRegistry::Register<Probe>("Probe");
    ComponentRegistry::Register<Fixed>("Fixed");
    ProbeLog().clear();
  }

  /// Writes a fixture file at `address` below the asset root.
  void Put(const std::string& address, const std::string& content) { WriteFile(root() / address, content); }
  void Put(const std::string& address, const char* content) { Put(address, std::string(content)); }
  void Put(const std::string& address, const nlohmann::json& content) { Put(address, content.dump()); }
  [[nodiscard]] std::filesystem::path root() const { return folder.path() / "root"; }
  [[nodiscard]] std::filesystem::path cache() const { return folder.path() / "cache"; }

  /// Steps frames until the handle's operation is done (at most `frames`).
  template <class R>
  void Finish(const AsyncOperationHandle<R>& handle, int frames = 100) {
    ASSERT_TRUE(engine.RunUntil([&] { return handle.IsDone(); }, frames)) << "the operation did not complete";
  }

  /// The message of the failure the task ended with ("" when it did not fail).
  template <class T>
  std::string FailureOf(Task<T>& task) {
    engine.RunUntil([&] { return task.IsCompleted(); }, 100);
    if (!task.IsCompleted()) return "<still running>";
    try {
      task.Result();
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }

  Engine engine;
  TemporaryFolder folder;
  std::shared_ptr<MemoryContentServer> server = std::make_shared<MemoryContentServer>();
  AssetStore store{AssetStoreSettings{root(), cache(), server}};
};

}  // namespace plat::testing
