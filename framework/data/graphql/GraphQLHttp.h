#pragma once
// GraphQLHttp: the HTTP transport of GraphQL operations with MessagePack replies, a scene
// component. A query is queued under a lock (from any thread) and started from the
// component's Update on the main thread; each request then runs frame by frame with its
// own time-out count, and its reply becomes a MessagePackData handed to the caller's
// callback: GQL_DATA for status 200 or a listed forced success, GQL_FATAL_EXCEPTION for
// 500..599, GQL_EXCEPTION for every other status (an aborted or unstarted request too).
//
//   auto http = go->AddComponent<GraphQLHttp>();
//   http->URL = endpoint;
//   co_await http->ExecuteQuery(query, variables, [](auto record, std::string error) { ... });
//
// The callback runs on the main thread, or on a pool thread when UseThreadPool is set.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/graphql/GraphQL.h"
#include "framework/data/messagepack/MessagePackBounds.h"
#include "framework/data/messagepack/MessagePackData.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/net/WebRequest.h"

namespace kiv {

class GraphQLHttp : public GraphQL {
 public:
  /// Receives the reply record (or null) and an error text (empty on success).
  using MessagePackCallback = std::function<void(std::shared_ptr<const MessagePackData>, const std::string&)>;

  static constexpr const char* DefaultContentType = "application/json";
  static constexpr const char* MessagePackContentType = "application/vnd.msgpack";
  static constexpr const char* DefaultAccept = "";

  /// The endpoint; the sender sets it from configuration.
  std::string URL = "http://127.0.0.1:8080/graphql";
  /// Headers added to every request, in list order; those with an empty value are left out.
  /// Repeated names are sent as one header whose values are joined with ", ".
  std::vector<Header> Headers;
  /// Runs the completion step (record building and callback) on a pool thread.
  bool UseThreadPool = false;
  /// Time-out of each request, seconds.
  std::int32_t TimeOutTime = 10;
  /// Statuses besides 200 whose body is decoded as a reply.
  std::vector<std::int64_t> ForceSuccessCode;
  /// The Content-Type header; "application/json" when empty.
  std::string ContentType = DefaultContentType;
  /// The Accept header; none when empty.
  std::string Accept;
  /// Bounds of reply decoding (the largest body is also the largest response taken in).
  MessagePackBounds ReplyBounds;

  /// Queues the operation under a new random id. The task completes with true once the
  /// request has been started by a later Update (false when starting failed); the reply
  /// arrives through `callback`.
  [[nodiscard]] plat::Task<bool> ExecuteQuery(const std::string& query, const nlohmann::ordered_json& variables,
                                              MessagePackCallback callback);
  /// The same under the given id.
  [[nodiscard]] plat::Task<bool> ExecuteQuery(const std::string& id, const std::string& query,
                                              const nlohmann::ordered_json& variables, MessagePackCallback callback);
  /// The same under a new random id, returned in `id`.
  [[nodiscard]] plat::Task<bool> ExecuteQuery(const std::string& query, const nlohmann::ordered_json& variables,
                                              MessagePackCallback callback, std::string& id);

  /// {"query": query, "variables": variables}, "query" first.
  [[nodiscard]] static nlohmann::ordered_json CreateQueryPayload(const std::string& query,
                                                                 const nlohmann::ordered_json& variables);
  /// Queues `payload` (its indented JSON text as UTF-8 is the body, exact numbers written
  /// as their digits: JsonNumberText) under `id`.
  [[nodiscard]] plat::Task<bool> StartQuery(const std::string& id, nlohmann::ordered_json payload,
                                            MessagePackCallback callback);

  /// True when `accept` is "application/vnd.msgpack".
  [[nodiscard]] static bool IsMessagePackAccept(const std::string& accept) { return accept == MessagePackContentType; }
  /// Clears Accept.
  void SetDefaultAccept() { Accept.clear(); }
  /// Sets Content-Type to "application/json".
  void SetDefaultContentType() { ContentType = DefaultContentType; }

  /// A new random GUID in the 36-character lower-case hyphenated form.
  [[nodiscard]] static std::string NewGuid();

  /// Builds the reply record of status `status` with body `body`: decoded as a reply for
  /// 200 or a status in `forceSuccess`, else a failure record. Throws for a reply body that
  /// is not decodable.
  [[nodiscard]] static std::shared_ptr<const MessagePackData> BuildRecord(
      const std::string& id, std::int64_t status, std::span<const std::uint8_t> body,
      const nlohmann::ordered_json& payload, const std::vector<std::int64_t>& forceSuccess,
      const MessagePackBounds& bounds);

  /// Starts the queued requests, then advances the running ones (time-outs, endings).
  void Update() override;

  /// Requests queued or running (diagnostics and tests).
  [[nodiscard]] std::size_t PendingCount() const;

 private:
  struct Queued {
    std::string id;
    nlohmann::ordered_json payload;
    std::string body;
    MessagePackCallback callback;
    plat::TaskCompletionSource<bool> started;
  };
  struct Running {
    std::string id;
    nlohmann::ordered_json payload;
    MessagePackCallback callback;
    std::shared_ptr<plat::WebRequest> request;
    double elapsed = 0;
    double timeout = 0;
  };

  void StartRequest(Queued& queued);
  void Finish(std::string id, nlohmann::ordered_json payload, MessagePackCallback callback, std::int64_t status,
              std::vector<std::uint8_t> body);

  mutable std::mutex queueMutex_;
  std::deque<Queued> queue_;
  std::vector<Running> running_;
};

}  // namespace kiv
