#pragma once
// Fixtures of the application-layer tests: the game-server sender wired as the client
// wires it (transport, sender, data-API executor, data model store), the environment
// bound over it with a user record that tests fill, and config values by key.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/http/HttpRequestSender.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "game/app/env/EnvUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/assets/AssetStore.h"
#include "platform/localization/LocalizationSystem.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {

/// A user record held by the test.
struct FakeUser final : IUserEnvironmentSource {
  std::string accessToken;
  std::string downloadAssetVersion;
  std::string environmentVersion;
  [[nodiscard]] std::string AccessToken() const override { return accessToken; }
  [[nodiscard]] std::string DownloadAssetVersion() const override { return downloadAssetVersion; }
  [[nodiscard]] std::string EnvironmentVersion() const override { return environmentVersion; }
};

/// Config values by key, bound to KivConfig while it lives.
class ScopedConfig {
 public:
  explicit ScopedConfig(const std::vector<std::pair<std::string, std::string>>& values)
      : provider_(std::make_shared<kiv::ConfigProvider>("test-config")) {
    nlohmann::json all = nlohmann::json::array();
    for (const auto& [key, value] : values) all.push_back({{"name", kiv::Kiv::H(key)}, {"value", value}});
    provider_->ParseFile(nlohmann::json{{"all", all}}.dump());
    facade_ = std::make_unique<kiv::KivConfig>(provider_);
  }
  ~ScopedConfig() { facade_->Dispose(); }
  ScopedConfig(const ScopedConfig&) = delete;
  ScopedConfig& operator=(const ScopedConfig&) = delete;

 private:
  std::shared_ptr<kiv::ConfigProvider> provider_;
  std::unique_ptr<kiv::KivConfig> facade_;
};

/// The sender, its transport and the environment over them.
class EnvFixture {
 public:
  EnvFixture() {
    object = plat::GameObject::Create("GraphQLRequestSender");
    http = object->AddComponent<kiv::GraphQLHttp>();
    sender = object->AddComponent<kiv::GraphQLRequestSender>();
    sender->SetGraphQLHttp(http);
    graphQl = std::make_unique<kiv::KivGraphQL>(sender);
    env = std::make_unique<EnvUtil>(EnvUtil::Services{store, sender, httpSender, textures, user});
  }
  ~EnvFixture() {
    env->Dispose();
    graphQl->Dispose();
    kiv::DataUiHook::Reset();
  }
  EnvFixture(const EnvFixture&) = delete;
  EnvFixture& operator=(const EnvFixture&) = delete;

  /// The value of a default header of the sender, and how often the name occurs.
  [[nodiscard]] std::pair<std::string, int> DefaultHeader(const std::string& name) const {
    std::pair<std::string, int> found{"", 0};
    for (const auto& h : sender->DefaultHeaders()) {
      if (h.key == name) {
        found.first = h.value;
        ++found.second;
      }
    }
    return found;
  }

  plat::Engine engine;
  test_support::TemporaryFolder folder;
  plat::AssetStore assets{plat::AssetStoreSettings{folder.path() / "assets", folder.path() / "cache", nullptr}};
  plat::LocalizationSystem localization{assets};
  std::shared_ptr<kiv::DataModelContainer> store = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel models{store};
  kiv::KivDataApi dataApis{std::make_shared<kiv::DataApiExecutor>()};
  std::shared_ptr<FakeUser> user = std::make_shared<FakeUser>();
  std::shared_ptr<kiv::HttpRequestSender> httpSender = std::make_shared<kiv::HttpRequestSender>();
  std::shared_ptr<kiv::WebTextureLoader> textures = std::make_shared<kiv::WebTextureLoader>(nullptr);
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<kiv::GraphQLHttp> http;
  std::shared_ptr<kiv::GraphQLRequestSender> sender;
  std::unique_ptr<kiv::KivGraphQL> graphQl;
  std::unique_ptr<EnvUtil> env;
};

}  // namespace nerolu::test
