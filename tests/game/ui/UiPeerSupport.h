#pragma once
// What the UI tests against real peers share: the client's GraphQL stack talking to the
// local game server as one signed-in player (MessagePack replies), and the web-texture
// cache over a loopback web server that serves the pictures the game server names (the
// server's picture base address points at the web server's files).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/support/FrameworkTestSettings.h"

namespace nerolu::test {

/// A PNG picture of that size (the width tells pictures apart).
inline std::string PeerPng(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 0x5A);
  const auto png = plat::EncodePng(width, height, rgba);
  return {png.begin(), png.end()};
}

/// The game server, the web server and the client's stacks over them. Made after the
/// test's engine; Start() once the engine runs, Stop() before it ends.
class UiPeerStack {
 public:
  UiPeerStack() = default;
  UiPeerStack(const UiPeerStack&) = delete;
  UiPeerStack& operator=(const UiPeerStack&) = delete;

  void Start(plat::Engine& engine) {
    server.SetPictureBaseUrl(web.Url("/file/"));
    player = server.CreatePlayer("angler@example.com");
    object = plat::GameObject::Create("GraphQLRequestSender");
    http = object->AddComponent<kiv::GraphQLHttp>();
    sender = object->AddComponent<kiv::GraphQLRequestSender>();
    sender->SetGraphQLHttp(http);
    sender->SetEndPointUrl(server.Url());
    sender->SetDefaultAcceptHeader(kiv::GraphQLHttp::MessagePackContentType);
    sender->AddDefaultHeaderValue("X-App-Access-Token", player.accessToken, true);
    sender->SetRetryPolicy(10, 0, 0);
    sender->OnCheckProjectErrorFunc = [](const auto&, bool, const auto&) {
      return kiv::GraphQLRequestSenderCheckProjectErrorType::Cancel;
    };
    graphQL = std::make_unique<kiv::KivGraphQL>(sender);

    cacheObject = plat::GameObject::Create("Cache");
    cache = cacheObject->AddComponent<kiv::CacheContainer>();
    cache->set_CacheSettings({"ImageCache", 600});
    auto cacheStart = cache->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(cacheStart);
    loader = std::make_shared<kiv::WebTextureLoader>(cache);
    auto loaderStart = loader->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(loaderStart);
    textures.emplace(loader);
  }
  void Stop(plat::Engine& engine) {
    web.OpenGate();
    textures.reset();
    if (graphQL) graphQL->Dispose();
    kiv::DataUiHook::Reset();
    engine.StepFrames(2);
  }

  /// The requests whose operation selects this root field.
  [[nodiscard]] std::size_t Count(const std::string& rootField) const {
    std::size_t n = 0;
    for (const auto& r : server.Log())
      for (const auto& f : r.rootFields) n += f == rootField ? 1 : 0;
    return n;
  }
  /// How often the web server was asked for this file.
  [[nodiscard]] std::size_t Fetches(const std::string& file) const {
    std::size_t n = 0;
    for (const auto& seen : web.Seen()) n += seen.path == "/file/" + file ? 1 : 0;
    return n;
  }

  std::shared_ptr<kiv::test::ManualClock> peerClock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server{peerClock};
  plat::test::LocalHttpServer web;
  kiv::test::PeerPlayer player;
  std::shared_ptr<kiv::DataModelContainer> models = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel modelFacade{models};
  std::shared_ptr<kiv::DataApiExecutor> executor = std::make_shared<kiv::DataApiExecutor>();
  kiv::KivDataApi dataApi{executor};
  test_support::ScopedEncryptKey key{"UiPeerStackKey32LettersAndDigits"};
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<kiv::GraphQLHttp> http;
  std::shared_ptr<kiv::GraphQLRequestSender> sender;
  std::unique_ptr<kiv::KivGraphQL> graphQL;
  std::shared_ptr<plat::GameObject> cacheObject;
  std::shared_ptr<kiv::CacheContainer> cache;
  std::shared_ptr<kiv::WebTextureLoader> loader;
  std::optional<kiv::KivWebTexture> textures;
};

}  // namespace nerolu::test
