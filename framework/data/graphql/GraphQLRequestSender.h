#pragma once
// GraphQLRequestSender: the single gateway to the game server. It sends one GraphQL
// operation at a time through its GraphQLHttp transport with the default headers, Accept
// and Content-Type, gives attempt n a time-out of n times the configured one, retries
// after the configured pause, then asks through the "NetWorkError" dialog whether to go
// on, classifies replies with errors through the game's hook, and reports fatal outcomes
// through KivEvent::OnError ("F0002" after a declined retry, "F0003" for errors the hook
// answers Error). A scene component; main thread only.
//
//   auto response = co_await sender->SendRequestAsync(query, variables);
//   if (response->ResultType == GraphQLResultType::Success) Decode(response->MessagePackData);
//
// Outcomes: Success (a reply to decode), Cancel (server errors the hook answered Cancel,
// with CancelMessage), Error (a transport failure that was not retried: retries off,
// IsDisableFatalError, or no answer from the dialog). A cancelled token fails the task with
// OperationCanceledException wherever the request waits, the dialog included.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/service/ServiceBase.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLResponse.h"
#include "framework/data/api/IDataApiExtraData.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

/// The answer of the game's error-classification hook.
enum class GraphQLRequestSenderCheckProjectErrorType : std::int32_t { Success = 0, Cancel = 1, Error = 2 };

class GraphQLRequestSender : public ServiceMonoBehaviourBase {
 public:
  static constexpr std::int32_t DefaultTimeOutSec = 10;
  static constexpr std::int32_t DefaultRetryMaxCount = 3;
  static constexpr std::int32_t DefaultRetryIntervalSec = 3;

  /// Classifies a reply that carries errors: (reply record, skip-all flag, extra data).
  using CheckProjectErrorFunc = std::function<GraphQLRequestSenderCheckProjectErrorType(
      const std::shared_ptr<const MessagePackData>&, bool, const std::shared_ptr<IDataApiExtraData>&)>;
  /// Shows an alert (title, message) and returns its result hash.
  using DisplayAlertDialogFunc =
      std::function<plat::Task<std::int64_t>(std::string title, std::string message, plat::CancellationToken token)>;

  /// The game's error-classification hook; unset means every reply is a success.
  CheckProjectErrorFunc OnCheckProjectErrorFunc;
  /// The alert the data API shows for Cancel outcomes (the framework start sets it).
  DisplayAlertDialogFunc DisplayAlertDialogAsyncFunc;

  /// The transport this sender uses (a component of the same scene, held weakly).
  void SetGraphQLHttp(const std::shared_ptr<GraphQLHttp>& transport) { graphQLHttp_ = transport; }
  [[nodiscard]] std::shared_ptr<GraphQLHttp> GetGraphQLHttp() const { return graphQLHttp_.lock(); }

  /// Phase two: reads "GraphQL.TimeOutSec", "GraphQL.RetryMaxCount", "GraphQL.RetryIntervalSec"
  /// and "GraphQL.EndPoint" through KivConfig and sets the transport's endpoint and time-out.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken token) override;

  /// Sends one operation (null variables send an empty object) and returns its response
  /// once it has ended. Fails with the error report's KivException for "F0002" and "F0003",
  /// with OperationCanceledException on cancellation, and with std::logic_error when no
  /// transport is set.
  [[nodiscard]] plat::Task<std::shared_ptr<GraphQLResponse>> SendRequestAsync(
      std::string query, nlohmann::ordered_json variables = nullptr, std::vector<Header> additionalHeaders = {},
      bool isEnableRetry = true, std::shared_ptr<IDataApiExtraData> extraData = nullptr,
      plat::CancellationToken token = {});

  /// Sets the transport's endpoint.
  void SetEndPointUrl(const std::string& url);
  /// Sets the transport's time-out field (each request overwrites it).
  void SetTimeOutTime(std::int32_t seconds);
  /// Appends a default header; `isOverride` first removes every default header of that key.
  void AddDefaultHeaderValue(const std::string& key, const std::string& value, bool isOverride = false);
  /// Empties the default headers and the transport's current headers.
  void ClearDefaultHeaderValue();
  void SetDefaultAcceptHeader(std::string accept) { defaultAccept_ = std::move(accept); }
  void ClearDefaultAcceptHeader() { defaultAccept_.clear(); }
  void SetDefaultContentTypeHeader(std::string contentType) { defaultContentType_ = std::move(contentType); }
  void ClearDefaultContentTypeHeader() { defaultContentType_.clear(); }

  /// The transport's callback for the attempt now running: stores the record (an empty
  /// error text) or sets the error flag, then sets the completion flag, last.
  void HandleMessagePackResponse(std::shared_ptr<const MessagePackData> record, const std::string& error);

  /// True while a request is in flight.
  [[nodiscard]] bool IsExecute() const noexcept { return isExecute_; }
  [[nodiscard]] const std::vector<Header>& DefaultHeaders() const noexcept { return defaultHeaders_; }
  [[nodiscard]] std::int32_t TimeOutSec() const noexcept { return timeOutSec_; }
  [[nodiscard]] std::int32_t RetryMaxCount() const noexcept { return retryMaxCount_; }
  [[nodiscard]] std::int32_t RetryIntervalSec() const noexcept { return retryIntervalSec_; }
  /// Sets the three values that phase two reads from configuration.
  void SetRetryPolicy(std::int32_t timeOutSec, std::int32_t retryMaxCount, std::int32_t retryIntervalSec);

 private:
  // What the transport's callback hands to the waiting request. Shared with the callback,
  // which may run on a pool thread and after the request stopped waiting for it: a reply
  // is taken only for the attempt it belongs to.
  struct ReplySlot {
    std::mutex mutex;
    std::uint64_t attempt = 0;
    std::shared_ptr<const MessagePackData> record;
    bool error = false;
    std::atomic<bool> complete{false};
    void Store(std::uint64_t forAttempt, std::shared_ptr<const MessagePackData> reply, bool isError);
  };

  std::weak_ptr<GraphQLHttp> graphQLHttp_;
  std::shared_ptr<ReplySlot> slot_ = std::make_shared<ReplySlot>();
  std::int32_t timeOutSec_ = DefaultTimeOutSec;
  std::int32_t retryMaxCount_ = DefaultRetryMaxCount;
  std::int32_t retryIntervalSec_ = DefaultRetryIntervalSec;
  bool isExecute_ = false;
  std::vector<Header> defaultHeaders_;
  std::string defaultAccept_;
  std::string defaultContentType_;
  bool isSkipAll_ = false;
};

}  // namespace kiv
