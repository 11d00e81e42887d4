#pragma once
// The web worker behind WebRequest (internal to platform/net): one thread per player loop
// driving every transfer of that loop on one curl multi handle, and the state a transfer
// shares between the main thread and that thread.

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/async/PlayerLoop.h"
#include "platform/net/WebRequest.h"

namespace plat::detail {

/// How a request ended, as the main thread reads it.
struct WebOutcome {
  WebRequestResult result = WebRequestResult::InProgress;
  std::int64_t responseCode = 0;
  std::string error;
  std::string body;
  std::vector<WebRequestHeader> headers;

  /// The outcome of an aborted transfer.
  [[nodiscard]] static WebOutcome Aborted();
};

class WebWorker;

/// One request's transfer. The main thread owns the request half; while the transfer runs
/// the worker owns the receiving half; the ended transfer crosses over under `mutex`.
struct WebTransfer : std::enable_shared_from_this<WebTransfer> {
  WebTransfer() = default;
  ~WebTransfer();
  WebTransfer(const WebTransfer&) = delete;
  WebTransfer& operator=(const WebTransfer&) = delete;

  // --- the request: main thread until sent, then read-only (curl reads it on the worker) ---
  std::string url;
  std::string method;
  std::string body;
  std::vector<WebRequestHeader> headers;
  int timeoutSeconds = 0;
  long timeoutMilliseconds = 0;
  std::size_t maxResponseBytes = WebRequest::kDefaultMaxResponseBytes;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::string downloadPath;  // a download's file; empty for a request kept in memory
  std::string trustBundle;   // tests' CA bundle; empty: libcurl's default store
  std::function<void(std::int64_t, const std::vector<WebRequestHeader>&)> onResponseHeaders;

  // --- set when sent ---
  std::atomic<bool> sent{false};
  std::thread::id mainThread;       // written before `sent`
  PlayerLoop* loop = nullptr;       // written before `sent`; valid until the loop shuts down
  std::weak_ptr<WebWorker> worker;  // written before `sent`
  std::atomic<bool> abortRequested{false};

  // --- the worker's, while the transfer runs ---
  std::string currentUrl;  // the URL of the hop now running (redirects followed by hand)
  long redirects = 0;
  std::string receivedBody;
  std::vector<WebRequestHeader> receivedHeaders;
  std::string statusLine;
  std::size_t receivedBytes = 0;
  bool tooLarge = false;
  std::FILE* file = nullptr;  // a download's open file: main thread until sent, then the worker's
  bool writeFailed = false;
  int attempts = 0;            // attempts libcurl made of the current hop
  bool resendRefused = false;  // a second attempt of a request that is not a GET was refused

  // --- progress, written by the worker, read anywhere ---
  std::atomic<std::uint64_t> bodyBytes{0};
  // Body bytes of any response taken in so far (memory or file), for progress.
  std::atomic<std::uint64_t> bodyProgress{0};
  std::atomic<std::int64_t> expectedLength{-1};

  // --- handed from the worker to the main thread ---
  std::mutex mutex;
  std::condition_variable cv;
  bool finished = false;  // `finishedOutcome` holds the worker's outcome
  WebOutcome finishedOutcome;

  // --- the main thread's once done ---
  WebOutcome outcome;  // written once, before `done`
  std::atomic<bool> done{false};
  std::vector<std::function<void()>> onDone;

  /// Builds the curl handle for the request and opens a download's file (main thread,
  /// before it is sent); false, with the reason in `failure` and the ending in `kind`, when
  /// libcurl refuses it or the file cannot be opened.
  bool Configure(std::string& failure, WebRequestResult& kind);
  /// Closes a download's file, keeping it only when `outcome` is a success; a file that
  /// fails to close turns the success into a data-processing error. Nothing for a request
  /// kept in memory. Worker thread (or the main thread once the worker let go of it).
  void CloseDownload(WebOutcome& outcome);
  /// Makes `result` the request's outcome and runs the completion callbacks, unless the
  /// request is already done. Main thread (or any thread for a request never sent).
  void Publish(WebOutcome result);
  /// Publishes what the worker handed over, if it has. Main thread.
  void PublishFinished();
  /// The outcome of the ended transfer from libcurl's code (worker thread).
  [[nodiscard]] WebOutcome MakeOutcome(CURLcode code);
  /// For an ended hop answered with a redirect that may be followed: points the handle at
  /// the redirect's target, clears what the hop received and answers true (worker thread,
  /// the handle out of the multi handle). False when the hop is not a redirect to follow;
  /// MakeOutcome then reports a refused redirect as a protocol error.
  bool PrepareRedirect(CURLcode code);
};

/// Whether a redirect of a `method` request from `from` to `to` is followed: never for a
/// POST (its body and headers, the access token among them, would go along), otherwise
/// only from https to the same origin (scheme, host and port; default ports filled in).
[[nodiscard]] bool IsRedirectAllowed(std::string_view method, const std::string& from, const std::string& to);

/// The thread and curl multi handle that run the transfers of one player loop.
class WebWorker {
 public:
  explicit WebWorker(PlayerLoop* loop);
  ~WebWorker();
  WebWorker(const WebWorker&) = delete;
  WebWorker& operator=(const WebWorker&) = delete;

  /// Hands a configured transfer to the worker (any thread).
  void Submit(std::shared_ptr<WebTransfer> transfer);
  /// Asks the worker to drop a running transfer and finish it as aborted (any thread).
  void Cancel(std::shared_ptr<WebTransfer> transfer);
  /// Stops and joins the thread; returns the transfers that never ended (their handles
  /// already out of the multi handle). Main thread; later calls return nothing.
  std::vector<std::shared_ptr<WebTransfer>> Stop();

  /// The worker of `loop`, made on first use; it is stopped, and its transfers ended
  /// aborted, when the loop shuts down. Main thread.
  [[nodiscard]] static std::shared_ptr<WebWorker> For(PlayerLoop& loop);

 private:
  void Run();
  void Finish(const std::shared_ptr<WebTransfer>& transfer, WebOutcome outcome);

  PlayerLoop* loop_;
  CURLM* multi_ = nullptr;
  std::thread thread_;

  std::mutex mutex_;
  std::vector<std::shared_ptr<WebTransfer>> incoming_;
  std::vector<std::shared_ptr<WebTransfer>> cancels_;
  bool stopping_ = false;

  // The worker thread's own; read by Stop after the join.
  std::unordered_map<CURL*, std::shared_ptr<WebTransfer>> active_;
  std::vector<std::shared_ptr<WebTransfer>> leftovers_;
};

/// The CA bundle (PEM) later transfers use in place of libcurl's default store (empty:
/// the default store).
void SetTrustBundle(std::string pem);
/// The bundle SetTrustBundle made; empty when none.
[[nodiscard]] std::string TrustBundle();

}  // namespace plat::detail
