/*
 * Carries one GraphQL operation from its place in the queue to a classified reply, as a coroutine
 * on the player loop. A request waits for its turn, loads the transport with headers and time-out,
 * then loops over attempts. Each attempt takes a new number in the shared reply slot; the
 * transport's callback stores the outcome there while the coroutine polls the completion flag.
 * Transport failures end, repeat or ask the player inside the loop, and a received reply leaves it
 * for the error hook. The transport must be attached before the configuration phase, which writes
 * the endpoint straight to it.
 */
#include "framework/data/graphql/GraphQLRequestSender.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/graphql/GraphQLExtraData.h"
#include "framework/data/graphql/GraphQLMessagePackResult.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"

namespace kiv {

namespace {

constexpr const char* kSystemName = "GraphQLRequestSender";

// Clears the in-flight flag however the request ends.
struct ExecuteScope {
  // Copying is deleted because a copy's destructor would clear the flag while the request still
  // runs.
  bool& flag;
  explicit ExecuteScope(bool& f) : flag(f) { flag = true; }
  ~ExecuteScope() { flag = false; }
  ExecuteScope(const ExecuteScope&) = delete;
  ExecuteScope& operator=(const ExecuteScope&) = delete;
};

/// The operation a query text asks for: the first field it selects ("pollGame" of
/// "mutation { pollGame { ... } }"); "?" when there is none.
std::string OperationName(const std::string& query) {
  // In "mutation ($hitId: ID!) { catchZavo(hitId: $hitId) { ... } }" the scan starts after the
  // first brace, skips the space and stops at the parenthesis, giving "catchZavo".
  std::size_t at = query.find('{');
  if (at == std::string::npos) return "?";
  ++at;
  while (at < query.size() && std::isspace(static_cast<unsigned char>(query[at]))) ++at;
  std::size_t end = at;
  while (end < query.size() && (std::isalnum(static_cast<unsigned char>(query[end])) || query[end] == '_')) ++end;
  return end > at ? query.substr(at, end - at) : std::string("?");
}

/// A transport failure in a line that names the operation and the address, with the
/// transport's own words ("Http returend 0") and what comes next.
void LogTransportFailure(const std::string& query, const std::string& url,
                         const std::shared_ptr<const MessagePackData>& record, const std::string& next) {
  std::string what = "no reply";
  if (record) {
    if (const auto* failure = dynamic_cast<const GraphQLMessagePackError*>(record->Result().get()))
      what = failure->Message();
  }
  plat::Debug::Log("network failure: " + OperationName(query) + " at " + url + ": " + what + "; " + next);
}

}  // namespace

void GraphQLRequestSender::ReplySlot::Store(std::uint64_t forAttempt, std::shared_ptr<const MessagePackData> reply,
                                            bool isError) {
  std::lock_guard lock(mutex);
  if (forAttempt != attempt) return;  // the reply of an attempt nobody waits for any more
  if (isError)
    error = true;
  else
    record = std::move(reply);
  // Set last and with release order, paired with the acquire load in the wait, so a waiter that
  // sees true also finds the outcome written.
  complete.store(true, std::memory_order_release);
}

plat::Task<> GraphQLRequestSender::OnAllServiceInitializedAsync(plat::CancellationToken token) {
  co_await ServiceMonoBehaviourBase::OnAllServiceInitializedAsync(token);
  timeOutSec_ = KivConfig::Int(Kiv::H("GraphQL.TimeOutSec"), DefaultTimeOutSec);
  retryMaxCount_ = KivConfig::Int(Kiv::H("GraphQL.RetryMaxCount"), DefaultRetryMaxCount);
  retryIntervalSec_ = KivConfig::Int(Kiv::H("GraphQL.RetryIntervalSec"), DefaultRetryIntervalSec);
  if (auto http = graphQLHttp_.lock()) {
    // Overwrites an address given earlier through SetEndPointUrl, so such a call has to come after
    // this phase.
    http->URL = KivConfig::String(Kiv::H("GraphQL.EndPoint"), std::string());
    http->TimeOutTime = timeOutSec_;
  }
}

void GraphQLRequestSender::SetRetryPolicy(std::int32_t timeOutSec, std::int32_t retryMaxCount,
                                          std::int32_t retryIntervalSec) {
  timeOutSec_ = timeOutSec;
  retryMaxCount_ = retryMaxCount;
  retryIntervalSec_ = retryIntervalSec;
}

void GraphQLRequestSender::SetEndPointUrl(const std::string& url) {
  if (auto http = graphQLHttp_.lock()) http->URL = url;
}

void GraphQLRequestSender::SetTimeOutTime(std::int32_t seconds) {
  if (auto http = graphQLHttp_.lock()) http->TimeOutTime = seconds;
}

void GraphQLRequestSender::AddDefaultHeaderValue(const std::string& key, const std::string& value, bool isOverride) {
  if (isOverride)
    std::erase_if(defaultHeaders_, [&](const Header& header) { return header.key == key; });
  defaultHeaders_.push_back(Header{key, value});
}

void GraphQLRequestSender::ClearDefaultHeaderValue() {
  defaultHeaders_.clear();
  if (auto http = graphQLHttp_.lock()) http->Headers.clear();
}

void GraphQLRequestSender::HandleMessagePackResponse(std::shared_ptr<const MessagePackData> record,
                                                     const std::string& error) {
  std::uint64_t attempt = 0;
  {
    std::lock_guard lock(slot_->mutex);
    // The lock is released before Store, which takes the same non-recursive mutex. Whatever
    // arrives here counts for the newest attempt, unlike the callback in SendRequestAsync, which
    // carries its own number.
    attempt = slot_->attempt;
  }
  slot_->Store(attempt, std::move(record), !error.empty());
}

plat::Task<std::shared_ptr<GraphQLResponse>> GraphQLRequestSender::SendRequestAsync(
    std::string query, nlohmann::ordered_json variables, std::vector<Header> additionalHeaders, bool isEnableRetry,
    std::shared_ptr<IDataApiExtraData> extraData, plat::CancellationToken token) {
  if (variables.is_null()) variables = nlohmann::ordered_json::object();
  auto response = std::make_shared<GraphQLResponse>(query, variables);
  response->ResultType = GraphQLResultType::Success;
  if (auto http = graphQLHttp_.lock()) response->URL = http->URL;

  // A request cancelled during this wait has not yet built its ExecuteScope, so it leaves the
  // running request's flag alone.
  if (isExecute_) {
    auto turn = plat::WaitUntil([this] { return !isExecute_; }, plat::PlayerLoopTiming::Update, token);
    co_await turn;
  }
  ExecuteScope executing(isExecute_);

  // A strong reference for the whole request, so the transport outlives every suspension even if
  // its scene drops it.
  const std::shared_ptr<GraphQLHttp> http = graphQLHttp_.lock();
  if (!http) throw std::logic_error("GraphQLRequestSender has no GraphQLHttp transport");
  http->Headers = defaultHeaders_;
  if (!defaultAccept_.empty())
    http->Accept = defaultAccept_;
  else
    http->SetDefaultAccept();
  http->ContentType = defaultContentType_.empty() ? std::string(GraphQLHttp::DefaultContentType) : defaultContentType_;
  http->Headers.insert(http->Headers.end(), additionalHeaders.begin(), additionalHeaders.end());

  const auto graphQLExtra = std::dynamic_pointer_cast<GraphQLExtraData>(extraData);
  // The callback captures this pointer instead of the sender, so a reply that comes after the
  // sender is destroyed still has a valid slot to write to.
  const std::shared_ptr<ReplySlot> slot = slot_;
  std::int32_t retryNumber = 0;
  std::uint64_t attempt = 0;
  {
    std::lock_guard lock(slot->mutex);
    slot->record.reset();
  }

  while (true) {
    {
      std::lock_guard lock(slot->mutex);
      // Raising the number and clearing the flags under one lock leaves no gap for an older reply:
      // it is either stored before, and its flags wiped here, or refused by Store afterwards.
      attempt = ++slot->attempt;
      slot->error = false;
      slot->complete.store(false, std::memory_order_relaxed);
    }
    // Restarted for each attempt, so the times describe the last one and leave out earlier
    // attempts and pauses.
    response->SendTime = plat::DateTime::Now();
    response->StartStopwatch();
    const std::int32_t timeOut =
        graphQLExtra && graphQLExtra->TimeOutSecOverride ? *graphQLExtra->TimeOutSecOverride : timeOutSec_;
    // With 10 s and three retries the attempts get 10, 20, 30 and 40 s; an override of 5 s gives
    // 5, 10, 15 and 20 s.
    http->TimeOutTime = timeOut * (retryNumber + 1);

    auto started = http->ExecuteQuery(query, variables,
                                      [slot, attempt](std::shared_ptr<const MessagePackData> record,
                                                      const std::string& error) {
                                        slot->Store(attempt, std::move(record), !error.empty());
                                      });
    co_await started;
    // The end of ExecuteQuery's task is not taken as the reply; only the completion flag is.
    // Polling it on Update also brings the coroutine back to the player loop when the callback ran
    // on a pool thread.
    auto reply = plat::WaitUntil([slot] { return slot->complete.load(std::memory_order_acquire); },
                                 plat::PlayerLoopTiming::Update, token);
    co_await reply;

    std::shared_ptr<const MessagePackData> record;
    bool error = false;
    {
      std::lock_guard lock(slot->mutex);
      record = slot->record;
      error = slot->error;
    }
    if (!error) {
      response->ReceiveTime = plat::DateTime::Now();
      response->StopStopwatch();
      response->HttpHeaders = http->Headers;
      response->MessagePackData = record;
    }
    // An empty reply without an error text counts as received and leaves the loop. A record of
    // another type than GQL_DATA is a transport failure, though the response already holds it.
    if (!error && (!record || record->Type() == MessageType::GQL_DATA)) break;

    // A transport failure.
    if (graphQLExtra && graphQLExtra->IsDisableFatalError) {
      LogTransportFailure(query, http->URL, record, "not retried (the caller handles it)");
      response->ResultType = GraphQLResultType::Error;
      co_return response;
    }
    if (!isEnableRetry) {
      LogTransportFailure(query, http->URL, record, "not retried");
      response->ResultType = GraphQLResultType::Error;
      co_return response;
    }
    // With a maximum of 3 this passes for retryNumber 0, 1 and 2, so four attempts are made before
    // the player is asked.
    if (retryNumber < retryMaxCount_) {
      LogTransportFailure(query, http->URL, record,
                          "retry " + std::to_string(retryNumber + 1) + " of " + std::to_string(retryMaxCount_) +
                              " in " + std::to_string(retryIntervalSec_) + " s");
      ++retryNumber;
      auto pause = plat::Delay(std::chrono::milliseconds(std::int64_t{retryIntervalSec_} * 1000),
                               plat::DelayType::DeltaTime, plat::PlayerLoopTiming::Update, token);
      co_await pause;
      continue;
    }

    LogTransportFailure(query, http->URL, record, "retries used up; asking the player (NetWorkError)");
    if (DataUiHook::closeLoading) DataUiHook::closeLoading(true);
    // Without a dialog hook the answer stays Cancel and the failure is reported as fatal.
    std::int64_t answer = Kiv::H("Cancel");
    if (DataUiHook::openConfirmDialog) {
      auto dialog = DataUiHook::openConfirmDialog("NetWorkError", token);
      answer = co_await dialog;
    }
    if (answer == Kiv::H("Decision")) {
      if (DataUiHook::openLoading) DataUiHook::openLoading();
      // Starts a full new round: the time-out is back to its base value and all retries are
      // available again. No count limits the rounds.
      retryNumber = 0;
      continue;
    }
    if (answer == Kiv::H("Cancel"))
      KivEvent::OnError("F0002", kSystemName, "", "http network error.", true, plat::CurrentStackTrace());
    // No answer: a cancelled wait ends as a cancellation, anything else as a failed request.
    token.ThrowIfCancellationRequested();
    response->ResultType = GraphQLResultType::Error;
    co_return response;
  }

  // Classification of a reply.
  const std::shared_ptr<const MessagePackData>& record = response->MessagePackData;
  // A missing record skips this return and reaches the hook, which therefore has to accept null.
  if (record && record->Result()->Errors().empty()) co_return response;
  if (!OnCheckProjectErrorFunc) co_return response;
  switch (OnCheckProjectErrorFunc(record, isSkipAll_, extraData)) {
    case GraphQLRequestSenderCheckProjectErrorType::Success:
      break;
    case GraphQLRequestSenderCheckProjectErrorType::Cancel:
      response->ResultType = GraphQLResultType::Cancel;
      response->CancelMessage = KivGraphQL::GetErrorMessage(record);
      break;
    case GraphQLRequestSenderCheckProjectErrorType::Error:
      response->ResultType = GraphQLResultType::Error;
      KivEvent::OnError("F0003", kSystemName, "", "graph ql syntax error." + KivGraphQL::GetErrorMessage(record), true,
                        plat::CurrentStackTrace());
  }
  co_return response;
}

}  // namespace kiv
