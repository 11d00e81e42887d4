#pragma once
// The client as the domain services run it, against the local game server: KivDataApi's
// executor, the GraphQL sender with MessagePack replies and the player's token, the event
// bus, the data model store, and an installed UTC clock that moves only when told (or, on
// request, with the stepped engine's real time). The game's error hook answers Cancel for
// replies with errors unless a test sets another answer.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/time/UtcClock.h"
#include "tests/peers/gameserver/LocalGameServer.h"

namespace nerolu::test {

class DomainPeerFixture : public ::testing::Test {
 public:
  void SetUp() override {
    player = server.CreatePlayer("angler@example.com");
    object = plat::GameObject::Create("GraphQLRequestSender");
    http = object->AddComponent<kiv::GraphQLHttp>();
    sender = object->AddComponent<kiv::GraphQLRequestSender>();
    sender->SetGraphQLHttp(http);
    sender->SetEndPointUrl(server.Url());
    sender->SetDefaultAcceptHeader(kiv::GraphQLHttp::MessagePackContentType);
    sender->AddDefaultHeaderValue("X-App-Access-Token", player.accessToken, true);
    sender->SetRetryPolicy(10, 0, 0);
    sender->OnCheckProjectErrorFunc = [this](const auto&, bool, const auto&) { return errorAnswer; };
    facade = std::make_unique<kiv::KivGraphQL>(sender);
  }
  void TearDown() override {
    if (HasFailure())  // what the server saw, to tell a client fault from a peer fault
      for (const auto& r : server.Log()) {
        std::string line = r.operationType + " status " + std::to_string(r.status) + ":";
        for (const auto& f : r.rootFields) line += " " + f;
        for (const auto& c : r.errorCodes) line += " [" + c + "]";
        std::cout << line << " " << r.variablesJson << "\n";
      }
    facade->Dispose();
    kiv::DataUiHook::Reset();
    events->Dispose();
  }

  /// Runs frames until the read or task completes and returns a copy of its value (or rethrows).
  template <class Read>
  auto Await(Read& read) {
    if (!engine.RunUntil([&] { return read.IsCompleted(); }))
      throw std::runtime_error("the call did not complete within the frame limit");
    return read.Result();
  }
  template <class Read>
    requires(!std::is_lvalue_reference_v<Read>)
  auto Await(Read&& read) {
    Read held = std::move(read);
    return Await(held);
  }

  /// The requests whose operation selects this root field.
  [[nodiscard]] std::vector<kiv::test::LoggedRequest> RequestsOf(const std::string& rootField) const {
    std::vector<kiv::test::LoggedRequest> out;
    for (auto& r : server.Log())
      if (std::find(r.rootFields.begin(), r.rootFields.end(), rootField) != r.rootFields.end()) out.push_back(r);
    return out;
  }
  [[nodiscard]] std::size_t Count(const std::string& rootField) const { return RequestsOf(rootField).size(); }
  /// The variables of the last request of this root field, as the server received them.
  [[nodiscard]] nlohmann::json LastVariables(const std::string& rootField) const {
    const auto requests = RequestsOf(rootField);
    if (requests.empty()) return nullptr;
    return nlohmann::json::parse(requests.back().variablesJson);
  }

  std::shared_ptr<kiv::test::ManualClock> peerClock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server{peerClock};
  kiv::test::PeerPlayer player;
  plat::Engine engine;
  plat::ManualUtcClock clock;
  std::shared_ptr<kiv::EventDispatcher> events = std::make_shared<kiv::EventDispatcher>();
  kiv::KivDataModel models{std::make_shared<kiv::DataModelContainer>()};
  kiv::KivDataApi dataApis{std::make_shared<kiv::DataApiExecutor>()};
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<kiv::GraphQLHttp> http;
  std::shared_ptr<kiv::GraphQLRequestSender> sender;
  std::unique_ptr<kiv::KivGraphQL> facade;
  kiv::GraphQLRequestSenderCheckProjectErrorType errorAnswer = kiv::GraphQLRequestSenderCheckProjectErrorType::Cancel;
};

/// The ids of an entity list's records, in list order ("" for an absent record).
template <class List>
std::vector<std::string> IdsOf(const List& list) {
  std::vector<std::string> ids;
  if (!list.List()) return ids;
  for (const auto& e : *list.List()) ids.push_back(e.Record() && e.Record()->id ? *e.Record()->id : "");
  return ids;
}

inline std::vector<std::string> Texts(const std::vector<std::uint64_t>& ids) {
  std::vector<std::string> out;
  for (auto id : ids) out.push_back(std::to_string(id));
  return out;
}

}  // namespace nerolu::test
