#pragma once
// WebRequest: one HTTP(S) request of the engine, sent with libcurl on the web worker of
// the running player loop.
//
//   auto request = WebRequest::Get(url);
//   request->SetRequestHeader("Accept", "application/json");
//   request->set_timeout(10);
//   request->SendWebRequest();               // main thread; frames go on meanwhile
//   ...
//   if (request->isDone() && request->result() == WebRequestResult::Success) Use(request->text());
//
// or, inside a task on the main thread: `co_await request->SendAsync(token);`.
//
// Threads: requests are built and sent on the main thread. One worker thread per player
// loop runs every transfer of that loop on one curl multi handle; an ended transfer is
// handed back through PlayerLoop::Post, so a request's outcome changes only on the main
// thread, at the start of an Update run. While a transfer runs it counts as background
// work of the loop, so the stepped clock of the tests waits for it instead of spinning.
// When the loop shuts down, the transfers still running are aborted and their requests
// end aborted; a request destroyed while its transfer runs aborts it, and the worker
// holds only the transfer's own state, never the request.
//
// Security: certificates are verified against the system's trust store (libcurl's
// defaults, never turned off; tests may put their own peers' certificates in its place); only http and https URLs are fetched; a redirect is
// followed only for a GET from https to the same origin (scheme, host, port), so a POST's
// body and headers (the access token) never go to a host a reply names; a refused
// redirect ends as a protocol error with the redirect's status and body; a response
// (headers and body) larger than maxResponseBytes() is refused.
//
// Downloads: WebRequest::Download(url, path) is a GET whose body is streamed into a file
// on the worker instead of memory, for large media:
//
//   auto download = WebRequest::Download(url, cacheDir + "/abc.mp4.tmp");
//   download->set_onResponseHeaders([](std::int64_t status, const auto& headers) { ... });
//   download->SendWebRequest();
//   ... each frame: download->downloadedBytes(), download->expectedContentLength()
//
// Only the body of a final 2xx response reaches the file; the body of any other response
// stays in memory as for a plain request. The file is created (or emptied) when the
// download is sent, and is deleted again unless the download ends in success, so a file
// left behind by a download is always complete.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat {

/// How a web request ended.
enum class WebRequestResult {
  InProgress,           ///< not sent yet, or its transfer is still running
  Success,              ///< a complete response with an HTTP status in 200..299
  ConnectionError,      ///< no complete response: refused, reset, truncated, timed out, aborted, TLS failure
  ProtocolError,        ///< a complete response whose HTTP status is outside 200..299
  DataProcessingError,  ///< the response could not be taken in (larger than the limit, bad content encoding)
};

/// One HTTP header line.
struct WebRequestHeader {
  std::string name;
  std::string value;
  friend bool operator==(const WebRequestHeader&, const WebRequestHeader&) = default;
};

/// The failure of WebRequest::SendAsync for every ending other than success and cancellation.
class WebRequestException : public std::runtime_error {
 public:
  WebRequestException(WebRequestResult result, std::int64_t responseCode, const std::string& error, std::string text);

  [[nodiscard]] WebRequestResult result() const noexcept { return result_; }
  /// The HTTP status of a protocol error; 0 for the other endings.
  [[nodiscard]] std::int64_t responseCode() const noexcept { return responseCode_; }
  /// The response body of a protocol error (empty for the other endings).
  [[nodiscard]] const std::string& text() const noexcept { return text_; }

 private:
  WebRequestResult result_;
  std::int64_t responseCode_;
  std::string text_;
};

namespace detail {
struct WebTransfer;
}

/// One HTTP request: built, sent once, then read. Made by the static factories; shared so
/// that an awaiting task keeps it alive. Not copyable.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  /// The default bound on the bytes of a response (headers and body): 64 MiB.
  static constexpr std::size_t kDefaultMaxResponseBytes = std::size_t{64} * 1024 * 1024;

  /// The time-out a download starts with: 10 minutes.
  static constexpr int kDownloadTimeoutSeconds = 600;

  /// A GET of `url`.
  [[nodiscard]] static std::shared_ptr<WebRequest> Get(std::string url);
  /// A GET of `url` whose 2xx body is written to the file `path` (see above), with a
  /// time-out of kDownloadTimeoutSeconds and no bound on the body's size. A file that
  /// cannot be opened when sent ends the request as a data-processing error; one that
  /// cannot be written ends it so too.
  [[nodiscard]] static std::shared_ptr<WebRequest> Download(std::string url, std::string path);
  /// A POST of `body` exactly as given, with Content-Type `contentType` (none when empty).
  [[nodiscard]] static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
  /// A request of another method ("PATCH", "DELETE", "PUT": capitals, never GET or POST)
  /// sending `body` exactly as given (none when empty), with Content-Type `contentType`
  /// (none when empty). Never redirected. Throws std::invalid_argument for a bad method.
  [[nodiscard]] static std::shared_ptr<WebRequest> Custom(std::string method, std::string url, std::string body = {},
                                                          std::string contentType = {});
  /// A POST of a URL-encoded form: each name and value percent-encoded (RFC 3986 unreserved
  /// characters kept), pairs joined as name=value with "&", in the given order, with
  /// Content-Type "application/x-www-form-urlencoded".
  [[nodiscard]] static std::shared_ptr<WebRequest> PostForm(
      std::string url, const std::vector<std::pair<std::string, std::string>>& fields);

  /// Certificates (PEM) that every transfer configured later trusts in place of the
  /// system's store: tests give their own loopback TLS peers' certificates; empty: the
  /// system's store again. Verification itself always stays on.
  static void SetTestTrustedCertificates(std::string pem);

  /// Aborts a transfer that is still running.
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // --- the request; the setters throw std::logic_error once it has been sent ------------------
  [[nodiscard]] const std::string& url() const noexcept;
  /// "GET", "POST" or the method of a Custom request.
  [[nodiscard]] const std::string& method() const noexcept;
  /// Sets a request header, replacing one of the same name (names compare without case).
  /// An empty value sends no header of that name (and none of libcurl's own default for
  /// it). Throws std::invalid_argument for a name that is not an HTTP token or a value
  /// holding CR, LF or NUL, so no header can be smuggled in.
  void SetRequestHeader(std::string_view name, std::string_view value);
  /// The value set for a request header, or none.
  [[nodiscard]] std::optional<std::string> GetRequestHeader(std::string_view name) const;
  /// The request headers in the order they were first set.
  [[nodiscard]] const std::vector<WebRequestHeader>& requestHeaders() const noexcept;
  /// Time-out of the whole transfer in seconds; 0 (the default) waits without limit.
  [[nodiscard]] int timeout() const noexcept;
  /// Sets the time-out in whole seconds; a negative value means none.
  void set_timeout(int seconds);
  /// A time-out finer than whole seconds (short waits in tests); when positive it takes the
  /// place of timeout().
  void set_timeoutMilliseconds(std::chrono::milliseconds milliseconds);
  /// The largest response (header and body bytes together) taken in; a larger one ends
  /// as a data-processing error.
  [[nodiscard]] std::size_t maxResponseBytes() const noexcept;
  void set_maxResponseBytes(std::size_t bytes);

  /// The file a download writes; empty for other requests.
  [[nodiscard]] const std::string& downloadPath() const noexcept;
  /// Called on the main thread once the headers of the final 2xx response have arrived,
  /// before the request is done (never for a request that ends before them, or that was
  /// aborted meanwhile). Set before sending.
  void set_onResponseHeaders(
      std::function<void(std::int64_t status, const std::vector<WebRequestHeader>& headers)> callback);

  // --- progress (any thread, while the transfer runs and after) ---------------------------------
  /// Body bytes of a download's final 2xx response written so far; 0 for other requests.
  [[nodiscard]] std::uint64_t downloadedBytes() const noexcept;
  /// Body bytes taken in so far, of any request and response (in memory or in the file);
  /// what a progress display of a plain GET reads.
  [[nodiscard]] std::uint64_t receivedBytes() const noexcept;
  /// The Content-Length of the final 2xx response once its headers have arrived; -1 while
  /// they have not, or when the response has none (a chunked body).
  [[nodiscard]] std::int64_t expectedContentLength() const noexcept;

  // --- sending ---------------------------------------------------------------------------------
  /// Starts the transfer on the web worker. Main thread only, once (std::logic_error
  /// otherwise; also when no player loop runs). A request aborted before it was sent,
  /// or sent while the loop shuts down, ends aborted without a transfer.
  void SendWebRequest();
  /// Sends the request when it has not been sent, and completes on the main thread when
  /// it is done: normally on success; with WebRequestException for the other endings;
  /// with OperationCanceledException when `token` was cancelled (which aborts the
  /// transfer) or the loop shut down. The request stays readable afterwards.
  [[nodiscard]] Task<> SendAsync(CancellationToken token = {});
  /// Aborts the transfer: the request ends as a connection error "Request aborted", at
  /// once on the main thread, at the next Update run when called from another thread.
  /// Nothing happens to a request that is already done; a transfer that has already ended
  /// on the worker keeps its outcome (on the main thread it is taken in at once).
  void Abort();
  /// Blocks the calling thread until the request is done or `limit` passed; true when it
  /// is done. On the main thread the ended transfer is applied at once; on another thread
  /// it waits for the main thread to apply it. Throws std::logic_error when not sent.
  bool Wait(std::chrono::milliseconds limit);

  // --- the outcome (main thread; on another thread after Wait returned true) --------------------
  /// True once the request has ended, however it ended.
  [[nodiscard]] bool isDone() const noexcept;
  [[nodiscard]] WebRequestResult result() const noexcept;
  /// The final HTTP status of a complete response (success or protocol error); 0 while in
  /// progress and for every other ending, whatever status line a broken transfer carried.
  [[nodiscard]] std::int64_t responseCode() const noexcept;
  /// Empty on success; otherwise what went wrong ("HTTP/1.1 404 Not Found", "Request
  /// timeout", "Request aborted", libcurl's reason).
  [[nodiscard]] const std::string& error() const noexcept;
  /// The response body of a complete response. The partial body of a broken transfer is
  /// never kept.
  [[nodiscard]] std::span<const std::uint8_t> data() const noexcept;
  /// The same bytes as text (UTF-8 by convention; not validated).
  [[nodiscard]] const std::string& text() const noexcept;
  /// A header of the final response (names compare without case); repeated headers are
  /// joined with ", ". None when absent or when the response is not complete.
  [[nodiscard]] std::optional<std::string> GetResponseHeader(std::string_view name) const;
  /// The headers of the final response, in the order received.
  [[nodiscard]] const std::vector<WebRequestHeader>& GetResponseHeaders() const noexcept;

 private:
  WebRequest(std::string url, std::string method);
  void RequireUnsent() const;
  /// Aborts from a cancellation callback: never applies the outcome in the caller's stack.
  void AbortDeferred();

  std::shared_ptr<detail::WebTransfer> transfer_;
};

}  // namespace plat
