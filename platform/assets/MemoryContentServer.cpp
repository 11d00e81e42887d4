/*
 * Imitates a content server from maps of bodies and failures keyed by URL. FetchAsync logs the
 * request and copies what is stored for the URL, and the Deliver coroutine then plays it out over
 * frames.
 */
#include "platform/assets/MemoryContentServer.h"

#include <algorithm>
#include <optional>

#include "platform/assets/AssetExceptions.h"
#include "platform/async/Awaitables.h"

namespace plat {

namespace {

// Takes copies of everything it needs, so the server may go away meanwhile.
Task<std::vector<std::uint8_t>> Deliver(std::string url, std::optional<std::vector<std::uint8_t>> body,
                                        std::optional<std::string> failure, std::int64_t step,
                                        IRemoteContentSource::ProgressCallback progress, CancellationToken token) {
  const auto size = body ? static_cast<std::int64_t>(body->size()) : 0;
  std::int64_t sent = 0;
  // The body of the loop runs at least once, so failures and empty bodies also take a frame. With
  // 10 bytes and a step of 4, progress is told 4, 8 and 10 over three frames.
  do {
    auto frame = NextFrame(token);
    co_await frame;
    // Checked before the body, so a failure wins even where a body is stored.
    if (failure) throw ContentDownloadException(url, *failure);
    if (!body) throw ContentDownloadException(url, "not found (404)");
    sent = step <= 0 ? size : std::min(size, sent + step);
    if (progress) progress(sent);
  } while (sent < size);
  co_return std::move(*body);
}

}  // namespace

void MemoryContentServer::Put(std::string url, std::vector<std::uint8_t> body) {
  bodies_.insert_or_assign(std::move(url), std::move(body));
}

void MemoryContentServer::Put(std::string url, std::string_view text) {
  Put(std::move(url), std::vector<std::uint8_t>(text.begin(), text.end()));
}

void MemoryContentServer::Remove(const std::string& url) { bodies_.erase(url); }

// Neither Put nor Remove lifts a failure set here.
void MemoryContentServer::FailWith(std::string url, std::string reason) {
  failures_.insert_or_assign(std::move(url), std::move(reason));
}

Task<std::vector<std::uint8_t>> MemoryContentServer::FetchAsync(std::string url, ProgressCallback progress,
                                                                 CancellationToken token) {
  // Logged before the lookup, so requests that go on to fail are listed too.
  requests_.push_back(url);
  // Copied at the time of the call: a Put or Remove during delivery affects later fetches only.
  std::optional<std::vector<std::uint8_t>> body;
  if (const auto it = bodies_.find(url); it != bodies_.end()) body = it->second;
  std::optional<std::string> failure;
  if (const auto it = failures_.find(url); it != failures_.end()) failure = it->second;
  return Deliver(std::move(url), std::move(body), std::move(failure), bytesPerFrame_, std::move(progress),
                 std::move(token));
}

}  // namespace plat
