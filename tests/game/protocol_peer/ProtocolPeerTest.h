#pragma once
// The fixture of the protocol-peer tests: the client's generated operations against the
// stateful local game server, sent exactly as the client sends them: through KivDataApi and
// the GraphQL sender, MessagePack Accept, the player's access token as a default header.
// Every record the client decodes is checked against its wire types in the manifest (ids
// above 2^53 exact, decimals exact, enumeration texts known). The tests are split by the
// protocol's families, one .cpp each; each lists the operations it runs (ExercisedOperations),
// and ProtocolPeerTest.cpp checks that every operation the peer serves is run by one.
//
// Run<Api>(set) is the only code made per operation: it makes the data API (by NewApi, so
// none of its request code is compiled here), calls `set` on it and hands it to the plain
// Execute and CheckDecoded.

#include <gtest/gtest.h>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "framework/data/api/IDataApi.h"
#include "framework/data/model/IDataModel.h"
#include "tests/game/protocol/NewApi.h"
#include "tests/peers/gameserver/LocalGameServer.h"

namespace nerolu::test {

inline constexpr std::uint64_t kTwoTo53 = 9007199254740992ULL;

inline std::string Text(std::uint64_t id) { return std::to_string(id); }

/// The manifest of operations, records and enumerations.
const nlohmann::json& Manifest();

/// The operations one test file runs; every manifest operation whose root fields the peer
/// all serves must be among those of some file.
class ExercisedOperations {
 public:
  ExercisedOperations(std::initializer_list<std::string_view> names);
  /// Every file's operations.
  [[nodiscard]] static const std::set<std::string>& All();
};

class ProtocolPeerTest : public ::testing::Test {
 public:
  ProtocolPeerTest();
  ~ProtocolPeerTest() override;
  void SetUp() override;
  void TearDown() override;

  /// Runs the operation as the client does, its setters called by `set`, and returns the
  /// record it decoded and stored.
  template <class Api, class Set>
  auto Run(Set&& set) {
    auto api = NewApi<Api>();
    set(*api);
    Execute(api);
    auto result = api->GetResult();
    CheckDecoded(result.get(), Api::OperationText);
    return result;
  }
  template <class Api>
  auto Run() {
    return Run<Api>([](Api&) {});
  }

  /// Puts the land and tackle at the deck's position, replacing the deck.
  void PutOnDeck(int position, std::uint64_t land, std::optional<std::uint64_t> tackle);
  /// Sets up authenticator codes for the signed-in player and gives the code they accept.
  std::string SetUpOtp();

  std::shared_ptr<kiv::test::ManualClock> clock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server{clock};
  kiv::test::PeerPlayer player;

 private:
  /// Runs `api` through KivDataApi: it must succeed with no error code in the server's log.
  void Execute(const std::shared_ptr<kiv::IDataApi>& api);
  /// The record must be there, and its members (written back as JSON) fit their wire types.
  void CheckDecoded(const kiv::IDataModel* result, std::string_view operationText);

  struct Client;
  std::unique_ptr<Client> client_;
};

}  // namespace nerolu::test
