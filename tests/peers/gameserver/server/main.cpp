// Serves the local game server on the loopback address with the wall clock, prints
// "listening on http://127.0.0.1:PORT" and runs until SIGINT or SIGTERM.
//
//   --port N                 the port (0 or none: an ephemeral one)
//   --maintenance BEGIN END  every request inside [BEGIN, END) answers "APP_MAINTENANCE";
//                            both ISO-8601 UTC times ("2030-01-01T00:00:00Z", fractions of
//                            a second allowed), END after BEGIN
//   --game-length-ms N       how long a fishing game lasts (default 60000)
//   --energy-refill-ms N     one point of energy comes back every N ms (default 600000)
//   --hits FILE              the hits of every game: a JSON array of hits (see
//                            ServerRunOptions.h); without it, seeded hits
//   --starter-deck           a new player's land and tackle start on deck position 1
//   --inventory N            a new player starts with a seeded inventory of N tackles (and
//                            boxes, zavo, items and tickets beside them)
//   --inventory-level L      with --inventory, each of the new player's tackles starts at
//                            level L or above (1 to 30), so that any of them may mint
//   --inventory-unlisted     with --inventory, none of the new player's tackles is listed
//   --deck-cell-offer CELLS COST UT  new players start with CELLS open deck cells and UT in
//                            spending; each further cell costs COST UT
//   --tackle-work UT         timed tackle work: level-ups take time, costs are charged, and
//                            new players start with UT in spending
//   --start-balance GT NT UT  new players start with these balances in spending
//   --tackle-costs MINT_UT SQUIDS REPAIR_UT  a mint costs MINT_UT UT and SQUIDS squids, a
//                            repair REPAIR_UT UT; charged, and refused when short
//   --mint-dsr N             the DSR that the mint information answers (default 50)
//   --repair-rarity-ups N    the first N repairs raise the tackle's rarity one step
//   --otp-secret BASE32       new players start with authenticator codes under this secret
//   --contracts FILE          the game's contracts ([{"kind", "address", "abiJson"}, ...])
//   --report FILE            on stop (and on SIGHUP, running on), writes the players'
//                            balances, energy, games started with their settlements and
//                            refused repeats, finished games, decks, owned lands and tackles,
//                            deck saves and community there as JSON
//   --picture-base URL       picture addresses are answered under this loopback base
//                            ("http://127.0.0.1:PORT/") instead of the unreachable host
//   --rpc-relay CHAIN_ID URL  relays the signed-in players' JSON-RPC POSTs of
//                            "/rpc/CHAIN_ID" to the loopback chain node at URL
//   --on-chain-shop-item PRICE  the shop also sells a tackle paid on chain, PRICE in the
//                            native coin (delivered once --rpc-relay's chain shows the payment)
//   --store-item PRODUCT_ID  the shop also sells a tackle through the platform's store under
//                            this product id (again for more); each store transaction's
//                            receipt is granted once, a repeat answers "already_processed"
//   --hold-reply ROOT_FIELD  the reply to the first request of ROOT_FIELD is held back until
//                            the server stops (the request itself is resolved), as a reply
//                            lost to a client that stopped waiting for it
//   --market-listing PRICE   a seller lists a tackle at PRICE, and GET /site/market-payment
//                            signs its payment for the market site (MarketSitePayments.h)
//   --market-payment-seconds N  a market payment's deadline N seconds after it is signed
//   --social FILE            seeds the season, the event, the groups and players with their
//                            catches from a JSON document (see SocialSeed.h)
//   --web-base URL           `me` names the player's web profile and invitation dashboard
//                            under this loopback base (URL/profile, URL/invitations)
//   --reply-times FILE       appends "ROOT_FIELDS MS" for every GraphQL request answered:
//                            its root fields and the time to its reply, a hold left out
//
// While it runs, SIGHUP writes the report (--report) and goes on; SIGUSR1 switches
// maintenance off and SIGUSR2 on again (the window given
// at start, or from now without an end when none was given); each switch prints
// "maintenance off" or "maintenance on BEGIN END" once it is in force, so a test that
// reads the output knows when the next request sees it. Signals reach only the process's
// owner, so nothing of the game protocol can switch it.

#include <pthread.h>
#include <signal.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <optional>
#include <string>
#include <system_error>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/InventorySeed.h"
#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/peers/gameserver/MarketSitePayments.h"
#include "tests/peers/gameserver/ServerFeatures.h"
#include "tests/peers/gameserver/ServerRunOptions.h"
#include "tests/peers/gameserver/ShopSettlement.h"
#include "tests/peers/gameserver/SocialSeed.h"
#include "tests/peers/gameserver/StoreReceipts.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: nerolu-gameserver [--port N] [--maintenance BEGIN END] [--game-length-ms N] [--hits FILE]\n"
               "                         [--energy-refill-ms N]\n"
               "                         [--starter-deck] [--deck-cell-offer CELLS COST UT] [--report FILE]\n"
               "                         [--inventory N] [--inventory-level L] [--inventory-unlisted]\n"
               "                         [--tackle-work UT] [--start-balance GT NT UT]\n"
               "                         [--otp-secret BASE32] [--contracts FILE]\n"
               "                         [--picture-base URL] [--rpc-relay CHAIN_ID URL]\n"
               "                         [--tackle-costs MINT_UT SQUIDS REPAIR_UT] [--mint-dsr N] [--social FILE]\n"
               "                         [--repair-rarity-ups N] [--web-base URL] [--on-chain-shop-item PRICE]\n"
               "                         [--market-listing PRICE] [--market-payment-seconds N]\n"
               "                         [--store-item PRODUCT_ID] [--hold-reply ROOT_FIELD]\n"
               "                         [--mail-log FILE]   (each mailed sign-in code: \"ADDRESS CODE\" a line)\n"
               "                         [--reply-times FILE]   (each GraphQL reply: \"ROOT_FIELDS MS\" a line)\n"
               "                         [--features LIST]   (the feature switches on, \"wallet,buy_zavo_button\")\n"
               "  N: 0 or none for an ephemeral port; BEGIN, END: ISO-8601 UTC times, END after BEGIN\n");
  return 2;
}

/// Milliseconds of an ISO-8601 UTC time ("...Z"); none when it is not one, or names a
/// day its month lacks.
std::optional<std::int64_t> ParseUtc(std::string_view text) {
  if (text.empty() || (text.back() != 'Z' && text.back() != 'z')) return std::nullopt;
  const auto ms = kiv::test::gameserver::ParseIsoMs(text);
  if (!ms) return std::nullopt;
  // A day past the month's end ("02-30") reads as a later day; the date must come back.
  if (kiv::test::gameserver::FormatIsoMs(*ms).substr(0, 10) != text.substr(0, 10)) return std::nullopt;
  return ms;
}

struct Window {
  std::int64_t beginMs = 0;
  std::optional<std::int64_t> endMs;
};

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void PrintWindow(const Window& window) {
  const std::string end = window.endMs ? kiv::test::gameserver::FormatIsoMs(*window.endMs) : std::string("-");
  std::printf("maintenance on %s %s\n", kiv::test::gameserver::FormatIsoMs(window.beginMs).c_str(), end.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::optional<Window> maintenance;
  std::optional<std::int64_t> gameLengthMs;
  std::optional<std::int64_t> energyRefillMs;
  std::optional<std::vector<kiv::test::ScriptedHit>> hits;
  bool starterDeck = false;
  int inventory = 0;
  int inventoryMinLevel = 0;
  bool inventoryUnlisted = false;
  struct DeckCellOfferOption {
    int cells;
    std::string cost, startUt;
  };
  std::optional<DeckCellOfferOption> deckCellOffer;
  std::string reportFile;
  std::optional<std::string> tackleWorkUt;
  std::string mailLog;
  std::string replyTimes;
  std::optional<std::string> pictureBase;
  std::optional<std::string> webBase;
  std::vector<std::string> features;
  std::optional<std::pair<std::string, std::string>> rpcRelay;
  std::optional<kiv::test::PeerBalance> startBalance;
  struct TackleCostsOption {
    std::string mintUt;
    int mintSquids;
    std::string repairUt;
  };
  std::optional<TackleCostsOption> tackleCosts;
  std::optional<int> mintDsr;
  std::size_t repairRarityUps = 0;
  std::optional<std::string> otpSecret;
  std::optional<std::string> socialSeed;
  std::optional<std::string> onChainShopItemPrice;
  std::vector<std::string> marketListingPrices;
  std::optional<long long> marketPaymentSeconds;
  std::optional<std::string> contracts;
  std::vector<std::string> storeItems;
  std::vector<std::string> heldReplies;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (!end || *end != '\0' || value < 0 || value > 65535) return Usage();
      port = static_cast<int>(value);
    } else if (arg == "--maintenance" && i + 2 < argc) {
      const std::string beginText = argv[++i];
      const std::string endText = argv[++i];
      const auto begin = ParseUtc(beginText);
      const auto end = ParseUtc(endText);
      if (!begin || !end) {
        std::fprintf(stderr, "nerolu-gameserver: --maintenance needs two ISO-8601 UTC times, got \"%s\" \"%s\"\n",
                     beginText.c_str(), endText.c_str());
        return 2;
      }
      if (*end <= *begin) {
        std::fprintf(stderr, "nerolu-gameserver: the maintenance end %s is not after its begin %s\n",
                     endText.c_str(), beginText.c_str());
        return 2;
      }
      maintenance = Window{*begin, *end};
    } else if (arg == "--game-length-ms" && i + 1 < argc) {
      char* end = nullptr;
      const long long value = std::strtoll(argv[++i], &end, 10);
      if (!end || *end != '\0' || value <= 0) {
        std::fprintf(stderr, "nerolu-gameserver: --game-length-ms needs a whole number of milliseconds above 0\n");
        return 2;
      }
      gameLengthMs = value;
    } else if (arg == "--energy-refill-ms" && i + 1 < argc) {
      char* end = nullptr;
      const long long value = std::strtoll(argv[++i], &end, 10);
      if (!end || *end != '\0' || value <= 0) {
        std::fprintf(stderr, "nerolu-gameserver: --energy-refill-ms needs a whole number of milliseconds above 0\n");
        return 2;
      }
      energyRefillMs = value;
    } else if (arg == "--hits" && i + 1 < argc) {
      const std::string file = argv[++i];
      std::ifstream in(file, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "nerolu-gameserver: --hits: %s cannot be read\n", file.c_str());
        return 2;
      }
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      try {
        hits = kiv::test::gameserver::ParseScriptedHits(text);
      } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "nerolu-gameserver: --hits: %s: %s\n", file.c_str(), e.what());
        return 2;
      }
    } else if (arg == "--picture-base" && i + 1 < argc) {
      const std::string base = argv[++i];
      if (base.rfind("http://127.0.0.1:", 0) != 0 && base.rfind("http://localhost:", 0) != 0) {
        std::fprintf(stderr, "nerolu-gameserver: --picture-base must be a loopback http:// address, got \"%s\"\n",
                     base.c_str());
        return 2;
      }
      pictureBase = base.back() == '/' ? base : base + "/";
    } else if (arg == "--web-base" && i + 1 < argc) {
      const std::string base = argv[++i];
      const bool loopback = base.rfind("http://127.0.0.1:", 0) == 0 || base.rfind("https://127.0.0.1:", 0) == 0 ||
                            base.rfind("http://localhost:", 0) == 0 || base.rfind("https://localhost:", 0) == 0;
      if (!loopback) {
        std::fprintf(stderr, "nerolu-gameserver: --web-base must be a loopback http(s):// address, got \"%s\"\n",
                     base.c_str());
        return 2;
      }
      webBase = base;
    } else if (arg == "--rpc-relay" && i + 2 < argc) {
      const std::string chainId = argv[++i];
      const std::string upstream = argv[++i];
      const bool digits = !chainId.empty() && chainId.find_first_not_of("0123456789") == std::string::npos;
      if (!digits || (upstream.rfind("http://127.0.0.1:", 0) != 0 && upstream.rfind("http://localhost:", 0) != 0)) {
        std::fprintf(stderr,
                     "nerolu-gameserver: --rpc-relay needs a decimal chain id and a loopback http:// address, got "
                     "\"%s\" \"%s\"\n",
                     chainId.c_str(), upstream.c_str());
        return 2;
      }
      rpcRelay.emplace(chainId, upstream);
    } else if (arg == "--inventory" && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || value < 1 || value > 100000) {
        std::fprintf(stderr, "nerolu-gameserver: --inventory needs a number of tackles from 1 to 100000\n");
        return 2;
      }
      inventory = static_cast<int>(value);
    } else if (arg == "--inventory-level" && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || value < 1 || value > 30) {
        std::fprintf(stderr, "nerolu-gameserver: --inventory-level needs a level from 1 to 30\n");
        return 2;
      }
      inventoryMinLevel = static_cast<int>(value);
    } else if (arg == "--inventory-unlisted") {
      inventoryUnlisted = true;
    } else if (arg == "--starter-deck") {
      starterDeck = true;
    } else if (arg == "--deck-cell-offer" && i + 3 < argc) {
      char* end = nullptr;
      const long cells = std::strtol(argv[++i], &end, 10);
      if (!end || *end != '\0') return Usage();
      deckCellOffer = DeckCellOfferOption{static_cast<int>(cells), argv[i + 1], argv[i + 2]};
      i += 2;
    } else if (arg == "--mail-log" && i + 1 < argc) {
      mailLog = argv[++i];
      if (!std::ofstream(mailLog, std::ios::binary | std::ios::trunc)) {
        std::fprintf(stderr, "nerolu-gameserver: --mail-log: %s cannot be written\n", mailLog.c_str());
        return 2;
      }
    } else if (arg == "--reply-times" && i + 1 < argc) {
      replyTimes = argv[++i];
      if (!std::ofstream(replyTimes, std::ios::binary | std::ios::trunc)) {
        std::fprintf(stderr, "nerolu-gameserver: --reply-times: %s cannot be written\n", replyTimes.c_str());
        return 2;
      }
    } else if (arg == "--features" && i + 1 < argc) {
      try {
        features = kiv::test::gameserver::ParseFeatureList(argv[++i]);
      } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "nerolu-gameserver: --features: %s\n", e.what());
        return 2;
      }
    } else if (arg == "--market-listing" && i + 1 < argc) {
      marketListingPrices.emplace_back(argv[++i]);
    } else if (arg == "--market-payment-seconds" && i + 1 < argc) {
      char* end = nullptr;
      const char* text = argv[++i];
      const long long seconds = std::strtoll(text, &end, 10);
      if (!end || *end != '\0' || *text == '\0' || seconds < 1 || seconds > 86400) {
        std::fprintf(stderr, "nerolu-gameserver: --market-payment-seconds needs a whole number from 1 to 86400\n");
        return 2;
      }
      marketPaymentSeconds = seconds;
    } else if (arg == "--on-chain-shop-item" && i + 1 < argc) {
      onChainShopItemPrice = argv[++i];
    } else if (arg == "--store-item" && i + 1 < argc) {
      storeItems.emplace_back(argv[++i]);
    } else if (arg == "--hold-reply" && i + 1 < argc) {
      const std::string field = argv[++i];
      const bool name = !field.empty() && !std::isdigit(static_cast<unsigned char>(field[0])) &&
                        field.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
                            std::string::npos;
      if (!name) {
        std::fprintf(stderr, "nerolu-gameserver: --hold-reply needs a root field name, got \"%s\"\n", field.c_str());
        return 2;
      }
      heldReplies.push_back(field);
    } else if (arg == "--start-balance" && i + 3 < argc) {
      startBalance = kiv::test::PeerBalance{argv[i + 1], argv[i + 2], argv[i + 3]};
      i += 3;
    } else if (arg == "--tackle-costs" && i + 3 < argc) {
      char* end = nullptr;
      const long squids = std::strtol(argv[i + 2], &end, 10);
      if (!end || *end != '\0' || *argv[i + 2] == '\0' || squids < 0 || squids > 1000) {
        std::fprintf(stderr, "nerolu-gameserver: --tackle-costs needs a squid count from 0 to 1000\n");
        return 2;
      }
      tackleCosts = TackleCostsOption{argv[i + 1], static_cast<int>(squids), argv[i + 3]};
      i += 3;
    } else if (arg == "--mint-dsr" && i + 1 < argc) {
      char* end = nullptr;
      const char* text = argv[++i];
      const long dsr = std::strtol(text, &end, 10);
      if (!end || *end != '\0' || *text == '\0' || dsr < -1000000 || dsr > 1000000) {
        std::fprintf(stderr, "nerolu-gameserver: --mint-dsr needs a whole number\n");
        return 2;
      }
      mintDsr = static_cast<int>(dsr);
    } else if (arg == "--repair-rarity-ups" && i + 1 < argc) {
      char* end = nullptr;
      const char* text = argv[++i];
      const long count = std::strtol(text, &end, 10);
      if (!end || *end != '\0' || *text == '\0' || count < 0 || count > 1000000) {
        std::fprintf(stderr, "nerolu-gameserver: --repair-rarity-ups needs a count of 0 or more\n");
        return 2;
      }
      repairRarityUps = static_cast<std::size_t>(count);
    } else if (arg == "--contracts" && i + 1 < argc) {
      std::ifstream in(argv[++i], std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "nerolu-gameserver: --contracts: %s cannot be read\n", argv[i]);
        return 2;
      }
      contracts = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else if (arg == "--otp-secret" && i + 1 < argc) {
      otpSecret = argv[++i];
    } else if (arg == "--tackle-work" && i + 1 < argc) {
      tackleWorkUt = argv[++i];
    } else if (arg == "--social" && i + 1 < argc) {
      const std::string file = argv[++i];
      std::ifstream in(file, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "nerolu-gameserver: --social: %s cannot be read\n", file.c_str());
        return 2;
      }
      socialSeed = std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    } else if (arg == "--report" && i + 1 < argc) {
      reportFile = argv[++i];
      // Proven writable now, so that a run does not learn at its end that its report is lost.
      if (!std::ofstream(reportFile, std::ios::binary | std::ios::trunc)) {
        std::fprintf(stderr, "nerolu-gameserver: --report: %s cannot be written\n", reportFile.c_str());
        return 2;
      }
    } else {
      return Usage();
    }
  }

  // The signals are taken synchronously, so nothing runs in a signal handler.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGUSR1);
  sigaddset(&signals, SIGUSR2);
  sigaddset(&signals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the server's threads start

  kiv::test::LocalGameServer server(std::make_shared<kiv::test::SystemClock>(), port);
  if (maintenance) server.SetMaintenance(maintenance->beginMs, maintenance->endMs);
  if (gameLengthMs) server.SetGameLengthMs(*gameLengthMs);
  if (energyRefillMs) server.SetEnergyRefillIntervalMs(*energyRefillMs);
  if (pictureBase) server.SetPictureBaseUrl(*pictureBase);
  if (webBase) server.SetWebPageBaseUrl(*webBase);
  if (rpcRelay) server.SetRpcRelay(rpcRelay->first, rpcRelay->second);
  if (hits) kiv::test::gameserver::SetEveryGameHits(server, std::move(*hits));
  kiv::test::gameserver::SetStarterDeck(server, starterDeck);
  if (inventory > 0) kiv::test::gameserver::SetSeededInventory(server, inventory);
  if (inventoryMinLevel > 0) kiv::test::gameserver::SetSeededInventoryMinLevel(server, inventoryMinLevel);
  if (inventoryUnlisted) kiv::test::gameserver::SetSeededInventoryUnlisted(server);
  // The development config names no app version (the client reads "1.0.0"), whose assets
  // are the content server's catalogue 1.0.0.0.
  server.SetVersions(
      kiv::test::PeerVersions{.assets = R"([{"app": "1.0.0", "asset": "1.0.0.0"}])", .features = features});
  if (!mailLog.empty()) kiv::test::gameserver::SetMailLog(server, mailLog);
  if (!replyTimes.empty()) server.SetReplyTimesLog(replyTimes);
  if (deckCellOffer) {
    try {
      kiv::test::gameserver::SetDeckCellOffer(server, deckCellOffer->cells, deckCellOffer->cost, deckCellOffer->startUt);
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "nerolu-gameserver: --deck-cell-offer: %s\n", e.what());
      return 2;
    }
  }
  if (tackleWorkUt) {
    try {
      kiv::test::gameserver::SetTimedTackleWork(server, *tackleWorkUt);
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "nerolu-gameserver: --tackle-work: %s\n", e.what());
      return 2;
    }
  }
  if (startBalance) {
    try {
      kiv::test::gameserver::SetStartBalance(server, *startBalance);
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "nerolu-gameserver: --start-balance: %s\n", e.what());
      return 2;
    }
  }
  if (tackleCosts) {
    try {
      kiv::test::gameserver::SetTackleCosts(server, tackleCosts->mintUt, tackleCosts->mintSquids, tackleCosts->repairUt);
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "nerolu-gameserver: --tackle-costs: %s\n", e.what());
      return 2;
    }
  }
  if (mintDsr) server.SetTackleBoxMintDsr(*mintDsr);
  if (repairRarityUps > 0) server.ScriptRepairRarityUps(std::vector<bool>(repairRarityUps, true));
  if (contracts) {
    try {
      kiv::test::gameserver::SetContracts(server, *contracts);
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "nerolu-gameserver: --contracts: %s\n", e.what());
      return 2;
    }
  }
  if (otpSecret) {
    try {
      kiv::test::gameserver::SetStartOtpSecret(server, *otpSecret);
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "nerolu-gameserver: --otp-secret: %s\n", e.what());
      return 2;
    }
  }
  std::vector<std::uint64_t> listedTackles;
  for (const auto& price : marketListingPrices) {
    try {
      listedTackles.push_back(kiv::test::gameserver::SeedMarketListing(server, price));
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "nerolu-gameserver: --market-listing: %s\n", e.what());
      return 2;
    }
  }
  if (!marketListingPrices.empty()) server.SetMarketSitePayments(true);
  if (marketPaymentSeconds) server.SetMarketPaymentSeconds(*marketPaymentSeconds);
  if (onChainShopItemPrice) {
    try {
      (void)kiv::test::gameserver::AddOnChainShopItem(server, *onChainShopItemPrice);
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "nerolu-gameserver: --on-chain-shop-item: %s\n", e.what());
      return 2;
    }
  }
  for (const auto& productId : storeItems) {
    try {
      (void)kiv::test::gameserver::AddStoreShopItem(server, productId);
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "nerolu-gameserver: --store-item: %s\n", e.what());
      return 2;
    }
  }
  // Kept by the server until it stops, which lets them go.
  for (const auto& field : heldReplies) (void)server.HoldNextReply(field);
  if (socialSeed) {
    try {
      kiv::test::gameserver::SeedSocial(server, *socialSeed, kiv::test::SystemClock().NowMs());
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "nerolu-gameserver: --social: %s\n", e.what());
      return 2;
    }
  }
  std::printf("listening on %s\n", server.BaseUrl().c_str());
  for (std::size_t i = 0; i < listedTackles.size(); ++i)
    std::printf("market listing: tackle %llu at %s\n", static_cast<unsigned long long>(listedTackles[i]),
                marketListingPrices[i].c_str());
  std::fflush(stdout);

  // Written whole to a file beside it, then renamed, so that a reader never sees half a
  // report.
  const auto writeReport = [&]() -> bool {
    const std::string partial = reportFile + ".partial";
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out << kiv::test::gameserver::ReportJson(server);
      if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(partial, reportFile, ec);
    return !ec;
  };

  for (;;) {
    int received = 0;
    sigwait(&signals, &received);
    if (received == SIGHUP) {
      if (reportFile.empty()) {
        std::printf("no report file\n");
      } else if (writeReport()) {
        std::printf("report written to %s\n", reportFile.c_str());
      } else {
        std::fprintf(stderr, "nerolu-gameserver: the report %s could not be written\n", reportFile.c_str());
      }
    } else if (received == SIGUSR1) {
      server.ClearMaintenance();
      std::printf("maintenance off\n");
    } else if (received == SIGUSR2) {
      const Window window = maintenance.value_or(Window{NowMs(), std::nullopt});
      server.SetMaintenance(window.beginMs, window.endMs);
      PrintWindow(window);
    } else {
      std::printf("stopping on signal %d\n", received);
      if (!reportFile.empty()) {
        if (!writeReport()) {
          std::fprintf(stderr, "nerolu-gameserver: the report %s could not be written\n", reportFile.c_str());
          return 1;
        }
        std::printf("report written to %s\n", reportFile.c_str());
      }
      std::fflush(stdout);
      return 0;
    }
    std::fflush(stdout);
  }
}
