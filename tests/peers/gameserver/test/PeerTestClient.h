#pragma once
// A plain blocking client of the local game server for its own tests, and a fixture with a
// stepped clock and a server of its own.

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "tests/peers/gameserver/LocalGameServer.h"

namespace kiv::test {

using json = nlohmann::json;

struct PeerReply {
  bool answered = false;  // false: the connection failed or got no reply
  int status = 0;
  std::string contentType;
  std::string rawBody;
  json body;  // the reply read as JSON or MessagePack

  /// The reply's data; fails the test when the reply carries errors.
  [[nodiscard]] json Data() const {
    EXPECT_TRUE(answered);
    EXPECT_EQ(status, 200);
    EXPECT_FALSE(body.contains("errors")) << body.dump();
    return body.value("data", json());
  }
  /// The first error's extension code, or empty text.
  [[nodiscard]] std::string ErrorCode() const {
    if (!body.contains("errors") || body["errors"].empty()) return {};
    return body["errors"][0]["extensions"].value("code", std::string());
  }
  [[nodiscard]] std::string ErrorMessage() const {
    if (!body.contains("errors") || body["errors"].empty()) return {};
    return body["errors"][0].value("message", std::string());
  }
};

struct SendOptions {
  std::string token;
  bool msgpack = false;
  httplib::Headers headers;
  int readTimeoutSec = 10;
};

inline PeerReply SendTo(int port, const std::string& query, const json& variables, const SendOptions& o = {}) {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(o.readTimeoutSec, 0);
  httplib::Headers headers = o.headers;
  if (!o.token.empty()) headers.emplace("X-App-Access-Token", o.token);
  if (o.msgpack) headers.emplace("Accept", "application/vnd.msgpack");
  json request = {{"query", query}};
  if (!variables.is_null()) request["variables"] = variables;
  PeerReply reply;
  auto res = client.Post("/graphql", headers, request.dump(), "application/json");
  if (!res) return reply;
  reply.answered = true;
  reply.status = res->status;
  reply.contentType = res->get_header_value("Content-Type");
  reply.rawBody = res->body;
  if (reply.contentType == "application/vnd.msgpack")
    reply.body = json::from_msgpack(res->body, true, false);
  else
    reply.body = json::parse(res->body, nullptr, false);
  return reply;
}

/// A stepped clock and a server of the test's own.
class PeerTest : public ::testing::Test {
 protected:
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  LocalGameServer server{clock};

  PeerReply Send(const std::string& query, const json& variables = json::object(), const SendOptions& o = {}) {
    return SendTo(server.Port(), query, variables, o);
  }
  PeerReply As(const PeerPlayer& player, const std::string& query, const json& variables = json::object(),
               bool msgpack = false) {
    SendOptions o;
    o.token = player.accessToken;
    o.msgpack = msgpack;
    return SendTo(server.Port(), query, variables, o);
  }
};

}  // namespace kiv::test
