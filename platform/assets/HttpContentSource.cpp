/*
 * Fetches a URL with one GET request and returns its body as bytes. FetchAsync sets the request up
 * from the source's limits and passes it to the Fetch coroutine, which sends it, polls it once a
 * frame and turns its outcome into a result or an exception.
 */
#include "platform/assets/HttpContentSource.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/assets/AssetExceptions.h"
#include "platform/async/Awaitables.h"
#include "platform/net/WebRequest.h"

namespace plat {

namespace {

// Owns everything it uses (the request, the URL, the callback), so the source may be
// destroyed while a fetch runs.
Task<std::vector<std::uint8_t>> Fetch(std::shared_ptr<WebRequest> request, IRemoteContentSource::ProgressCallback progress,
                                      CancellationToken token) {
  token.ThrowIfCancellationRequested();
  request->SendWebRequest();
  std::uint64_t told = 0;
  while (!request->isDone()) {
    // Cancellation surfaces as an exception from the frame wait. The transfer is aborted before
    // rethrowing, so it does not run on with nobody waiting for it.
    try {
      co_await NextFrame(token);
    } catch (const OperationCanceledException&) {
      request->Abort();
      throw;
    }
    const std::uint64_t now = request->receivedBytes();
    // Told only when the count has changed and the request is still running. The final count is
    // left until success is known: counts of 40, 40 and then 100 at completion call back with 40
    // and 100.
    if (progress && now != told && !request->isDone()) {
      told = now;
      progress(static_cast<std::int64_t>(now));
    }
  }
  if (request->result() != WebRequestResult::Success) {
    throw ContentDownloadException(request->url(), request->error());
  }
  const auto body = request->data();
  if (progress && body.size() != told) progress(static_cast<std::int64_t>(body.size()));
  co_return std::vector<std::uint8_t>(body.begin(), body.end());
}

}  // namespace

Task<std::vector<std::uint8_t>> HttpContentSource::FetchAsync(std::string url, ProgressCallback progress,
                                                               CancellationToken token) {
  auto request = WebRequest::Get(std::move(url));
  // A limit of zero is not passed on, so the request keeps its own setting.
  if (timeout_.count() > 0) request->set_timeoutMilliseconds(timeout_);
  if (maxBytes_ > 0) request->set_maxResponseBytes(maxBytes_);
  return Fetch(std::move(request), std::move(progress), std::move(token));
}

}  // namespace plat
