// The local game server's answer to the client's own queries, over loopback HTTP in
// MessagePack as the client asks for it, for a player holding the seeded inventory of 300
// tackles (the soak's `--inventory 300`): the tackle list's full selection, the wallet's
// holdings (tackles, tackle boxes and items) and the home page's load. Each run is one
// request: the server parses it, resolves the root fields, projects each result through its
// selection and writes the reply. It reports the reply's size ("reply_bytes").

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/protocol/PageCommonOperations.h"
#include "game/protocol/TackleOperations.h"
#include "game/protocol/WalletOperations.h"
#include "tests/peers/gameserver/InventorySeed.h"
#include "tests/peers/gameserver/LocalGameServer.h"

namespace {

using kiv::test::LocalGameServer;
using kiv::test::ManualClock;
using kiv::test::PeerPlayer;

struct Served {
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  LocalGameServer server{clock};
  PeerPlayer player;

  Served() {
    player = server.CreatePlayer("bench@example.com");
    kiv::test::gameserver::SeedInventory(server, player.userId, clock->NowMs(), 300);
  }
};

Served& Server() {
  static Served served;
  return served;
}

void Query(benchmark::State& state, std::string_view operation) {
  Served& s = Server();
  httplib::Client client("127.0.0.1", s.server.Port());
  client.set_read_timeout(60, 0);
  const httplib::Headers headers{{"X-App-Access-Token", s.player.accessToken},
                                 {"Accept", "application/vnd.msgpack"}};
  const std::string body = nlohmann::json{{"query", std::string(operation)}, {"variables", nlohmann::json::object()}}.dump();
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto res = client.Post("/graphql", headers, body, "application/json");
    if (!res || res->status != 200) {
      state.SkipWithError("the server gave no reply");
      return;
    }
    bytes = res->body.size();
    benchmark::DoNotOptimize(res->body.data());
  }
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}

void BM_Tackles300(benchmark::State& state) { Query(state, nerolu::GetTacklesGraphQLApi::OperationText); }
void BM_WalletHoldings300(benchmark::State& state) { Query(state, nerolu::GetSpendingNftInfoGraphQLApi::OperationText); }
void BM_HomeInfo(benchmark::State& state) { Query(state, nerolu::GetHomeInfoGraphQLApi::OperationText); }

}  // namespace

BENCHMARK(BM_Tackles300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalletHoldings300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeInfo)->Unit(benchmark::kMillisecond);
