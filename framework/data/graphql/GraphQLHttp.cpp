/*
 * Sends GraphQL queries over HTTP and turns each reply into a record for the caller's callback. A
 * query is written as JSON text on the calling thread and waits in a locked queue. Update takes
 * the whole queue over, posts each entry and then polls the running requests once per call, adding
 * up their time. A request that has ended goes to Finish, which logs a failure status and then
 * builds the record and calls the callback, either inside Update or on a pool thread.
 */
#include "framework/data/graphql/GraphQLHttp.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <utility>

#include "framework/data/json/JsonNumberText.h"
#include "platform/async/PlayerLoop.h"
#include "platform/async/ThreadPool.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace kiv {

namespace {

constexpr const char* kFailurePrefix = "Http returend ";

// Gives the logged exception and the failure record the same text: status 404 reads "Http returend
// 404" in both.
std::string FailureMessage(std::int64_t status) { return kFailurePrefix + std::to_string(status); }

// The headers to send: empty values left out, repeated names joined with ", " in order.
std::vector<Header> MergedHeaders(const std::vector<Header>& headers) {
  std::vector<Header> merged;
  for (const Header& header : headers) {
    // Dropping empty values before the join keeps a stray ", " out of a merged value.
    if (header.value.empty()) continue;
    // Names are compared exactly, so "accept" and "Accept" stay two entries. The list A:1, B:2,
    // A:3 becomes A:"1, 3", B:"2", with A keeping its first place.
    auto same = std::find_if(merged.begin(), merged.end(), [&](const Header& h) { return h.key == header.key; });
    if (same == merged.end())
      merged.push_back(header);
    else
      same->value += ", " + header.value;
  }
  return merged;
}

}  // namespace

std::string GraphQLHttp::NewGuid() {
  std::array<std::uint8_t, 16> bytes{};
  plat::FillRandomBytes(bytes);
  // Only the high four bits are replaced: a random 0xab becomes 0x4b, so the third group starts
  // with "4".
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
  // Only the top two bits are replaced: 0xff becomes 0xbf, so the fourth group starts with 8, 9, a
  // or b.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  std::string text;
  text.reserve(36);
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, 36 characters with the
    // hyphens.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0x0f]);
  }
  return text;
}

nlohmann::ordered_json GraphQLHttp::CreateQueryPayload(const std::string& query,
                                                       const nlohmann::ordered_json& variables) {
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  payload["query"] = query;
  payload["variables"] = variables;
  return payload;
}

plat::Task<bool> GraphQLHttp::ExecuteQuery(const std::string& query, const nlohmann::ordered_json& variables,
                                           MessagePackCallback callback) {
  return StartQuery(NewGuid(), CreateQueryPayload(query, variables), std::move(callback));
}

plat::Task<bool> GraphQLHttp::ExecuteQuery(const std::string& id, const std::string& query,
                                           const nlohmann::ordered_json& variables, MessagePackCallback callback) {
  return StartQuery(id, CreateQueryPayload(query, variables), std::move(callback));
}

plat::Task<bool> GraphQLHttp::ExecuteQuery(const std::string& query, const nlohmann::ordered_json& variables,
                                           MessagePackCallback callback, std::string& id) {
  // Set before the query is queued, so the caller's id is in place before the callback can run.
  id = NewGuid();
  return StartQuery(id, CreateQueryPayload(query, variables), std::move(callback));
}

plat::Task<bool> GraphQLHttp::StartQuery(const std::string& id, nlohmann::ordered_json payload,
                                         MessagePackCallback callback) {
  // Text that is not UTF-8 cannot be sent as JSON: the dump throws here, to the caller.
  // Exact numbers (decimal amounts) go out as their own digits.
  std::string body = JsonNumberText::DumpJson(payload, 2);
  // The payload is kept beside its text because the reply record carries it. The text is made
  // before the lock is taken, so a dump that throws leaves nothing queued.
  Queued queued{id, std::move(payload), std::move(body), std::move(callback), {}};
  // The task has to be taken before `queued` is moved into the queue; after that another thread's
  // Update may already own the entry.
  plat::Task<bool> started = queued.started.GetTask();
  {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(queued));
  }
  return started;
}

std::size_t GraphQLHttp::PendingCount() const {
  std::lock_guard lock(queueMutex_);
  return queue_.size() + running_.size();
}

void GraphQLHttp::Update() {
  std::deque<Queued> starting;
  {
    std::lock_guard lock(queueMutex_);
    // Swapping keeps the lock short and lets the requests start without it. A callback run by a
    // failed start may therefore queue another query without deadlocking; that query waits for the
    // next Update.
    starting.swap(queue_);
  }
  for (Queued& queued : starting) StartRequest(queued);

  const double step = plat::Time::deltaTime();
  for (std::size_t i = 0; i < running_.size();) {
    Running& run = running_[i];
    if (!run.request->isDone()) {
      // A request started in this same Update already counts this frame's step. With a time-out of
      // 10 and steps of 0.5, the abort comes on the 20th pass.
      run.elapsed += step;
      if (run.elapsed >= run.timeout) {
        plat::Debug::LogWarning("GraphQL request timeout.");
        run.request->Abort();
      }
    }
    // Asked again because Abort may have ended the request, which is then finished in this same
    // pass. One that is still not done stays in the list and is aborted again next frame.
    if (!run.request->isDone()) {
      ++i;
      continue;
    }
    // The entry leaves the list before its callback can run, and `run` is dangling after the
    // erase, so only `done` is used from here. The index stays put: when entry 1 of three is
    // erased, the former entry 2 is now at 1.
    Running done = std::move(run);
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
    const auto data = done.request->data();
    // The bytes are copied because a pool thread may read them after `done` has been destroyed.
    Finish(std::move(done.id), std::move(done.payload), std::move(done.callback), done.request->responseCode(),
           std::vector<std::uint8_t>(data.begin(), data.end()));
  }
}

void GraphQLHttp::StartRequest(Queued& queued) {
  try {
    // URL, headers, time-out and bounds are read here and not when the query was queued, so a
    // change made in between applies to waiting queries too.
    auto request = plat::WebRequest::Post(URL, queued.body, ContentType.empty() ? DefaultContentType : ContentType);
    request->set_timeout(TimeOutTime);
    request->set_maxResponseBytes(ReplyBounds.maxBytes);
    // An empty value also keeps libcurl's own "Accept: */*" away.
    request->SetRequestHeader("Accept", Accept);
    for (const Header& header : MergedHeaders(Headers)) request->SetRequestHeader(header.key, header.value);
    request->SendWebRequest();
    // The fields are moved out only after sending, so that a throw from the steps above leaves
    // them whole for the catch block.
    running_.push_back(Running{std::move(queued.id), std::move(queued.payload), std::move(queued.callback),
                               std::move(request), 0.0, static_cast<double>(TimeOutTime)});
    queued.started.TrySetResult(true);
  } catch (const std::exception& e) {
    plat::Debug::LogError(std::string("GraphQL request could not start: ") + e.what());
    // Status -1 stands for a request that never started. Unless it is a listed forced success, the
    // caller gets a GQL_EXCEPTION record whose text is "Http returend -1".
    Finish(std::move(queued.id), std::move(queued.payload), std::move(queued.callback), -1, {});
    queued.started.TrySetResult(false);
  }
}

std::shared_ptr<const MessagePackData> GraphQLHttp::BuildRecord(const std::string& id, std::int64_t status,
                                                                std::span<const std::uint8_t> body,
                                                                const nlohmann::ordered_json& payload,
                                                                const std::vector<std::int64_t>& forceSuccess,
                                                                const MessagePackBounds& bounds) {
  // One copy of the body, shared by the record and the decoded result.
  auto org = std::make_shared<const std::vector<std::uint8_t>>(body.begin(), body.end());
  const bool success =
      status == 200 || std::find(forceSuccess.begin(), forceSuccess.end(), status) != forceSuccess.end();
  if (success) {
    // The decoded result takes its share of `org` first; the record then receives the last local
    // one by move.
    auto result = std::make_shared<const GraphQLMessagePackResult>(GraphQLMessagePackResult::Decode(org, bounds));
    return std::make_shared<const MessagePackData>(id, MessageType::GQL_DATA, std::move(result), payload,
                                                   std::move(org));
  }
  // 503 gives the fatal type, while 404 or -1 gives the plain one. The body is kept undecoded in
  // the record.
  const MessageType type =
      status >= 500 && status < 600 ? MessageType::GQL_FATAL_EXCEPTION : MessageType::GQL_EXCEPTION;
  auto error = std::make_shared<const GraphQLMessagePackError>(std::to_string(status), FailureMessage(status));
  return std::make_shared<const MessagePackData>(id, type, std::move(error), payload, std::move(org));
}

void GraphQLHttp::Finish(std::string id, nlohmann::ordered_json payload, MessagePackCallback callback,
                         std::int64_t status, std::vector<std::uint8_t> body) {
  const bool success = status == 200 ||
                       std::find(ForceSuccessCode.begin(), ForceSuccessCode.end(), status) != ForceSuccessCode.end();
  // Logged here, on the thread that runs Update, even when the record is built on the pool and
  // even when there is no callback.
  if (!success) LogException(GraphQLException(FailureMessage(status)));

  // The loop whose pool finishes the reply, when the pool does.
  plat::PlayerLoop* loop = UseThreadPool ? &plat::PlayerLoop::Require() : nullptr;
  // Captures copies of the settings and not the component, so it can run on a pool thread while
  // the component changes. A null `loop` means that it runs inline.
  auto complete = [id = std::move(id), payload = std::move(payload), callback = std::move(callback),
                   body = std::move(body), status, force = ForceSuccessCode, bounds = ReplyBounds, loop] {
    if (!callback) return;
    // A failure of the callback's second call is reported as the engine reports callback
    // failures, on the main thread.
    const auto guarded = [loop](auto&& call) {
      try {
        call();
      } catch (...) {
        // Holding the exception by pointer keeps it alive until the main loop runs the posted
        // report.
        std::exception_ptr failure = std::current_exception();
        if (loop != nullptr)
          loop->Post([failure] { plat::Engine::ReportException(failure); });
        else
          plat::Engine::ReportException(failure);
      }
    };
    const auto build = [&] { return BuildRecord(id, status, body, payload, force, bounds); };
    std::shared_ptr<const MessagePackData> record;
    try {
      record = build();
    } catch (const std::exception& e) {
      // A body that cannot be decoded reaches the caller as a null record with the reason.
      guarded([&] { callback(nullptr, e.what()); });
      return;
    }
    try {
      callback(record, std::string());
    } catch (const std::exception& e) {
      const std::string message = e.what();
      // A callback that throws is called a second time, with a newly built record and its own
      // error message, so it must cope with two calls for one reply.
      guarded([&] { callback(build(), message); });
    }
  };
  if (loop != nullptr) {
    // The empty post afterwards wakes a main thread that waits for the loop's work to come back.
    loop->Pool().Submit([loop, complete = std::move(complete)] {
      complete();
      loop->Post([] {});
    });
  } else {
    complete();
  }
}

}  // namespace kiv
