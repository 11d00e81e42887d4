/*
 * Runs the HTTP transfers of a player loop on one worker thread around a curl multi handle and
 * brings their outcomes back to the loop. For finds or makes the worker; Submit and Cancel queue
 * under a mutex and wake Run, which drives libcurl. The curl callbacks collect headers and body in
 * the WebTransfer, which must be configured before it is submitted. When it ends, PrepareRedirect
 * may start another hop; otherwise MakeOutcome and Finish store the result and post it to the
 * loop, where Publish makes it final.
 */
#include "platform/net/WebWorker.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string_view>

namespace plat::detail {

namespace {

constexpr long kMaxRedirects = 32;
constexpr int kIdlePollMilliseconds = 1000;

std::string_view TrimLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// Counts `bytes` more of the response against the bound; false (and the transfer marked
// too large) when they do not fit.
bool Admit(WebTransfer& t, std::size_t bytes) {
  // Written as a subtraction because a sum could wrap around. With a bound of 100 and 90 taken in,
  // 10 more fit and 11 do not. A redirect does not reset the count, so the bound covers all hops
  // together.
  if (bytes > t.maxResponseBytes - t.receivedBytes) {
    t.tooLarge = true;
    return false;
  }
  t.receivedBytes += bytes;
  return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The status code of a status line ("HTTP/1.1 200 OK"); 0 when there is none.
long StatusOf(std::string_view statusLine) {
  const std::size_t space = statusLine.find(' ');
  if (space == std::string_view::npos) return 0;
  const std::string_view rest = statusLine.substr(space + 1);
  long status = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), status);
  return ec == std::errc() ? status : 0;
}

bool IsSuccessStatus(long status) { return status >= 200 && status <= 299; }

// The header block of one response has ended: for the final 2xx response, publish its
// length and hand its headers to the main thread.
void OnHeadersEnded(WebTransfer& t) {
  const long status = StatusOf(t.statusLine);
  if (!IsSuccessStatus(status)) return;
  std::int64_t length = -1;
  bool chunked = false;
  for (const WebRequestHeader& h : t.receivedHeaders) {
    if (EqualsNoCase(h.name, "Transfer-Encoding")) chunked = true;
    if (!EqualsNoCase(h.name, "Content-Length")) continue;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(h.value.data(), h.value.data() + h.value.size(), value);
    // The whole value has to be a number: "1200" counts, "12x" and "-5" are passed over. With
    // Transfer-Encoding present, -1 is stored whatever Content-Length says.
    if (ec == std::errc() && end == h.value.data() + h.value.size() && value >= 0) length = value;
  }
  t.expectedLength.store(chunked ? -1 : length, std::memory_order_release);
  if (!t.onResponseHeaders || t.loop == nullptr) return;
  // The headers are copied because the worker goes on using receivedHeaders. The weak pointer
  // keeps a queued call from prolonging the transfer's life, and the test of done drops a call
  // that comes too late.
  t.loop->Post([weak = t.weak_from_this(), status, headers = t.receivedHeaders] {
    const auto transfer = weak.lock();
    if (!transfer || transfer->done.load(std::memory_order_acquire) || !transfer->onResponseHeaders) return;
    transfer->onResponseHeaders(status, headers);
  });
}

// libcurl calls this on the worker for each header line. A return other than the byte count makes
// it fail the transfer, which is how a refused Admit stops an oversized response.
std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<WebTransfer*>(user);
  const std::size_t n = size * count;
  if (!Admit(t, n)) return 0;
  const std::string_view raw(data, n);
  if (raw.starts_with("HTTP/")) {
    // A new response begins (after a redirect or an interim 1xx): only the last one counts.
    t.statusLine = std::string(TrimLine(raw));
    t.receivedHeaders.clear();
    return n;
  }
  // A line that starts with a blank continues the header before it: "X-A: one" followed by " two"
  // is kept as "one two".
  if ((raw.front() == ' ' || raw.front() == '\t') && !t.receivedHeaders.empty()) {
    const std::string_view more = TrimLine(raw);
    if (!more.empty()) {
      t.receivedHeaders.back().value += ' ';
      t.receivedHeaders.back().value += more;
    }
    return n;
  }
  const std::string_view line = TrimLine(raw);
  if (line.empty()) {
    OnHeadersEnded(t);
    return n;
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return n;
  t.receivedHeaders.push_back(
      WebRequestHeader{std::string(TrimLine(line.substr(0, colon))), std::string(TrimLine(line.substr(colon + 1)))});
  return n;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<WebTransfer*>(user);
  const std::size_t n = size * count;
  // An open file means a download. The status is asked for with each chunk, since a redirect on
  // the way may have a body that must not reach the file.
  if (t.file != nullptr) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (IsSuccessStatus(status)) {
      if (!Admit(t, n)) return 0;
      if (std::fwrite(data, 1, n, t.file) != n) {
        t.writeFailed = true;
        return 0;
      }
      t.bodyBytes.fetch_add(n, std::memory_order_relaxed);
      t.bodyProgress.fetch_add(n, std::memory_order_relaxed);
      return n;
    }
    // Any other response's body stays in memory, within the bound of a plain request.
    if (n > WebRequest::kDefaultMaxResponseBytes - t.receivedBody.size()) {
      t.tooLarge = true;
      return 0;
    }
  }
  if (!Admit(t, n)) return 0;
  t.receivedBody.append(data, n);
  t.bodyProgress.fetch_add(n, std::memory_order_relaxed);
  return n;
}

// Called by libcurl just before each attempt of a transfer goes out. libcurl sends a
// request again, on a fresh connection, when the kept-alive connection it reused died
// before any byte of the reply came back; but the server may have read the request and
// done its work before the connection was lost. A read (GET) may go out again; any other
// request goes out once per send, and a second attempt is refused, so that the transfer
// ends as a connection error and only the caller's own retry, which it counts and logs,
// sends it again.
int OnBeforeAttempt(void* user, char*, char*, int, int) {
  auto& t = *static_cast<WebTransfer*>(user);
  // The first attempt raises the count from 0 to 1 and passes. A POST that gets to 2 is aborted,
  // and resendRefused tells MakeOutcome why.
  if (++t.attempts > 1 && t.method != "GET") {
    t.resendRefused = true;
    return CURL_PREREQFUNC_ABORT;
  }
  return CURL_PREREQFUNC_OK;
}

std::string Reason(CURLcode code, const char* detail) {
  std::string text = curl_easy_strerror(code);
  if (detail && *detail) {
    text += ": ";
    text += TrimLine(detail);
  }
  return text;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl failed to initialise");
  });
}

// Keeps a loop's worker alive while the loop runs, and stops it when the loop shuts down
// (the loop abandons every queued item then).
class LoopBinding final : public LoopItem {
 public:
  LoopBinding(PlayerLoop* loop, std::shared_ptr<WebWorker> worker) : loop_(loop), worker_(std::move(worker)) {}
  bool MoveNext() override { return true; }
  void Abandon() override;

  [[nodiscard]] PlayerLoop* loop() const noexcept { return loop_; }
  [[nodiscard]] const std::shared_ptr<WebWorker>& worker() const noexcept { return worker_; }

 private:
  PlayerLoop* loop_;
  std::shared_ptr<WebWorker> worker_;
};

std::mutex g_bindingsMutex;
std::vector<std::unique_ptr<LoopBinding>> g_bindings;

void LoopBinding::Abandon() {
  // Taking itself out of the list makes this call the owner of its own object. The lock is
  // released before Stop, whose join would otherwise hold up For on other loops.
  std::unique_ptr<LoopBinding> self;
  {
    std::lock_guard lock(g_bindingsMutex);
    auto it = std::find_if(g_bindings.begin(), g_bindings.end(), [this](const auto& b) { return b.get() == this; });
    if (it != g_bindings.end()) {
      self = std::move(*it);
      g_bindings.erase(it);
    }
  }
  PlayerLoop* loop = loop_;
  const std::shared_ptr<WebWorker> worker = worker_;
  // `self` (this) dies at the end of the scope; only locals are used from here on.
  for (auto& transfer : worker->Stop()) {
    // These transfers never went through Finish, so its steps happen here: the partial file is
    // deleted, the outcome published and the count of background work lowered.
    WebOutcome aborted = WebOutcome::Aborted();
    transfer->CloseDownload(aborted);
    transfer->Publish(std::move(aborted));
    loop->AddBackgroundWork(-1);
  }
}

}  // namespace

WebOutcome WebOutcome::Aborted() {
  WebOutcome o;
  o.result = WebRequestResult::ConnectionError;
  o.error = "Request aborted";
  return o;
}

// --- WebTransfer ---------------------------------------------------------------------------------

WebTransfer::~WebTransfer() {
  // A file still open here never reached CloseDownload, so it is incomplete and is deleted. The
  // easy handle goes before the header list because libcurl keeps a pointer to the list, not a
  // copy.
  if (file) {
    std::fclose(file);
    std::remove(downloadPath.c_str());
  }
  if (easy) curl_easy_cleanup(easy);
  if (headerList) curl_slist_free_all(headerList);
}

bool WebTransfer::Configure(std::string& failure, WebRequestResult& kind) {
  kind = WebRequestResult::ConnectionError;
  easy = curl_easy_init();
  if (!easy) {
    failure = "the transfer could not be created";
    return false;
  }
  bool hasContentType = false;
  for (const WebRequestHeader& h : headers) {
    // "Name:" with nothing after it tells libcurl to send no header of that name.
    const std::string line = h.name + ":" + (h.value.empty() ? "" : " " + h.value);
    // On failure curl_slist_append returns null and leaves the old list as it was, so headerList
    // is replaced only after the check.
    curl_slist* next = curl_slist_append(headerList, line.c_str());
    if (!next) {
      failure = "the request headers could not be stored";
      return false;
    }
    headerList = next;
    hasContentType = hasContentType || curl_strequal(h.name.c_str(), "Content-Type");
  }
  const auto addLine = [this](const char* line) {
    curl_slist* next = curl_slist_append(headerList, line);
    if (next) headerList = next;
    return next != nullptr;
  };
  // No "Expect: 100-continue" round trip, and no form type made up for an untyped POST.
  if (!addLine("Expect:") || (method != "GET" && !hasContentType && !addLine("Content-Type:"))) {
    failure = "the request headers could not be stored";
    return false;
  }

  // Milliseconds win when positive: 250 with 10 seconds set gives 250, and 0 gives 10000. A result
  // of 0 or less leaves the option unset, which means no limit.
  const long timeout = timeoutMilliseconds > 0 ? timeoutMilliseconds : static_cast<long>(timeoutSeconds) * 1000L;
  CURLcode rc = CURLE_OK;
  // Remembers the first error and skips the calls after it, so one check at the end is enough.
  // curl_easy_setopt is variadic, so values need the exact type it expects: 1L, not 1.
  const auto set = [&](CURLoption option, auto value) {
    if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
  };
  currentUrl = url;
  set(CURLOPT_URL, currentUrl.c_str());
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed by hand (PrepareRedirect), after checking where they lead.
  set(CURLOPT_FOLLOWLOCATION, 0L);
  set(CURLOPT_ERRORBUFFER, errorBuffer);
  set(CURLOPT_HEADERFUNCTION, &OnHeaderLine);
  set(CURLOPT_HEADERDATA, static_cast<void*>(this));
  set(CURLOPT_WRITEFUNCTION, &OnBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  set(CURLOPT_MAXFILESIZE_LARGE,
      static_cast<curl_off_t>(std::min<std::size_t>(maxResponseBytes, std::numeric_limits<curl_off_t>::max())));
  set(CURLOPT_HTTPHEADER, headerList);
  set(CURLOPT_PREREQFUNCTION, &OnBeforeAttempt);
  set(CURLOPT_PREREQDATA, static_cast<void*>(this));
  // The copy fixes the certificates for this transfer, whatever SetTrustBundle does later.
  // CURL_BLOB_COPY has libcurl store the bytes itself, and an empty bundle leaves the system's
  // store in use.
  trustBundle = TrustBundle();
  if (!trustBundle.empty()) {
    curl_blob blob{trustBundle.data(), trustBundle.size(), CURL_BLOB_COPY};
    set(CURLOPT_CAINFO_BLOB, &blob);
  }
  if (timeout > 0) set(CURLOPT_TIMEOUT_MS, timeout);
  // A POST takes this branch even with an empty body, other methods only with one; a DELETE
  // without a body is set up as a GET and then renamed. POSTFIELDS keeps a pointer, so body must
  // stay unchanged until the transfer ends.
  if (method == "POST" || (method != "GET" && !body.empty())) {
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    set(CURLOPT_POSTFIELDS, body.data());
  } else {
    set(CURLOPT_HTTPGET, 1L);
  }
  // PATCH, DELETE and the like: the method's name on the request line, the body as for a POST.
  if (method != "GET" && method != "POST") set(CURLOPT_CUSTOMREQUEST, method.c_str());
  if (rc != CURLE_OK) {
    failure = curl_easy_strerror(rc);
    return false;
  }
  if (!downloadPath.empty()) {
    // Opened last, because fopen empties an existing file: a request that fails in an earlier step
    // leaves it untouched.
    file = std::fopen(downloadPath.c_str(), "wbe");
    if (!file) {
      kind = WebRequestResult::DataProcessingError;
      failure = "the download file could not be opened: " + downloadPath;
      return false;
    }
  }
  return true;
}

void WebTransfer::CloseDownload(WebOutcome& result) {
  if (!file) return;
  // fclose writes out what stdio still buffers, so a full disk may show up only here, and a
  // success then becomes a data-processing error.
  const bool closed = std::fclose(file) == 0;
  file = nullptr;
  if (result.result == WebRequestResult::Success && !closed) {
    result = WebOutcome{};
    result.result = WebRequestResult::DataProcessingError;
    result.error = "the download file could not be written: " + downloadPath;
  }
  if (result.result != WebRequestResult::Success) std::remove(downloadPath.c_str());
}

void WebTransfer::Publish(WebOutcome result) {
  if (done.load(std::memory_order_acquire)) return;
  outcome = std::move(result);
  {
    // outcome is filled before done is set, so a thread that sees done with acquire order sees it
    // whole. Setting done under the mutex keeps a waiter that checks it there from missing the
    // notification.
    std::lock_guard lock(mutex);
    done.store(true, std::memory_order_release);
  }
  cv.notify_all();
  std::vector<std::function<void()>> callbacks;
  // The list is emptied before the calls, so each callback runs once, and a change one of them
  // makes to onDone cannot disturb the loop.
  callbacks.swap(onDone);
  for (auto& callback : callbacks) callback();
}

void WebTransfer::PublishFinished() {
  WebOutcome result;
  {
    std::lock_guard lock(mutex);
    // finished stays set, so a second call moves out an empty outcome; Publish drops it because
    // done is already true.
    if (!finished) return;
    result = std::move(finishedOutcome);
    finishedOutcome = WebOutcome{};
  }
  Publish(std::move(result));
}

WebOutcome WebTransfer::MakeOutcome(CURLcode code) {
  // A requested abort outranks even a complete response.
  if (abortRequested.load(std::memory_order_acquire)) return WebOutcome::Aborted();
  WebOutcome o;
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    o.responseCode = status;
    o.body = std::move(receivedBody);
    o.headers = std::move(receivedHeaders);
    // A 3xx with a redirect target arrives here when it was not followed, and it keeps its status
    // and body: "Redirect refused: HTTP/1.1 302 Found". A 304 without a target ends with its plain
    // status line.
    char* location = nullptr;
    curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
    if (status >= 200 && status <= 299) {
      o.result = WebRequestResult::Success;
    } else if (status >= 300 && status <= 399 && location != nullptr) {
      o.result = WebRequestResult::ProtocolError;
      o.error = (redirects >= kMaxRedirects ? "Too many redirects: " : "Redirect refused: ") +
                (statusLine.empty() ? "HTTP " + std::to_string(status) : statusLine);
    } else {
      o.result = WebRequestResult::ProtocolError;
      o.error = statusLine.empty() ? "HTTP " + std::to_string(status) : statusLine;
    }
    return o;
  }
  // The flags come before the code, because a callback that stops the transfer shows up in
  // libcurl's code only as a write error or an abort. An oversized body gives CURLE_WRITE_ERROR
  // with tooLarge set.
  if (resendRefused) {
    o.result = WebRequestResult::ConnectionError;
    o.error = "The connection was lost after the request went out; it was not sent again";
  } else if (writeFailed) {
    o.result = WebRequestResult::DataProcessingError;
    o.error = "the download file could not be written: " + downloadPath;
  } else if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    o.result = WebRequestResult::DataProcessingError;
    o.error = "Response exceeds the limit of " + std::to_string(maxResponseBytes) + " bytes";
  } else if (code == CURLE_BAD_CONTENT_ENCODING) {
    o.result = WebRequestResult::DataProcessingError;
    o.error = Reason(code, errorBuffer);
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    o.result = WebRequestResult::ConnectionError;
    o.error = "Request timeout";
  } else {
    o.result = WebRequestResult::ConnectionError;
    o.error = Reason(code, errorBuffer);
  }
  receivedBody.clear();
  // clear alone would keep the capacity, and the transfer may live on as long as its request.
  receivedBody.shrink_to_fit();
  receivedHeaders.clear();
  return o;
}

// True means that the easy handle now holds the new URL and has to be added to the multi handle
// again. When the redirect is refused, the response stays in place for MakeOutcome.
bool WebTransfer::PrepareRedirect(CURLcode code) {
  if (code != CURLE_OK || abortRequested.load(std::memory_order_acquire)) return false;
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  if (status < 300 || status > 399) return false;
  char* location = nullptr;
  // libcurl gives the target as an absolute URL, so even "Location: /b" can be compared by origin.
  // The text belongs to the handle and is copied before the handle changes.
  curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
  if (location == nullptr || redirects >= kMaxRedirects) return false;
  const std::string target = location;
  if (!IsRedirectAllowed(method, currentUrl, target)) return false;
  currentUrl = target;
  if (curl_easy_setopt(easy, CURLOPT_URL, currentUrl.c_str()) != CURLE_OK) return false;
  ++redirects;
  attempts = 0;  // the next hop is a request of its own
  receivedBody.clear();
  receivedHeaders.clear();
  statusLine.clear();
  return true;
}

namespace {

struct Origin {
  std::string scheme;
  std::string host;
  std::string port;
};

// The default port is filled in when the URL names none, so an https URL with :443 and one without
// have the same origin. Gives none when a part is missing.
std::optional<Origin> OriginOf(const std::string& url) {
  CURLU* handle = curl_url();
  if (handle == nullptr) return std::nullopt;
  std::optional<Origin> origin;
  if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    const auto part = [&](CURLUPart which, unsigned flags, std::string& out) {
      char* text = nullptr;
      if (curl_url_get(handle, which, &text, flags) != CURLUE_OK || text == nullptr) return false;
      out = text;
      curl_free(text);
      return true;
    };
    Origin o;
    if (part(CURLUPART_SCHEME, 0, o.scheme) && part(CURLUPART_HOST, 0, o.host) &&
        part(CURLUPART_PORT, CURLU_DEFAULT_PORT, o.port)) {
      for (char& c : o.scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (char& c : o.host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      origin = std::move(o);
    }
  }
  curl_url_cleanup(handle);
  return origin;
}

}  // namespace

namespace {

struct TrustBundleStore {
  std::mutex mutex;
  std::string bundle;
};

// A function-local static is built on first use, so it is ready even for calls made while other
// globals are being initialised.
TrustBundleStore& TrustStore() {
  static TrustBundleStore store;
  return store;
}

}  // namespace

void SetTrustBundle(std::string pem) {
  std::lock_guard lock(TrustStore().mutex);
  TrustStore().bundle = std::move(pem);
}

std::string TrustBundle() {
  std::lock_guard lock(TrustStore().mutex);
  return TrustStore().bundle;
}

bool IsRedirectAllowed(std::string_view method, const std::string& from, const std::string& to) {
  if (method != "GET") return false;
  // Both ends must be https: http to https on the same host is refused, as is a move from port 443
  // to 8443. A URL that does not parse is refused too.
  const auto source = OriginOf(from);
  const auto target = OriginOf(to);
  return source && target && source->scheme == "https" && target->scheme == "https" &&
         source->host == target->host && source->port == target->port;
}

// --- WebWorker -----------------------------------------------------------------------------------

WebWorker::WebWorker(PlayerLoop* loop) : loop_(loop) {
  // The order matters: libcurl is initialised before its first use, and multi_ exists before the
  // thread starts, because Run uses it at once.
  InitCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) throw std::runtime_error("libcurl could not create a multi handle");
  thread_ = std::thread([this] { Run(); });
}

WebWorker::~WebWorker() {
  // Stop joins the thread before multi_ is freed, since Run uses it until it returns.
  Stop();
  if (multi_) curl_multi_cleanup(multi_);
}

void WebWorker::Submit(std::shared_ptr<WebTransfer> transfer) {
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(transfer));
  }
  // curl_multi_wakeup may be called from another thread, unlike the other multi functions. If the
  // worker is not polling yet, its next poll returns at once, so a new transfer does not wait out
  // the idle time.
  curl_multi_wakeup(multi_);
}

void WebWorker::Cancel(std::shared_ptr<WebTransfer> transfer) {
  {
    std::lock_guard lock(mutex_);
    // While stopping, Run hands back the transfers it holds to be aborted, so a cancel has nothing
    // to add.
    if (stopping_) return;
    cancels_.push_back(std::move(transfer));
  }
  curl_multi_wakeup(multi_);
}

std::vector<std::shared_ptr<WebTransfer>> WebWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // A second Stop finds the thread joined and returns nothing. After the join the worker no longer
  // touches leftovers_, so it is read without the lock.
  if (!thread_.joinable()) return {};
  curl_multi_wakeup(multi_);
  thread_.join();
  return std::move(leftovers_);
}

void WebWorker::Finish(const std::shared_ptr<WebTransfer>& transfer, WebOutcome outcome) {
  // The file is closed first: that can still turn a success into an error, and a reader told of
  // success must find the file complete.
  transfer->CloseDownload(outcome);
  {
    std::lock_guard lock(transfer->mutex);
    transfer->finishedOutcome = std::move(outcome);
    transfer->finished = true;
  }
  transfer->cv.notify_all();
  // The work ends when the main thread has taken the outcome in, not when it is posted:
  // a stepped clock that saw the post consumed but the count still raised would wait for
  // a second post that never comes.
  PlayerLoop* loop = loop_;
  // Captures loop and not this, so the posted call does not need the worker to exist still; the
  // shared pointer keeps the transfer alive.
  loop->Post([transfer, loop] {
    loop->AddBackgroundWork(-1);
    transfer->PublishFinished();
  });
}

void WebWorker::Run() {
  for (;;) {
    std::vector<std::shared_ptr<WebTransfer>> incoming;
    std::vector<std::shared_ptr<WebTransfer>> cancels;
    bool stopping = false;
    {
      // Swapping the queues out keeps the lock short: libcurl and Finish run without it, so Submit
      // and Cancel do not wait for them.
      std::lock_guard lock(mutex_);
      incoming.swap(incoming_);
      cancels.swap(cancels_);
      stopping = stopping_;
    }
    if (stopping) {
      for (auto& [easy, transfer] : active_) {
        curl_multi_remove_handle(multi_, easy);
        leftovers_.push_back(transfer);
      }
      active_.clear();
      for (auto& transfer : incoming) leftovers_.push_back(std::move(transfer));
      return;
    }
    // Incoming goes before cancels: a transfer submitted and cancelled in the same round is then
    // already in active_ when its cancel is looked up.
    for (auto& transfer : incoming) {
      if (transfer->abortRequested.load(std::memory_order_acquire)) {
        Finish(transfer, WebOutcome::Aborted());
      } else if (curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
        WebOutcome failed;
        failed.result = WebRequestResult::ConnectionError;
        failed.error = "the transfer could not be started";
        Finish(transfer, std::move(failed));
      } else {
        active_.emplace(transfer->easy, transfer);
      }
    }
    for (auto& transfer : cancels) {
      auto it = active_.find(transfer->easy);
      if (it == active_.end()) continue;  // ended already, or refused when it came in
      // Finish gives the transfer away, and whoever drops the last reference frees the easy
      // handle, so it must have left the multi handle by then.
      curl_multi_remove_handle(multi_, transfer->easy);
      active_.erase(it);
      Finish(transfer, WebOutcome::Aborted());
    }

    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message is invalid once curl_multi_remove_handle has been called, so the handle and
      // the code are copied out first.
      CURL* easy = message->easy_handle;
      const CURLcode code = message->data.result;
      auto it = active_.find(easy);
      if (it == active_.end()) continue;
      std::shared_ptr<WebTransfer> transfer = std::move(it->second);
      active_.erase(it);
      curl_multi_remove_handle(multi_, easy);
      // On a redirect the same handle goes back in and the transfer stays active, with no outcome
      // posted.
      if (transfer->PrepareRedirect(code) && curl_multi_add_handle(multi_, easy) == CURLM_OK) {
        active_.emplace(easy, std::move(transfer));
        continue;
      }
      Finish(transfer, transfer->MakeOutcome(code));
    }
    // Sleeps until a socket is ready, a libcurl timer is due or a wakeup comes, for at most 1000
    // ms, so an idle worker does not spin.
    curl_multi_poll(multi_, nullptr, 0, kIdlePollMilliseconds, nullptr);
  }
}

std::shared_ptr<WebWorker> WebWorker::For(PlayerLoop& loop) {
  // The lock covers search and creation together, so two callers cannot make two workers for one
  // loop.
  std::lock_guard lock(g_bindingsMutex);
  for (const auto& binding : g_bindings) {
    if (binding->loop() == &loop) return binding->worker();
  }
  auto worker = std::make_shared<WebWorker>(&loop);
  auto binding = std::make_unique<LoopBinding>(&loop, worker);
  // The loop gets a plain pointer; g_bindings owns the binding until Abandon, and unique_ptr keeps
  // its address fixed when the vector grows.
  loop.AddItem(PlayerLoopTiming::PostLateUpdate, binding.get());
  g_bindings.push_back(std::move(binding));
  return worker;
}

}  // namespace plat::detail
