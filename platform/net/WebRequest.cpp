/*
 * Builds web requests, hands them to a worker and gives their outcome back to the main thread. All
 * state sits in a shared WebTransfer: the factories and setters fill it until it is sent, and
 * SendWebRequest configures it and submits it to the worker of the current player loop. Publishing
 * the outcome makes the request done, and the result accessors give neutral values until they see
 * that flag. SendAsync wraps this for coroutines, Wait blocks for it, and the two abort methods
 * end it early.
 */
#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <coroutine>
#include <limits>
#include <new>
#include <thread>

#include "platform/async/PlayerLoop.h"
#include "platform/net/WebWorker.h"

namespace plat {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The four-iterator form of std::equal also compares lengths, so a prefix does not match. Only
  // ASCII letters are folded, whatever the locale.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// RFC 9110 token characters.
bool IsTokenChar(char c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Percent-encodes everything but the RFC 3986 unreserved characters.
std::string PercentEncode(const std::string& text) {
  // curl takes the length as an int, so a longer text must be refused before the cast. For length
  // 0 curl measures the text itself, which works for an empty field because the string's data ends
  // in a null character.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw std::length_error("form field too long");
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (!escaped) throw std::bad_alloc();
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

// Resumes the awaiting coroutine when the request is done (on the main thread).
struct DoneAwaiter {
  std::shared_ptr<detail::WebTransfer> transfer;
  // A request can be done before it is awaited, for instance when its set-up failed or it was
  // aborted unsent. The coroutine then goes on without suspending.
  bool await_ready() const noexcept { return transfer->done.load(std::memory_order_acquire); }
  void await_suspend(std::coroutine_handle<> h) const { transfer->onDone.push_back([h] { h.resume(); }); }
  void await_resume() const noexcept {}
};

}  // namespace

// --- WebRequestException -----------------------------------------------------------------------------

WebRequestException::WebRequestException(WebRequestResult result, std::int64_t responseCode,
                                         const std::string& error, std::string text)
    : std::runtime_error(error), result_(result), responseCode_(responseCode), text_(std::move(text)) {}

// --- building --------------------------------------------------------------------------------------

WebRequest::WebRequest(std::string url, std::string method) : transfer_(std::make_shared<detail::WebTransfer>()) {
  transfer_->url = std::move(url);
  transfer_->method = std::move(method);
}

void WebRequest::SetTestTrustedCertificates(std::string pem) { detail::SetTrustBundle(std::move(pem)); }

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "GET"));
}

std::shared_ptr<WebRequest> WebRequest::Download(std::string url, std::string path) {
  std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), "GET"));
  if (path.empty()) throw std::invalid_argument("a download needs a file path");
  request->transfer_->downloadPath = std::move(path);
  // A download gets its own time-out and no practical size limit. Both can still be changed
  // through the setters before sending.
  request->transfer_->timeoutSeconds = kDownloadTimeoutSeconds;
  request->transfer_->maxResponseBytes = std::numeric_limits<std::size_t>::max();
  return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), "POST"));
  request->transfer_->body = std::move(body);
  // An empty content type adds no header, rather than a header with an empty value.
  if (!contentType.empty()) request->SetRequestHeader("Content-Type", contentType);
  return request;
}

std::shared_ptr<WebRequest> WebRequest::Custom(std::string method, std::string url, std::string body,
                                               std::string contentType) {
  // Capitals and hyphens pass, so "PUT" is accepted and "put" refused. The empty test is needed
  // because all_of is true for an empty string. GET and POST have factories of their own.
  const bool token = !method.empty() && std::all_of(method.begin(), method.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || c == '-';
  });
  if (!token || method == "GET" || method == "POST")
    throw std::invalid_argument("a custom request needs another method in capitals: " + method);
  std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), std::move(method)));
  request->transfer_->body = std::move(body);
  if (!contentType.empty()) request->SetRequestHeader("Content-Type", contentType);
  return request;
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url,
                                                 const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // The first pair leaves at least "=" in the body, even with an empty name and value, so
    // testing for an empty body is enough to place the separators. The fields ("a b", "1&2") and
    // ("c", "") give "a%20b=1%262&c=".
    if (!body.empty()) body += '&';
    body += PercentEncode(name);
    body += '=';
    body += PercentEncode(value);
  }
  return Post(std::move(url), std::move(body), "application/x-www-form-urlencoded");
}

WebRequest::~WebRequest() {
  // Dropping the last reference to a request still under way aborts it. While SendAsync waits this
  // cannot happen, as the coroutine holds a reference.
  if (transfer_->sent.load(std::memory_order_acquire) && !transfer_->done.load(std::memory_order_acquire)) Abort();
}

void WebRequest::RequireUnsent() const {
  // After sending, the worker has the transfer, so changing its plain fields from here could race
  // with it. Each setter calls this first.
  if (transfer_->sent.load(std::memory_order_acquire))
    throw std::logic_error("a web request cannot be changed once it has been sent");
}

const std::string& WebRequest::url() const noexcept { return transfer_->url; }
const std::string& WebRequest::method() const noexcept { return transfer_->method; }

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  RequireUnsent();
  if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar))
    throw std::invalid_argument("invalid header name: " + std::string(name));
  // A line break in a value would end the header and start another. The length 3 is given
  // explicitly because the list contains a null character, at which a plain literal would be cut
  // short.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
    throw std::invalid_argument("invalid value for header " + std::string(name));
  auto& headers = transfer_->headers;
  auto it = std::find_if(headers.begin(), headers.end(),
                         [&](const WebRequestHeader& h) { return EqualsIgnoreCase(h.name, name); });
  // Setting a header again replaces its value but keeps its place and first spelling:
  // "content-type" after "Content-Type" adds no second entry.
  if (it != headers.end()) {
    it->value = std::string(value);
  } else {
    headers.push_back(WebRequestHeader{std::string(name), std::string(value)});
  }
}

std::optional<std::string> WebRequest::GetRequestHeader(std::string_view name) const {
  for (const WebRequestHeader& h : transfer_->headers) {
    if (EqualsIgnoreCase(h.name, name)) return h.value;
  }
  return std::nullopt;
}

const std::vector<WebRequestHeader>& WebRequest::requestHeaders() const noexcept { return transfer_->headers; }

int WebRequest::timeout() const noexcept { return transfer_->timeoutSeconds; }

void WebRequest::set_timeout(int seconds) {
  RequireUnsent();
  // Negative values are stored as 0, so timeout() never reports one set here.
  transfer_->timeoutSeconds = seconds < 0 ? 0 : seconds;
}

void WebRequest::set_timeoutMilliseconds(std::chrono::milliseconds milliseconds) {
  RequireUnsent();
  // Stored beside the whole-second time-out, not in place of it: timeout() does not reflect this
  // value.
  transfer_->timeoutMilliseconds = milliseconds.count() < 0 ? 0 : static_cast<long>(milliseconds.count());
}

std::size_t WebRequest::maxResponseBytes() const noexcept { return transfer_->maxResponseBytes; }

void WebRequest::set_maxResponseBytes(std::size_t bytes) {
  RequireUnsent();
  transfer_->maxResponseBytes = bytes;
}

const std::string& WebRequest::downloadPath() const noexcept { return transfer_->downloadPath; }

void WebRequest::set_onResponseHeaders(
    std::function<void(std::int64_t status, const std::vector<WebRequestHeader>& headers)> callback) {
  RequireUnsent();
  transfer_->onResponseHeaders = std::move(callback);
}

std::uint64_t WebRequest::downloadedBytes() const noexcept {
  // Relaxed order is enough for a progress figure: the number is read alone, and no other data is
  // taken as ready because of it.
  return transfer_->bodyBytes.load(std::memory_order_relaxed);
}

std::uint64_t WebRequest::receivedBytes() const noexcept {
  return transfer_->bodyProgress.load(std::memory_order_relaxed);
}

std::int64_t WebRequest::expectedContentLength() const noexcept {
  return transfer_->expectedLength.load(std::memory_order_acquire);
}

// --- sending -------------------------------------------------------------------------------------

void WebRequest::SendWebRequest() {
  PlayerLoop& loop = PlayerLoop::Require();
  if (!loop.IsMainThread()) throw std::logic_error("web requests are sent from the main thread");
  const std::shared_ptr<detail::WebTransfer> t = transfer_;
  if (t->sent.load(std::memory_order_acquire)) throw std::logic_error("the web request has already been sent");
  // Abort and Wait compare their caller's thread with this one to decide whether they may publish
  // the outcome themselves.
  t->mainThread = std::this_thread::get_id();
  t->loop = &loop;
  if (t->done.load(std::memory_order_acquire)) {  // aborted before it was sent
    t->sent.store(true, std::memory_order_release);
    return;
  }
  // During shutdown nothing is given to the worker; the request is done at once as aborted, so
  // whoever awaits it is not left waiting.
  if (loop.IsShuttingDown()) {
    t->sent.store(true, std::memory_order_release);
    t->Publish(detail::WebOutcome::Aborted());
    return;
  }
  std::string failure;
  WebRequestResult kind = WebRequestResult::ConnectionError;
  // A request that cannot be set up ends with a failed outcome instead of an exception from here,
  // so callers handle it like any other failure. The kind is ConnectionError unless Configure puts
  // another one in its place.
  if (!t->Configure(failure, kind)) {
    t->sent.store(true, std::memory_order_release);
    detail::WebOutcome failed;
    failed.result = kind;
    failed.error = failure;
    t->Publish(std::move(failed));
    return;
  }
  std::shared_ptr<detail::WebWorker> worker = detail::WebWorker::For(loop);
  // The worker is stored before `sent` is released, so a thread that sees the request as sent can
  // also see which worker to cancel it on.
  t->worker = worker;
  t->sent.store(true, std::memory_order_release);
  // Counted before Submit, because the transfer may already be over on the worker's thread when
  // Submit returns.
  loop.AddBackgroundWork(+1);
  worker->Submit(t);
}

void WebRequest::Abort() {
  // On the main thread the outcome is published before Abort returns. From another thread a sent
  // request is only flagged and cancelled, and its outcome follows later. One not yet sent is
  // published as aborted straight away, and sending it afterwards starts no transfer.
  const std::shared_ptr<detail::WebTransfer> t = transfer_;
  if (t->done.load(std::memory_order_acquire)) return;
  if (std::this_thread::get_id() == t->mainThread) {
    // The transfer has ended on the worker and its outcome is on its way here: the reply
    // has come, so it stands. Aborting now would throw away an answer that the server
    // gave (a request's time-out running out in the frame before its reply is taken in).
    bool finished = false;
    {
      std::lock_guard lock(t->mutex);
      finished = t->finished;
    }
    // Publishing happens after the lock above has been released; Wait keeps to the same order.
    if (finished) {
      t->PublishFinished();
      return;
    }
  }
  t->abortRequested.store(true, std::memory_order_release);
  if (!t->sent.load(std::memory_order_acquire)) {
    t->Publish(detail::WebOutcome::Aborted());
    return;
  }
  // The transfer holds its worker weakly. If the worker is already gone there is nothing to
  // cancel.
  if (auto worker = t->worker.lock()) worker->Cancel(t);
  if (std::this_thread::get_id() == t->mainThread) t->Publish(detail::WebOutcome::Aborted());
}

void WebRequest::AbortDeferred() {
  // Flags and cancels like Abort but publishes nothing, so cancelling a token does not complete
  // the request inside the canceller's own call.
  const std::shared_ptr<detail::WebTransfer> t = transfer_;
  if (t->done.load(std::memory_order_acquire)) return;
  t->abortRequested.store(true, std::memory_order_release);
  if (auto worker = t->worker.lock()) worker->Cancel(t);
}

Task<> WebRequest::SendAsync(CancellationToken token) {
  // Keeps the request alive while the coroutine is suspended. The cancellation callback holds a
  // weak pointer instead, so a long-lived token does not prolong the request's life.
  const std::shared_ptr<WebRequest> self = shared_from_this();
  // Checked before sending, so an already cancelled token causes no traffic.
  token.ThrowIfCancellationRequested();
  // A request that was sent earlier is just awaited, not sent twice.
  if (!transfer_->sent.load(std::memory_order_acquire)) SendWebRequest();
  const std::shared_ptr<detail::WebTransfer> t = transfer_;
  CancellationRegistration registration = token.Register([weak = std::weak_ptr<WebRequest>(self)] {
    if (auto request = weak.lock()) request->AbortDeferred();
  });
  DoneAwaiter awaiter{t};
  co_await awaiter;
  registration.Dispose();
  // Shutdown and cancellation are tested before the outcome, so a cancelled caller gets the
  // cancellation even if the reply arrived successfully in the meantime.
  if (t->loop && t->loop->IsShuttingDown()) throw OperationCanceledException();
  token.ThrowIfCancellationRequested();
  const detail::WebOutcome& o = t->outcome;
  // The body goes along only with a protocol error, where it is the server's own answer; for other
  // failures the exception's text is empty.
  if (o.result != WebRequestResult::Success)
    throw WebRequestException(o.result, o.responseCode, o.error,
                              o.result == WebRequestResult::ProtocolError ? o.body : std::string());
}

bool WebRequest::Wait(std::chrono::milliseconds limit) {
  const std::shared_ptr<detail::WebTransfer> t = transfer_;
  if (t->done.load(std::memory_order_acquire)) return true;
  // An unsent request would never finish, so waiting for it is refused. One aborted before sending
  // is already done and has returned true above.
  if (!t->sent.load(std::memory_order_acquire)) throw std::logic_error("the web request has not been sent");
  std::unique_lock lock(t->mutex);
  if (std::this_thread::get_id() == t->mainThread) {
    // The main thread waits for `finished` as well, since the outcome is published on this very
    // thread: waiting for `done` alone would block until the limit. It then publishes the outcome
    // itself.
    if (!t->cv.wait_for(lock, limit, [&] { return t->finished || t->done.load(std::memory_order_acquire); }))
      return false;
    lock.unlock();
    t->PublishFinished();
    return true;
  }
  // Other threads must wait until the outcome has been published, so this can reach its limit
  // while the main thread is busy.
  return t->cv.wait_for(lock, limit, [&] { return t->done.load(std::memory_order_acquire); });
}

// --- the outcome ---------------------------------------------------------------------------------

bool WebRequest::isDone() const noexcept { return transfer_->done.load(std::memory_order_acquire); }

WebRequestResult WebRequest::result() const noexcept {
  // The acquire load in isDone comes before the outcome is read, so a caller that sees the request
  // as done also sees the complete outcome. An unsent request reports InProgress too.
  return isDone() ? transfer_->outcome.result : WebRequestResult::InProgress;
}

std::int64_t WebRequest::responseCode() const noexcept { return isDone() ? transfer_->outcome.responseCode : 0; }

const std::string& WebRequest::error() const noexcept {
  // A static empty string lets the method return a valid reference before there is an outcome.
  static const std::string kNone;
  return isDone() ? transfer_->outcome.error : kNone;
}

std::span<const std::uint8_t> WebRequest::data() const noexcept {
  const std::string& body = text();
  // Points into the stored body without copying it, so the span must not outlive the transfer.
  return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

const std::string& WebRequest::text() const noexcept {
  static const std::string kNone;
  return isDone() ? transfer_->outcome.body : kNone;
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
  std::optional<std::string> value;
  // Repeated headers are joined in their stored order: two fields with the values "a" and "b" give
  // "a, b". A missing header gives nullopt, while one present without a value gives an empty
  // string.
  for (const WebRequestHeader& h : GetResponseHeaders()) {
    if (!EqualsIgnoreCase(h.name, name)) continue;
    if (value) {
      *value += ", ";
      *value += h.value;
    } else {
      value = h.value;
    }
  }
  return value;
}

const std::vector<WebRequestHeader>& WebRequest::GetResponseHeaders() const noexcept {
  static const std::vector<WebRequestHeader> kNone;
  return isDone() ? transfer_->outcome.headers : kNone;
}

}  // namespace plat
