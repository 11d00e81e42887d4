#pragma once
// GraphQLResponse: the record of one GraphQL request: what was sent, when, with which
// headers, the reply record of the last attempt that got one, and the outcome. ToString
// is the dump written to the log: the structure of variables and replies (their values
// too in a developer build that asks for them: SecretRedactor::LogValues), with secrets
// (the access token, secret-named variables and reply fields) masked always.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <msgpack.hpp>
#include <nlohmann/json.hpp>

#include "framework/data/graphql/GraphQL.h"
#include "framework/data/graphql/GraphQLResultType.h"
#include "framework/data/messagepack/MessagePackData.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace kiv {

class GraphQLResponse {
 public:
  /// A response of `query` whose variables are `variables` (Parameter is their indented text).
  GraphQLResponse(std::string query, nlohmann::ordered_json variables);

  /// The transport's endpoint when the request was made.
  std::string URL;
  /// Start of the last attempt, and end of the last attempt that got a reply (local time).
  plat::DateTime SendTime;
  plat::DateTime ReceiveTime;
  /// The headers sent with the last attempt that got a reply.
  std::vector<Header> HttpHeaders;
  GraphQLResultType ResultType = GraphQLResultType::Success;
  /// The reply record of the last attempt that got a reply; null until then.
  std::shared_ptr<const kiv::MessagePackData> MessagePackData;
  /// The server's error messages when the outcome is Cancel.
  std::string CancelMessage;
  /// The operation text, and the variables as indented JSON text (secret-named ones masked).
  std::string Query;
  std::string Parameter;

  /// Starts the time measurement of an attempt; StopStopwatch ends it.
  void StartStopwatch();
  void StopStopwatch();
  /// The measured time of the last attempt (up to now while it runs).
  [[nodiscard]] plat::TimeSpan Elapsed() const;

  /// True when a reply record is set.
  [[nodiscard]] bool IsMessagePack() const noexcept { return MessagePackData != nullptr; }
  /// The log dump: URL, query, variables, headers, payload, outcome with the reply's
  /// MessagePack dump, and the times.
  [[nodiscard]] std::string ToString() const;
  /// "Key:<key> Value:<value> \n" for each header with a value (secret values masked).
  [[nodiscard]] std::string GenHttpHeaderString() const;

  /// The dump of MessagePack bytes (an error line when they are malformed).
  [[nodiscard]] static std::string DumpMessagePack(std::span<const std::uint8_t> bytes);
  /// The dump of one decoded value at `depth` (two spaces of indentation per level),
  /// appended to `out`. Map keys and value types are always written; values only when
  /// SecretRedactor::LogValues (else "<value>"), and a value that follows a secret-named
  /// map key is masked even then.
  static void DumpRecursive(const msgpack::object& value, int depth, std::string& out, bool isKey = false);

 private:
  nlohmann::ordered_json variables_;
  std::chrono::steady_clock::time_point stopwatchStart_{};
  std::optional<std::chrono::steady_clock::duration> stopwatchElapsed_;
  bool stopwatchRunning_ = false;
};

}  // namespace kiv
