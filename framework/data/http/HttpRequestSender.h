#pragma once
// HttpRequestSender: plain HTTP requests (GET, form POST, JSON POST) of the framework and
// the game, answering the response body as text. Every request gets the default headers,
// optional basic authorisation and cookie, a time-out of the configured seconds times the
// attempt number within a series (counted on the unscaled frame clock: a request still
// running then is aborted and counts as failed), the configured retries after a pause, and then the
// "NetWorkError" confirmation dialog: "Decision" starts a new series, "Cancel" reports the
// framework error "F0008" (KivEvent::OnError, which throws). Requests of one sender run one
// after another. Main thread only.
//
// A failed request never answers a body: when the dialog gives no answer (no dialog can be
// shown, or none was given) the run answers none.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/service/ServiceBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/net/WebRequest.h"

namespace kiv {

class HttpRequestSender : public ServiceBase {
 public:
  static constexpr std::int32_t DefaultTimeOutSec = 10;
  static constexpr std::int32_t DefaultRetryMaxCount = 3;
  static constexpr std::int32_t DefaultRetryIntervalSec = 3;

  /// One default header.
  struct Header {
    std::string key;
    std::string value;
  };

  /// Reads "HttpTimeOutSec", "HttpRetryMaxCount", "HttpRetryIntervalSec" and "HttpBaseUrl"
  /// through KivConfig. Until then a request has no time-out, no base URL and no retries.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken token) override;

  /// A GET of CreateSendUrl(url, isUseBaseUrl). None when the attempt fails with
  /// `isRetryDisable`, when the dialog gives no answer, or on cancellation while waiting
  /// for the turn or for the response with `isCancelReturnNull`; otherwise a cancellation
  /// fails the task, as does a cancellation during the retry pause or the dialog.
  [[nodiscard]] plat::Task<std::optional<std::string>> GetAsync(
      std::string url, bool isUseBaseUrl = true, plat::CancellationToken cancelToken = {},
      bool isCancelReturnNull = false, std::optional<std::string> cookie = std::nullopt, std::string basicUser = {},
      std::string basicPass = {}, bool isRetryDisable = false);
  /// A POST of `parameter` as a URL-encoded form body (the text percent-encoded whole).
  [[nodiscard]] plat::Task<std::optional<std::string>> PostAsync(
      std::string url, std::string parameter, bool isUseBaseUrl = true,
      std::optional<std::string> cookie = std::nullopt, plat::CancellationToken cancelToken = {},
      bool isCancelReturnNull = false, std::string basicUser = {}, std::string basicPass = {},
      bool isRetryDisable = false);
  /// A POST of the UTF-8 bytes of `jsonParameter` with Content-Type "application/json".
  [[nodiscard]] plat::Task<std::optional<std::string>> PostJsonAsync(
      std::string url, std::string jsonParameter, bool isUseBaseUrl = true,
      std::optional<std::string> cookie = std::nullopt, plat::CancellationToken cancelToken = {},
      bool isCancelReturnNull = false, std::string basicUser = {}, std::string basicPass = {},
      bool isRetryDisable = false);

  /// Appends a default header; `isOverride` first removes every default header of that key.
  void AddDefaultHeaderValue(std::string key, std::string value, bool isOverride);
  void ClearDefaultHeaderValue();
  [[nodiscard]] const std::vector<Header>& DefaultHeaders() const noexcept { return _defaultHeaderList; }

  /// The base URL (when `isUseBaseUrl`) joined to `url` with exactly one "/" between them;
  /// `url` unchanged without a base URL.
  [[nodiscard]] std::string CreateSendUrl(std::string_view url, bool isUseBaseUrl) const;
  /// Done and successful.
  [[nodiscard]] static bool IsCompleteRequest(const plat::WebRequest& request);
  /// Done with a connection error or an HTTP error status.
  [[nodiscard]] static bool IsErrorRequest(const plat::WebRequest& request);
  /// "Basic " + Base64 of the ISO-8859-1 bytes of "username:password" (other characters "?").
  [[nodiscard]] static std::string CreateAuthenticateHeader(std::string_view username, std::string_view password);

  /// The settings (for tests and diagnostics).
  [[nodiscard]] const std::string& BaseUrl() const noexcept { return _baseUrl; }
  [[nodiscard]] std::int32_t TimeOutSec() const noexcept { return _timeOutSce; }
  [[nodiscard]] std::int32_t RetryMaxCount() const noexcept { return _retryMaxCount; }
  [[nodiscard]] std::int32_t RetryIntervalSec() const noexcept { return _retryIntervalSec; }
  /// Diagnostics: called on the main thread with each attempt's request just before it is
  /// sent (its URL, headers and time-out are set by then). Never sees a response.
  std::function<void(const plat::WebRequest&)> onRequestPrepared;

  /// Requests of this sender now running (0 or 1).
  [[nodiscard]] std::int32_t LoadExecProcNum() const noexcept { return _loadExecProcNum; }

 private:
  using RequestFactory = std::function<std::shared_ptr<plat::WebRequest>()>;
  struct RequestOptions {
    plat::CancellationToken token;
    bool isCancelReturnNull = false;
    std::optional<std::string> cookie;
    std::string basicUser;
    std::string basicPass;
    bool isRetryDisable = false;
  };

  [[nodiscard]] plat::Task<std::optional<std::string>> RequestAsync(RequestFactory factory, RequestOptions options);
  [[nodiscard]] plat::Task<std::optional<std::string>> RunSeriesAsync(const RequestFactory& factory,
                                                                      const RequestOptions& options);
  void Prepare(plat::WebRequest& request, const RequestOptions& options, std::int32_t retryNumber) const;

  std::string _baseUrl;
  std::int32_t _timeOutSce = 0;
  std::int32_t _retryMaxCount = 0;
  std::int32_t _retryIntervalSec = 0;
  std::int32_t _loadExecProcNum = 0;
  std::vector<Header> _defaultHeaderList;
};

}  // namespace kiv
