/*
 * Runs HTTP requests one at a time, with retries and an error dialog, and answers the body text.
 * The public send methods wrap their verb, URL and body in a factory and hand it to RequestAsync,
 * which waits for its turn on the counter _loadExecProcNum. RunSeriesAsync then calls the factory
 * once per attempt, lets Prepare set headers and time-out, and chooses between answering, retrying
 * and asking the player. The settings are members filled from KivConfig during service
 * initialization, so they apply to the attempts made after that.
 */
#include "framework/data/http/HttpRequestSender.h"

#include <exception>

#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/http/HttpQueryString.h"
#include "framework/data/config/KivConfig.h"
#include "platform/async/Awaitables.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/text/Utf16.h"

namespace kiv {

namespace {

constexpr std::int64_t kDecision = Kiv::H("Decision");
constexpr std::int64_t kCancel = Kiv::H("Cancel");

}  // namespace

plat::Task<> HttpRequestSender::OnAllServiceInitializedAsync(plat::CancellationToken token) {
  plat::Task<> base = ServiceBase::OnAllServiceInitializedAsync(std::move(token));
  co_await base;
  _timeOutSce = KivConfig::Int(Kiv::H("HttpTimeOutSec"), DefaultTimeOutSec);
  _retryMaxCount = KivConfig::Int(Kiv::H("HttpRetryMaxCount"), DefaultRetryMaxCount);
  _retryIntervalSec = KivConfig::Int(Kiv::H("HttpRetryIntervalSec"), DefaultRetryIntervalSec);
  _baseUrl = KivConfig::String(Kiv::H("HttpBaseUrl"), "");
}

plat::Task<std::optional<std::string>> HttpRequestSender::GetAsync(std::string url, bool isUseBaseUrl,
                                                                    plat::CancellationToken cancelToken,
                                                                    bool isCancelReturnNull,
                                                                    std::optional<std::string> cookie,
                                                                    std::string basicUser, std::string basicPass,
                                                                    bool isRetryDisable) {
  // Joined at the call, not at the turn: a request that waits keeps the base URL of this moment.
  // The lambda copies the text because retries call it long after this method has returned.
  auto sendUrl = CreateSendUrl(url, isUseBaseUrl);
  return RequestAsync([sendUrl] { return plat::WebRequest::Get(sendUrl); },
                      {std::move(cancelToken), isCancelReturnNull, std::move(cookie), std::move(basicUser),
                       std::move(basicPass), isRetryDisable});
}

plat::Task<std::optional<std::string>> HttpRequestSender::PostAsync(std::string url, std::string parameter,
                                                                     bool isUseBaseUrl,
                                                                     std::optional<std::string> cookie,
                                                                     plat::CancellationToken cancelToken,
                                                                     bool isCancelReturnNull, std::string basicUser,
                                                                     std::string basicPass, bool isRetryDisable) {
  auto sendUrl = CreateSendUrl(url, isUseBaseUrl);
  auto body = HttpQueryString::Escape(parameter);
  return RequestAsync(
      [sendUrl, body] { return plat::WebRequest::Post(sendUrl, body, "application/x-www-form-urlencoded"); },
      {std::move(cancelToken), isCancelReturnNull, std::move(cookie), std::move(basicUser), std::move(basicPass),
       isRetryDisable});
}

plat::Task<std::optional<std::string>> HttpRequestSender::PostJsonAsync(std::string url, std::string jsonParameter,
                                                                         bool isUseBaseUrl,
                                                                         std::optional<std::string> cookie,
                                                                         plat::CancellationToken cancelToken,
                                                                         bool isCancelReturnNull,
                                                                         std::string basicUser, std::string basicPass,
                                                                         bool isRetryDisable) {
  auto sendUrl = CreateSendUrl(url, isUseBaseUrl);
  // The JSON text is sent as given, whereas PostAsync percent-encodes its body.
  return RequestAsync([sendUrl, jsonParameter] { return plat::WebRequest::Post(sendUrl, jsonParameter, "application/json"); },
                      {std::move(cancelToken), isCancelReturnNull, std::move(cookie), std::move(basicUser),
                       std::move(basicPass), isRetryDisable});
}

// Serializes the requests of this sender. The options and the factory are taken by value because
// this frame must own them: RunSeriesAsync only holds references to both while it is awaited.
plat::Task<std::optional<std::string>> HttpRequestSender::RequestAsync(RequestFactory factory,
                                                                        RequestOptions options) {
  // Wait for the turn; a cancellation here never raised the count.
  try {
    auto turn = plat::WaitUntil([this] { return _loadExecProcNum == 0; }, plat::PlayerLoopTiming::Update,
                                options.token);
    // With the count at zero and no cancellation the wait is skipped, so nothing suspends between
    // this test and the raise below and no other main-thread caller can slip in. An already
    // cancelled token is sent into the wait so that it can end there.
    if (_loadExecProcNum != 0 || options.token.IsCancellationRequested()) co_await turn;
  } catch (const plat::OperationCanceledException&) {
    if (options.isCancelReturnNull) co_return std::nullopt;
    throw;
  }
  ++_loadExecProcNum;
  std::optional<std::string> result;
  // A failure is kept until the count is lowered, then rethrown. If an exception, such as the one
  // KivEvent::OnError throws, left directly, the count would stay at 1 and later requests would
  // wait for their turn without end.
  std::exception_ptr failure;
  try {
    auto series = RunSeriesAsync(factory, options);
    result = co_await series;
  } catch (...) {
    failure = std::current_exception();
  }
  --_loadExecProcNum;
  if (failure) std::rethrow_exception(failure);
  co_return result;
}

// Loops until an attempt succeeds, the run gives up or an exception leaves. With the default 3
// retries a series has four attempts, retryNumber 0 to 3, before the dialog opens.
plat::Task<std::optional<std::string>> HttpRequestSender::RunSeriesAsync(const RequestFactory& factory,
                                                                          const RequestOptions& options) {
  std::int32_t retryNumber = 0;
  while (true) {
    // A new object for each attempt, since the last one has already been sent or aborted.
    auto request = factory();
    Prepare(*request, options, retryNumber);
    if (onRequestPrepared) onRequestPrepared(*request);
    // Carries a failure out of the handler: C++ forbids co_await inside a catch block, and both
    // the retry pause and the dialog need it.
    bool failed = false;
    try {
      // The time-out runs on the frame clock (unscaled), as the player sees it; the
      // transfer's own time-out of the same length stays as the backstop.
      request->SendWebRequest();
      // A time-out of 0, as before the settings are read, skips this watch; SendAsync below is
      // then the one wait for the reply.
      if (const int limit = request->timeout(); limit > 0) {
        const double start = plat::Time::unscaledTime();
        auto watch = plat::WaitUntil(
            [&request, start, limit] {
              return request->isDone() || plat::Time::unscaledTime() - start >= static_cast<double>(limit);
            },
            plat::PlayerLoopTiming::Update, options.token);
        co_await watch;
        // An aborted request still goes through SendAsync and the error test, so a time-out takes
        // the same path as a failed transfer.
        if (!request->isDone()) request->Abort();
      }
      auto send = request->SendAsync(options.token);
      co_await send;
    } catch (const plat::OperationCanceledException&) {
      // Ends the transfer, which would otherwise have no one left to receive its reply.
      request->Abort();
      if (options.isCancelReturnNull) co_return std::nullopt;
      throw;
    } catch (const plat::WebRequestException&) {
      failed = true;
    }
    // Failure can show as an exception or as the result of a request that ended without one, so
    // both are tested.
    if (!failed && !IsErrorRequest(*request)) co_return request->text();

    // Leaves before the pause and the dialog, so the player sees nothing and no "F0008" is
    // reported.
    if (options.isRetryDisable) co_return std::nullopt;
    if (retryNumber < _retryMaxCount) {
      ++retryNumber;
      auto pause = plat::Delay(static_cast<double>(_retryIntervalSec), plat::DelayType::DeltaTime,
                               plat::PlayerLoopTiming::Update, options.token);
      co_await pause;
      continue;
    }

    if (DataUiHook::closeLoading) DataUiHook::closeLoading(true);
    // Without a dialog hook this value stands, and the run is reported as if the player had chosen
    // "Cancel".
    std::int64_t answer = kCancel;
    if (DataUiHook::openConfirmDialog) {
      auto dialog = DataUiHook::openConfirmDialog("NetWorkError", options.token);
      answer = co_await dialog;
    }
    // A cancelled dialog wait answers 0 instead of throwing; this check turns it into a
    // cancellation, not a plain empty answer.
    options.token.ThrowIfCancellationRequested();
    if (answer == kDecision) {
      // The forced close dropped the overlay's count to zero, so this brings it back with a count
      // of one.
      if (DataUiHook::openLoading) DataUiHook::openLoading();
      // The new series gets its full number of retries and starts again from the shortest
      // time-out.
      retryNumber = 0;
      continue;
    }
    if (answer == kCancel) {
      KivEvent::OnError("F0008", "HttpRequestSender", "", "", true, plat::CurrentStackTrace());
    }
    // Reached with an answer that is neither "Decision" nor "Cancel", since OnError throws.
    co_return std::nullopt;
  }
}

void HttpRequestSender::Prepare(plat::WebRequest& request, const RequestOptions& options,
                                std::int32_t retryNumber) const {
  for (const auto& header : _defaultHeaderList) {
    // A default header with an empty value stays in the list but is not sent.
    if (!header.value.empty()) request.SetRequestHeader(header.key, header.value);
  }
  // Both parts are needed: a user name with an empty password sends no authorization.
  if (!options.basicUser.empty() && !options.basicPass.empty()) {
    request.SetRequestHeader("AUTHORIZATION", CreateAuthenticateHeader(options.basicUser, options.basicPass));
  }
  if (options.cookie) request.SetRequestHeader("Cookie", *options.cookie);
  // Grows with each attempt: the default 10 seconds give 10, 20, 30 and 40 for retryNumber 0 to 3.
  request.set_timeout(_timeOutSce * (retryNumber + 1));
}

void HttpRequestSender::AddDefaultHeaderValue(std::string key, std::string value, bool isOverride) {
  // Must come before the push_back, which moves `key` away. The comparison is case-sensitive, so
  // "cookie" does not replace "Cookie".
  if (isOverride) std::erase_if(_defaultHeaderList, [&key](const Header& header) { return header.key == key; });
  _defaultHeaderList.push_back({std::move(key), std::move(value)});
}

void HttpRequestSender::ClearDefaultHeaderValue() { _defaultHeaderList.clear(); }

std::string HttpRequestSender::CreateSendUrl(std::string_view url, bool isUseBaseUrl) const {
  std::string base = isUseBaseUrl ? _baseUrl : std::string();
  // Covers both a caller that wants no base URL and a base URL that is not configured.
  if (base.empty()) return std::string(url);
  const bool baseEndsWithSlash = base.back() == '/';
  const bool urlStartsWithSlash = !url.empty() && url.front() == '/';
  // "base/" with "/a" loses one slash and "base" with "a" gains one; both give "base/a". An empty
  // `url` counts as having no leading slash, so "base" becomes "base/".
  if (baseEndsWithSlash && urlStartsWithSlash) {
    base.pop_back();
  } else if (!baseEndsWithSlash && !urlStartsWithSlash) {
    base += '/';
  }
  return base + std::string(url);
}

bool HttpRequestSender::IsCompleteRequest(const plat::WebRequest& request) {
  return request.isDone() && request.result() == plat::WebRequestResult::Success;
}

// False while the request is still running, so a false answer alone does not mean success.
bool HttpRequestSender::IsErrorRequest(const plat::WebRequest& request) {
  return request.isDone() && (request.result() == plat::WebRequestResult::ConnectionError ||
                              request.result() == plat::WebRequestResult::ProtocolError);
}

std::string HttpRequestSender::CreateAuthenticateHeader(std::string_view username, std::string_view password) {
  std::string joined(username);
  joined += ':';
  joined += password;
  // UTF-16 units up to 0xFF have the same numbers as ISO-8859-1 bytes, so the loop can narrow them
  // directly: U+00E9 becomes the byte 0xE9, while U+3042 becomes "?".
  const std::u16string units = plat::Utf8ToUtf16(joined);
  std::vector<std::uint8_t> latin1;
  latin1.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    // A surrogate pair is one character and gives one "?", not two. A lone surrogate falls to the
    // other branch and also gives "?".
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      ++i;  // one character outside ISO-8859-1
      latin1.push_back('?');
    } else {
      latin1.push_back(unit <= 0xFF ? static_cast<std::uint8_t>(unit) : static_cast<std::uint8_t>('?'));
    }
  }
  return "Basic " + plat::Base64Encode(latin1);
}

}  // namespace kiv
