#include "tests/peers/gameserver/LocalGameServer.h"

#include <fcntl.h>
#include <httplib.h>
#include <msgpack.hpp>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <thread>

#include "tests/peers/gameserver/ChainDeposits.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/GameResolvers.h"
#include "tests/peers/gameserver/GameSchema.h"
#include "tests/peers/gameserver/GraphQLDocument.h"
#include "tests/peers/gameserver/ReplyHold.h"
#include "tests/peers/gameserver/MarketSitePayments.h"
#include "tests/peers/gameserver/ShopSettlement.h"
#include "tests/peers/gameserver/SocialResolvers.h"
#include "tests/peers/gameserver/TackleJsonCache.h"
#include "tests/peers/gameserver/WebPages.h"
#include "tests/peers/net/ConnectionReset.h"

namespace kiv::test {

using gameserver::json;
using gameserver::ojson;

std::string LoggedRequest::Header(const std::string& name) const {
  for (const auto& [k, v] : headers) {
    if (k.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < k.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(k[i])) == std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return v;
  }
  return {};
}

namespace {

enum class Fault { None, Status, Reset, Silence };

void PackJson(msgpack::packer<msgpack::sbuffer>& pk, const ojson& v) {
  switch (v.type()) {
    case ojson::value_t::null: pk.pack_nil(); break;
    case ojson::value_t::boolean: pk.pack(v.get<bool>()); break;
    case ojson::value_t::number_integer: pk.pack(v.get<std::int64_t>()); break;
    case ojson::value_t::number_unsigned: pk.pack(v.get<std::uint64_t>()); break;
    case ojson::value_t::number_float: pk.pack(v.get<double>()); break;
    case ojson::value_t::string: pk.pack(v.get_ref<const std::string&>()); break;
    case ojson::value_t::array:
      pk.pack_array(static_cast<std::uint32_t>(v.size()));
      for (const auto& e : v) PackJson(pk, e);
      break;
    case ojson::value_t::object:
      pk.pack_map(static_cast<std::uint32_t>(v.size()));
      for (const auto& [k, e] : v.items()) {
        pk.pack(k);
        PackJson(pk, e);
      }
      break;
    case ojson::value_t::binary: {
      const auto& bytes = v.get_binary();
      pk.pack_bin(static_cast<std::uint32_t>(bytes.size()));
      pk.pack_bin_body(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()));
      break;
    }
    default: pk.pack_nil(); break;
  }
}

// Binary values as a JSON reply carries them: Base64 texts.
ojson BinaryAsBase64(const ojson& v) {
  if (v.is_binary()) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto& b = v.get_binary();
    std::string out;
    for (std::size_t i = 0; i < b.size(); i += 3) {
      const std::uint32_t n = (std::uint32_t{b[i]} << 16) | (i + 1 < b.size() ? std::uint32_t{b[i + 1]} << 8 : 0U) |
                              (i + 2 < b.size() ? std::uint32_t{b[i + 2]} : 0U);
      out += kAlphabet[(n >> 18) & 63];
      out += kAlphabet[(n >> 12) & 63];
      out += i + 1 < b.size() ? kAlphabet[(n >> 6) & 63] : '=';
      out += i + 2 < b.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
  }
  if (v.is_object()) {
    ojson o = ojson::object();
    for (const auto& [k, e] : v.items()) o[k] = BinaryAsBase64(e);
    return o;
  }
  if (v.is_array()) {
    ojson a = ojson::array();
    for (const auto& e : v) a.push_back(BinaryAsBase64(e));
    return a;
  }
  return v;
}

std::string ToMessagePack(const ojson& v) {
  msgpack::sbuffer buffer;
  msgpack::packer<msgpack::sbuffer> pk(buffer);
  PackJson(pk, v);
  return std::string(buffer.data(), buffer.size());
}

ojson ErrorEntry(const std::string& message, const std::string& code, const std::string& path = "") {
  ojson e = ojson::object();
  e["message"] = message;
  if (!path.empty()) e["path"] = ojson::array({path});
  e["extensions"] = ojson::object();
  e["extensions"]["code"] = code;
  return e;
}

}  // namespace

struct LocalGameServer::Impl {
  std::shared_ptr<PeerClock> clock;
  httplib::Server server;
  int port = 0;
  std::thread thread;

  mutable std::mutex mutex;
  mutable std::condition_variable cv;
  gameserver::ModelState state;
  std::vector<LoggedRequest> log;
  Fault fault = Fault::None;
  int faultStatus = 0;
  bool stopping = false;
  std::string relayChainId;   // the chain whose JSON-RPC requests are relayed ("" : none)
  bool marketSitePayments = false;  // GET /site/market-payment answers
  std::string replyTimesPath;       // SetReplyTimesLog ("": none)
  std::mutex replyTimesMutex;       // its appends (a held reply's runs outside `mutex`)
  gameserver::TackleJsonCache tackleJsons;  // under `mutex`
  std::string relayUpstream;  // where they go
  gameserver::ChainRpc chainRpc;  // the relayed chain, read for deposits' receipts (empty: none)
  gameserver::ReplyHolds holds;  // replies the test keeps back (ReplyHold.h)

  std::int64_t Now() const { return clock->NowMs(); }

  // The chain relay: a signed-in player's JSON-RPC request goes to the chain as it came.
  void Relay(const httplib::Request& req, httplib::Response& res) {
    std::string upstream;
    {
      std::lock_guard lock(mutex);
      LoggedRequest entry;
      entry.path = req.path;
      for (const auto& [k, v] : req.headers) entry.headers.emplace(k, v);
      entry.variablesJson = "null";
      const std::string token = req.get_header_value("X-App-Access-Token");
      const bool known = !relayChainId.empty() && req.matches[1] == relayChainId;
      const bool signedIn = !token.empty() && state.tokens.count(token) > 0;
      entry.status = !known ? 404 : !signedIn ? 401 : 200;
      log.push_back(entry);
      cv.notify_all();
      if (entry.status != 200) {
        res.status = entry.status;
        res.set_content(entry.status == 404 ? "no relay for this chain" : "Unauthorized", "text/plain");
        return;
      }
      upstream = relayUpstream;
    }
    httplib::Client client(upstream);
    client.set_read_timeout(20, 0);
    const auto answer = client.Post("/", req.body, "application/json");
    if (!answer) {
      res.status = 502;
      res.set_content("the chain did not answer", "text/plain");
      return;
    }
    res.status = answer->status;
    res.set_content(answer->body, "application/json");
  }

  gameserver::PlayerState& Player(std::uint64_t id) {
    auto it = state.players.find(id);
    if (it == state.players.end()) throw std::invalid_argument("no such player: " + std::to_string(id));
    return it->second;
  }

  void Handle(const httplib::Request& req, httplib::Response& res) {
    const auto arrived = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex);
    LoggedRequest entry;
    entry.path = req.path;
    for (const auto& [k, v] : req.headers) entry.headers.emplace(k, v);
    entry.variablesJson = "null";

    const Fault f = fault;
    fault = Fault::None;
    if (f != Fault::None) {
      ReadRequestInto(req, entry);
      if (f == Fault::Status) entry.status = faultStatus;
      log.push_back(std::move(entry));
      cv.notify_all();
      if (f == Fault::Status) {
        res.status = faultStatus;
        res.set_content("", "text/plain");
      } else if (f == Fault::Reset) {
        const int fd = plat::test::FindConnectionSocket(port, req.remote_port);
        if (fd >= 0) plat::test::ResetConnection(fd);
        res.status = 500;
      } else {
        cv.wait(lock, [this] { return stopping; });
        const int fd = plat::test::FindConnectionSocket(port, req.remote_port);
        if (fd >= 0) plat::test::ResetConnection(fd);
        res.status = 500;
      }
      return;
    }

    const bool msgpack = req.get_header_value("Accept").find("application/vnd.msgpack") != std::string::npos;
    int status = 500;
    ojson reply;
    try {
      std::tie(status, reply) = Answer(req, entry);
    } catch (const std::exception& e) {
      // A fault of the peer itself: answered, so that the test sees it.
      status = 500;
      reply = ojson::object();
      reply["errors"] = ojson::array({ErrorEntry(std::string("Internal error: ") + e.what(), "INTERNAL_SERVER_ERROR")});
    }
    entry.status = status;
    if (reply.contains("errors"))
      for (const auto& e : reply["errors"]) entry.errorCodes.push_back(e["extensions"].value("code", std::string()));
    const std::shared_ptr<ReplyHold> hold = holds.Take(entry.rootFields);
    std::string timedFields;
    for (const auto& field : entry.rootFields) timedFields += (timedFields.empty() ? "" : ",") + field;
    const std::string timesPath = replyTimesPath;
    log.push_back(std::move(entry));
    cv.notify_all();
    std::chrono::steady_clock::duration held{};
    if (hold) {
      // Answered and logged; only the reply waits, with the model free for other requests.
      lock.unlock();
      const auto holdStart = std::chrono::steady_clock::now();
      hold->HoldHere();
      held = std::chrono::steady_clock::now() - holdStart;
    }
    res.status = status;
    if (msgpack)
      res.set_content(ToMessagePack(reply), "application/vnd.msgpack");
    else
      res.set_content(BinaryAsBase64(reply).dump(), "application/json");
    if (!timesPath.empty()) {
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - arrived - held;
      char ms[32];
      std::snprintf(ms, sizeof ms, " %.1f\n", took.count());
      std::lock_guard timesLock(replyTimesMutex);
      std::ofstream(timesPath, std::ios::app) << (timedFields.empty() ? "-" : timedFields) << ms;
    }
  }

  // Fills the log entry's query and variables when the body is the expected JSON.
  static json ReadRequestInto(const httplib::Request& req, LoggedRequest& entry) {
    json body = json::parse(req.body, nullptr, false);
    if (body.is_object()) {
      if (body.contains("query") && body["query"].is_string()) entry.query = body["query"].get<std::string>();
      if (body.contains("variables")) entry.variablesJson = body["variables"].dump();
    }
    return body;
  }

  // Moves every picture address of a reply from the unreachable picture host to `base`.
  static void RebasePictures(ojson& value, const std::string& base) {
    if (value.is_object() || value.is_array()) {
      for (auto& member : value) RebasePictures(member, base);
    } else if (value.is_string()) {
      const std::string_view host = LocalGameServer::kPictureHost;
      const auto& text = value.get_ref<const std::string&>();
      if (text.starts_with(host)) value = base + text.substr(host.size());
    }
  }

  std::pair<int, ojson> Answer(const httplib::Request& req, LoggedRequest& entry) {
    ojson reply = ojson::object();
    const json body = ReadRequestInto(req, entry);
    if (!body.is_object() || !body.contains("query") || !body["query"].is_string()) {
      reply["errors"] = ojson::array(
          {ErrorEntry("The body must be a JSON object with a \"query\" text.", "BAD_REQUEST")});
      return {400, reply};
    }
    namespace gql = graphql;
    gql::Operation op;
    try {
      op = gql::Parse(entry.query);
    } catch (const gql::GraphQLError& e) {
      reply["errors"] = ojson::array({ErrorEntry(e.what(), "GRAPHQL_PARSE_FAILED")});
      return {200, reply};
    }
    entry.operationType = op.type;
    for (const auto& s : op.selection) entry.rootFields.push_back(s.isFragment ? "..." : s.name);

    const std::int64_t now = Now();
    auto fail = [&](const std::string& message, const std::string& code) {
      reply["errors"] = ojson::array({ErrorEntry(message, code)});
      reply["data"] = nullptr;
      return std::pair<int, ojson>{200, reply};
    };

    // The server-wide states come first: they answer every request.
    if (state.maintenanceBeginMs && now >= *state.maintenanceBeginMs &&
        (!state.maintenanceEndMs || now < *state.maintenanceEndMs)) {
      auto r = fail("The service is under maintenance.", "APP_MAINTENANCE");
      auto& ext = r.second["errors"][0]["extensions"];
      ext["app_maintenance"] = ojson::object();
      ext["app_maintenance"]["begin"] = gameserver::FormatIsoMs(*state.maintenanceBeginMs);
      ext["app_maintenance"]["end"] =
          state.maintenanceEndMs ? ojson(gameserver::FormatIsoMs(*state.maintenanceEndMs)) : ojson(nullptr);
      return r;
    }
    if (state.mustUpgradeUrl) {
      auto r = fail("This version of the app is no longer supported.", "APP_MUST_UPGRADE");
      r.second["errors"][0]["extensions"]["url"] = *state.mustUpgradeUrl;
      return r;
    }
    if (state.timeDifferenceCode) return fail("The device clock differs from the server's.", "APP_TIME_DIFFERENCE");

    // Every root field must be served, on the operation's type.
    bool needsPlayer = false;
    for (const auto& s : op.selection) {
      if (s.isFragment) return fail("Fragments on the root type are not supported by this server.",
                                    "GRAPHQL_VALIDATION_FAILED");
      if (s.name == "__typename") continue;
      const auto* field = gameserver::FindRootField(s.name);
      if (!field) return fail("The root field \"" + s.name + "\" is not served by this peer.", "GRAPHQL_VALIDATION_FAILED");
      if (field->mutation != (op.type == "mutation"))
        return fail("Cannot query field \"" + s.name + "\" on type \"" + (op.type == "mutation" ? "Mutation" : "Query") +
                        "\".",
                    "GRAPHQL_VALIDATION_FAILED");
      needsPlayer = needsPlayer || !field->open;
    }
    gameserver::PlayerState* player = nullptr;
    const std::string token = req.get_header_value("X-App-Access-Token");
    if (auto it = state.tokens.find(token); !token.empty() && it != state.tokens.end())
      player = &state.players.at(it->second);
    if (needsPlayer && !player) return fail("Unauthorized", "APP_UNAUTHORIZED");
    if (player && state.inGameCode) return fail("A fishing game is in progress.", "APP_IN_GAME");
    const std::uint64_t playerId = player ? player->id : 0;

    gameserver::SettleTackleWork(state, now);
    // Deposits and shop payments registered earlier whose transactions were mined since.
    if (player) gameserver::SettleChainDeposits(state, *player, chainRpc);
    if (player) gameserver::SettlePendingShopPayments(state, *player, now, chainRpc);
    // Validation errors (variables, arguments, selections) undo whatever ran before them.
    const gameserver::ModelState before = state;
    try {
      const gameserver::Variables vars =
          gameserver::CoerceVariables(op, body.contains("variables") ? body["variables"] : json(nullptr));
      ojson data = ojson::object();
      ojson errors = ojson::array();
      gameserver::Context ctx{state, player, now, &tackleJsons};
      for (const auto& s : op.selection) {
        if (s.name == "__typename") {
          data[s.ResponseKey()] = op.type == "mutation" ? "Mutation" : "Query";
          continue;
        }
        const auto* field = gameserver::FindRootField(s.name);
        const json args =
            gameserver::CoerceArguments(s, op.type == "mutation" ? "Mutation" : "Query", field->arguments, vars);
        json value;
        try {
          if (auto scripted = state.scriptedErrors.find(s.name); scripted != state.scriptedErrors.end()) {
            const auto error = scripted->second;
            state.scriptedErrors.erase(scripted);
            throw gameserver::AppError(error.first, error.second);
          }
          value = field->resolve(ctx, args);
        } catch (const gameserver::AppError& e) {
          errors.push_back(ErrorEntry(e.what(), e.Code(), s.ResponseKey()));
          data[s.ResponseKey()] = nullptr;
          continue;
        }
        const bool composite = value.is_object() || value.is_array();
        if (composite && s.selection.empty())
          throw gql::GraphQLError("Field \"" + s.name + "\" must have a selection of subfields.");
        if (!composite && !value.is_null() && !s.selection.empty())
          throw gql::GraphQLError("Field \"" + s.name + "\" must not have a selection since it has no subfields.");
        data[s.ResponseKey()] = gameserver::Project(value, s.selection, vars, field->unionName);
      }
      if (state.pictureBaseUrl) RebasePictures(data, *state.pictureBaseUrl);
      if (state.webPageBaseUrl) gameserver::RebaseWebPages(data, *state.webPageBaseUrl);
      // A deposit registered by this request is credited as soon as the chain has mined it.
      // The request may have deleted the player (an account deletion): found again by id.
      if (const auto left = player ? state.players.find(playerId) : state.players.end(); left != state.players.end()) {
        gameserver::SettleChainDeposits(state, left->second, chainRpc);
        gameserver::SettlePendingShopPayments(state, left->second, now, chainRpc);
      }
      if (!errors.empty()) reply["errors"] = std::move(errors);
      reply["data"] = std::move(data);
      return {200, std::move(reply)};
    } catch (const gql::GraphQLError& e) {
      state = before;
      return fail(e.what(), "GRAPHQL_VALIDATION_FAILED");
    } catch (const std::exception&) {
      state = before;
      throw;
    }
  }
};

LocalGameServer::LocalGameServer(std::shared_ptr<PeerClock> clock, int port) : impl_(std::make_unique<Impl>()) {
  if (!clock) throw std::invalid_argument("the game server needs a clock");
  impl_->clock = std::move(clock);
  impl_->state.shop = {
      PeerShopItem{1, "Starter Tackle", "UT", "10", std::nullopt, "Tackle", "2001"},
      PeerShopItem{2, "Skill Lure", "GT", "5", 3, "Item", "2001"},
  };
  Impl* impl = impl_.get();
  impl->server.set_keep_alive_max_count(1);  // one request per connection: no idle socket to wait for
  impl->server.Post(R"(/rpc/(\d+))", [impl](const httplib::Request& req, httplib::Response& res) { impl->Relay(req, res); });
  impl->server.Post(".*", [impl](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res); });
  impl->server.Get("/site/market-payment", [impl](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(impl->mutex);
    if (!impl->marketSitePayments) {
      res.status = 404;
      return;
    }
    gameserver::AnswerMarketSitePayment(impl->state, impl->Now(), req, res);
  });
  if (port == 0) {
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
  } else {
    impl->port = impl->server.bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (impl->port <= 0) throw std::runtime_error("the game server could not bind to 127.0.0.1");
  impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
  // A stop before the accept loop runs would be lost, so wait for it.
  while (!impl->server.is_running()) std::this_thread::yield();
}

void LocalGameServer::SetRpcRelay(std::string chainId, std::string upstreamUrl) {
  std::lock_guard lock(impl_->mutex);
  impl_->relayChainId = std::move(chainId);
  impl_->state.chainRelayUpstream = upstreamUrl;
  impl_->relayUpstream = std::move(upstreamUrl);
  impl_->chainRpc = gameserver::HttpChainRpc(impl_->relayUpstream);
}

LocalGameServer::~LocalGameServer() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->cv.notify_all();
  impl_->holds.ReleaseAll();
  impl_->server.stop();
  impl_->thread.join();
}

int LocalGameServer::Port() const { return impl_->port; }
std::string LocalGameServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }
std::string LocalGameServer::Url() const { return BaseUrl() + "/graphql"; }

PeerPlayer LocalGameServer::CreatePlayer(const std::string& email, bool guest) {
  std::lock_guard lock(impl_->mutex);
  if (!email.empty() && impl_->state.byEmail.count(email))
    throw std::invalid_argument("a player with this e-mail exists: " + email);
  auto& p = gameserver::NewPlayer(impl_->state, impl_->Now(), email, guest);
  return PeerPlayer{p.id, gameserver::IssueToken(impl_->state, p.id)};
}

std::optional<std::string> LocalGameServer::MailedCode(const std::string& email) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->state.mailedCodes.find(email);
  if (it == impl_->state.mailedCodes.end()) return std::nullopt;
  return it->second;
}

std::optional<std::uint64_t> LocalGameServer::PlayerOfToken(const std::string& token) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->state.tokens.find(token);
  if (it == impl_->state.tokens.end()) return std::nullopt;
  return it->second;
}

namespace {
gameserver::Amount AmountOf(const std::string& text) {
  auto a = gameserver::Amount::Parse(text);
  if (!a) throw std::invalid_argument("not a decimal amount: " + text);
  return *a;
}
}  // namespace

void LocalGameServer::SetBalance(std::uint64_t userId, const PeerBalance& balance) {
  std::lock_guard lock(impl_->mutex);
  auto& p = impl_->Player(userId);
  p.gt = AmountOf(balance.gt);
  p.nt = AmountOf(balance.nt);
  p.ut = AmountOf(balance.ut);
}

PeerBalance LocalGameServer::Balance(std::uint64_t userId) const {
  std::lock_guard lock(impl_->mutex);
  const auto& p = impl_->Player(userId);
  return PeerBalance{p.gt.Text(), p.nt.Text(), p.ut.Text()};
}

void LocalGameServer::SetEnergy(std::uint64_t userId, const std::string& current, const std::string& max) {
  std::lock_guard lock(impl_->mutex);
  auto& p = impl_->Player(userId);
  p.energy = AmountOf(current);
  p.energyMax = AmountOf(max);
  p.energyAtMs = impl_->Now();
}

std::string LocalGameServer::EnergyNow(std::uint64_t userId) const {
  std::lock_guard lock(impl_->mutex);
  return gameserver::EnergyAt(impl_->Player(userId), impl_->Now(), impl_->state.energyRefillMs).Text();
}

void LocalGameServer::SetEnergyRefillIntervalMs(std::int64_t ms) {
  std::lock_guard lock(impl_->mutex);
  for (auto& [id, p] : impl_->state.players) gameserver::SettleEnergy(p, impl_->Now(), impl_->state.energyRefillMs);
  impl_->state.energyRefillMs = ms;
}

void LocalGameServer::SetTurboGameAvailable(std::uint64_t userId, bool available) {
  std::lock_guard lock(impl_->mutex);
  impl_->Player(userId).turboGameAvailable = available;
}

void LocalGameServer::SetOtpCode(std::uint64_t userId, std::optional<std::string> code) {
  std::lock_guard lock(impl_->mutex);
  impl_->Player(userId).otpCode = std::move(code);
}

std::uint64_t LocalGameServer::AddLand(std::uint64_t userId) {
  std::lock_guard lock(impl_->mutex);
  return gameserver::AddLandTo(impl_->state, impl_->Player(userId));
}

std::uint64_t LocalGameServer::AddTackle(std::uint64_t userId, const std::string& rarity) {
  std::lock_guard lock(impl_->mutex);
  return gameserver::AddTackleTo(impl_->state, impl_->Player(userId), impl_->Now(), rarity);
}

void LocalGameServer::SetTackleOnChain(std::uint64_t userId, std::uint64_t tackleId, const std::string& nftTokenId) {
  std::lock_guard lock(impl_->mutex);
  impl_->Player(userId).tackles.at(tackleId).nftTokenId = nftTokenId;
}

void LocalGameServer::SetTackleBoxOnChain(std::uint64_t userId, std::uint64_t boxId, const std::string& nftTokenId) {
  std::lock_guard lock(impl_->mutex);
  impl_->Player(userId).tackleBoxes.at(boxId).nftTokenId = nftTokenId;
}

void LocalGameServer::SetItemOnChain(std::uint64_t userId, std::uint64_t itemId, const std::string& nftTokenId) {
  std::lock_guard lock(impl_->mutex);
  impl_->Player(userId).items.at(itemId).nftTokenId = nftTokenId;
}

std::uint64_t LocalGameServer::AddItem(std::uint64_t userId, const std::string& itemMasterId, const std::string& kind) {
  std::lock_guard lock(impl_->mutex);
  return gameserver::AddItemTo(impl_->state, impl_->Player(userId), impl_->Now(), itemMasterId, kind);
}

namespace {
template <class Map>
std::vector<std::uint64_t> KeysOf(const Map& m) {
  std::vector<std::uint64_t> out;
  for (const auto& [k, v] : m) out.push_back(k);
  return out;
}
}  // namespace

std::vector<std::uint64_t> LocalGameServer::LandIds(std::uint64_t userId) const {
  std::lock_guard lock(impl_->mutex);
  return KeysOf(impl_->Player(userId).lands);
}

std::vector<std::uint64_t> LocalGameServer::TackleIds(std::uint64_t userId) const {
  std::lock_guard lock(impl_->mutex);
  return KeysOf(impl_->Player(userId).tackles);
}

std::vector<std::uint64_t> LocalGameServer::ItemIds(std::uint64_t userId) const {
  std::lock_guard lock(impl_->mutex);
  return KeysOf(impl_->Player(userId).items);
}

void LocalGameServer::PutOnDeck(std::uint64_t userId, int position, std::uint64_t landId,
                                std::optional<std::uint64_t> tackleId, std::optional<std::uint64_t> itemId) {
  std::lock_guard lock(impl_->mutex);
  impl_->Player(userId).deck[position] = gameserver::DeckCell{landId, tackleId, itemId};
}

std::vector<int> LocalGameServer::DeckPositions(std::uint64_t userId) const {
  std::lock_guard lock(impl_->mutex);
  std::vector<int> out;
  for (const auto& [pos, cell] : impl_->Player(userId).deck) out.push_back(pos);
  return out;
}

bool LocalGameServer::InGame(std::uint64_t userId) const {
  std::lock_guard lock(impl_->mutex);
  return impl_->Player(userId).game.has_value();
}

void LocalGameServer::SetSeed(std::uint64_t seed) {
  std::lock_guard lock(impl_->mutex);
  impl_->state.seed = seed;
}

void LocalGameServer::ScriptHits(std::uint64_t userId, std::vector<ScriptedHit> hits) {
  std::lock_guard lock(impl_->mutex);
  for (const auto& h : hits) {
    AmountOf(h.yield);
    AmountOf(h.lineBreakRate);
  }
  impl_->Player(userId).scriptedHits = std::move(hits);
}

void LocalGameServer::SetFishingOptions(std::uint64_t userId, PeerFishingOptions options) {
  std::lock_guard lock(impl_->mutex);
  impl_->Player(userId).fishing = std::move(options);
}

void LocalGameServer::SetHitAnnounceAheadMs(std::int64_t ms) {
  std::lock_guard lock(impl_->mutex);
  impl_->state.hitAnnounceAheadMs = ms;
}

void LocalGameServer::SetGameLengthMs(std::int64_t ms) {
  std::lock_guard lock(impl_->mutex);
  impl_->state.gameLengthMs = ms;
}

void LocalGameServer::SetVersions(PeerVersions versions) {
  if (versions.assets != "0.0.0.0" && !json::accept(versions.assets))
    throw std::invalid_argument("the asset version table must be JSON or \"0.0.0.0\"");
  std::lock_guard lock(impl_->mutex);
  impl_->state.versions = std::move(versions);
}

void LocalGameServer::EditState(const std::function<void(gameserver::ModelState&)>& edit) {
  std::lock_guard lock(impl_->mutex);
  edit(impl_->state);
}

std::string LocalGameServer::SignMarketPayment(std::uint64_t buyerId, const std::string& kind, std::uint64_t holdingId) {
  std::lock_guard lock(impl_->mutex);
  return gameserver::SignMarketPayment(impl_->state, impl_->Now(), buyerId, kind, holdingId);
}

void LocalGameServer::SetMarketPaymentSeconds(std::int64_t seconds) {
  std::lock_guard lock(impl_->mutex);
  impl_->state.marketPaymentSeconds = seconds;
}

void LocalGameServer::SetMarketSitePayments(bool on) {
  std::lock_guard lock(impl_->mutex);
  impl_->marketSitePayments = on;
}

void LocalGameServer::SetShopPaymentSeconds(std::int64_t seconds) {
  std::lock_guard lock(impl_->mutex);
  impl_->state.shopPaymentSeconds = seconds;
}

void LocalGameServer::ReadState(const std::function<void(const gameserver::ModelState&)>& read) const {
  std::lock_guard lock(impl_->mutex);
  read(impl_->state);
}

void LocalGameServer::SetShopItems(std::vector<PeerShopItem> items) {
  std::lock_guard lock(impl_->mutex);
  for (const auto& i : items) AmountOf(i.price);
  impl_->state.shop = std::move(items);
}

void LocalGameServer::SetShopItemExtras(int shopItemId, PeerShopItemExtras extras) {
  std::lock_guard lock(impl_->mutex);
  impl_->state.shopExtras[shopItemId] = std::move(extras);
}

std::optional<int> LocalGameServer::ShopStock(int shopItemId) const {
  std::lock_guard lock(impl_->mutex);
  for (const auto& i : impl_->state.shop)
    if (i.id == shopItemId) return i.stockQuantity;
  throw std::invalid_argument("no such shop item: " + std::to_string(shopItemId));
}

void LocalGameServer::SetMaintenance(std::int64_t beginMs, std::optional<std::int64_t> endMs) {
  std::lock_guard lock(impl_->mutex);
  impl_->state.maintenanceBeginMs = beginMs;
  impl_->state.maintenanceEndMs = endMs;
}

void LocalGameServer::ClearMaintenance() {
  std::lock_guard lock(impl_->mutex);
  impl_->state.maintenanceBeginMs.reset();
  impl_->state.maintenanceEndMs.reset();
}

void LocalGameServer::SetMustUpgrade(std::optional<std::string> url) {
  std::lock_guard lock(impl_->mutex);
  impl_->state.mustUpgradeUrl = std::move(url);
}

void LocalGameServer::SetTopNews(std::optional<std::pair<std::string, std::string>> titleAndUrl) {
  std::lock_guard lock(impl_->mutex);
  if (!titleAndUrl) {
    impl_->state.topNews.reset();
    return;
  }
  gameserver::TopNewsState news;
  news.title = std::move(titleAndUrl->first);
  news.url = std::move(titleAndUrl->second);
  impl_->state.topNews = std::move(news);
}

void LocalGameServer::SetPictureBaseUrl(std::optional<std::string> base) {
  std::lock_guard lock(impl_->mutex);
  impl_->state.pictureBaseUrl = std::move(base);
}

void LocalGameServer::SetWebPageBaseUrl(std::optional<std::string> base) {
  std::lock_guard lock(impl_->mutex);
  if (base && !base->empty() && base->back() == '/') base->pop_back();
  impl_->state.webPageBaseUrl = std::move(base);
}

void LocalGameServer::SetInGameCode(bool on) {
  std::lock_guard lock(impl_->mutex);
  impl_->state.inGameCode = on;
}

void LocalGameServer::SetTimeDifferenceCode(bool on) {
  std::lock_guard lock(impl_->mutex);
  impl_->state.timeDifferenceCode = on;
}

void LocalGameServer::FailNextWithStatus(int status) {
  std::lock_guard lock(impl_->mutex);
  impl_->fault = Fault::Status;
  impl_->faultStatus = status;
}

void LocalGameServer::ResetNext() {
  std::lock_guard lock(impl_->mutex);
  impl_->fault = Fault::Reset;
}

void LocalGameServer::SilenceNext() {
  std::lock_guard lock(impl_->mutex);
  impl_->fault = Fault::Silence;
}

void LocalGameServer::SetReplyTimesLog(std::string path) {
  std::lock_guard lock(impl_->mutex);
  impl_->replyTimesPath = std::move(path);
}

std::shared_ptr<ReplyHold> LocalGameServer::HoldNextReply(const std::string& rootField, ReplyHold::Hooks hooks) {
  auto hold = std::make_shared<ReplyHold>(rootField, std::move(hooks));
  impl_->holds.Add(hold);
  return hold;
}

std::vector<LoggedRequest> LocalGameServer::Log() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->log;
}

bool LocalGameServer::WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->cv.wait_for(lock, limit, [&] { return impl_->log.size() >= count; });
}

}  // namespace kiv::test
