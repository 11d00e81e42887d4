#pragma once
// KivRpcClient: the HTTP transport of the chain client's JSON-RPC 2.0 requests.
//
// Each request first awaits the process-wide pacing hook (WaitIntervalFunc, installed by
// the chain controller), then posts its JSON body ("application/json", UTF-8) from the
// main thread through plat::WebRequest with the headers of the transport's current HTTP
// client: the authorization (given, or HTTP basic authentication from the endpoint's
// user information, which never goes into the URL itself), the process-wide default
// headers, and the product information as the user agent. A client's headers are taken
// when the client is made: at construction and at each rotation, 60 s after the last
// (the previous client stays in the other slot). A reply that does not arrive within
// ConnectionTimeout on the frame clock aborts the request.
//
// Failures: RpcClientTimeoutException, RpcClientUnknownException (with the cause nested)
// and RpcResponseException (rpc/RpcExceptions.h). Nothing is logged and nothing retried.

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/time/DateTime.h"

namespace kiv {

/// One default HTTP header of the JSON-RPC requests.
struct EvmHttpHeaderData {
  std::string key;
  std::string value;
  friend bool operator==(const EvmHttpHeaderData&, const EvmHttpHeaderData&) = default;
};

/// The product sent as the user agent ("name/version").
struct ProductInfoHeader {
  std::string name;
  std::string version;
};

class KivRpcClient {
 public:
  using WaitIntervalFunction = std::function<plat::Task<>(plat::CancellationToken)>;

  /// Awaited before every request when set (the request pacing).
  static WaitIntervalFunction WaitIntervalFunc;
  /// The process-wide default headers, in order (a key twice sends both values).
  static std::vector<EvmHttpHeaderData> DefaultHeaderList;
  /// The user-agent product, or none.
  static std::optional<ProductInfoHeader> ProductInfoHeaderValue;
  /// The time-out of every request: 20 s.
  static std::chrono::milliseconds ConnectionTimeout;
  /// Seconds after which the next request makes a new HTTP client.
  static constexpr double NUMBER_OF_SECONDS_TO_RECREATE_HTTP_CLIENT = 60.0;

  /// A transport on `url`. `authHeaderValue` replaces the basic authentication derived
  /// from the URL; `withDefaultHeaders` false leaves DefaultHeaderList out of its clients.
  explicit KivRpcClient(std::string url, std::optional<std::string> authHeaderValue = std::nullopt,
                        bool withDefaultHeaders = true);

  /// Sends one request; completes on the main thread with the reply's "result" as JSON
  /// text. `paramsJson` is the JSON text of the parameter list.
  [[nodiscard]] plat::Task<std::string> SendRequestAsync(std::string method, std::string paramsJson);

  /// The endpoint without its user information.
  [[nodiscard]] const std::string& Url() const noexcept { return url_; }
  /// The headers the current HTTP client sends (for diagnostics and tests).
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> CurrentClientHeaders();

 private:
  struct HttpClient {
    std::vector<std::pair<std::string, std::string>> headers;
  };
  HttpClient CreateHttpClient() const;
  void CreateNewRotatedHttpClient();
  HttpClient GetOrCreateHttpClient();

  std::string url_;
  std::optional<std::string> authHeaderValue_;
  bool withDefaultHeaders_;
  std::recursive_mutex lockObject_;
  HttpClient httpClient_;
  HttpClient httpClient2_;
  bool firstHttpClient_ = false;
  plat::DateTime httpClientLastCreatedAt_;
};

}  // namespace kiv
