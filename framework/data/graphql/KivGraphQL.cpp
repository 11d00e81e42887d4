/*
 * Lets static callers reach the current request sender through one file-wide slot. The constructor
 * fills the slot and Dispose empties it, while the static methods look the sender up anew on each
 * call.
 */
#include "framework/data/graphql/KivGraphQL.h"

#include "framework/core/facade/FacadeSlot.h"
#include "framework/data/messagepack/MessagePackBounds.h"

namespace kiv {

namespace {

FacadeSlot<GraphQLRequestSender> g_sender{"KivGraphQL"};

}  // namespace

KivGraphQL::KivGraphQL(const std::shared_ptr<GraphQLRequestSender>& sender) : bound_(sender) {
  g_sender.Bind(sender, this);
}

KivGraphQL::~KivGraphQL() { Dispose(); }

void KivGraphQL::Dispose() noexcept {
  // Passing `this` names the binding to undo, so an old instance disposed late leaves a newer
  // one's sender in place. Runs again from the destructor after an explicit Dispose.
  g_sender.Unbind(this);
  bound_.reset();
}

plat::Task<std::shared_ptr<GraphQLResponse>> KivGraphQL::SendRequestAsync(
    std::string query, nlohmann::ordered_json variables, std::vector<Header> additionalHeaders, bool isEnableRetry,
    std::shared_ptr<IDataApiExtraData> extraData, plat::CancellationToken token) {
  // The local shared_ptr stays in the coroutine frame, which keeps the sender object alive until
  // the awaited request ends.
  const std::shared_ptr<GraphQLRequestSender> sender = g_sender.Get();
  if (!sender) co_return nullptr;
  auto send = sender->SendRequestAsync(std::move(query), std::move(variables), std::move(additionalHeaders),
                                       isEnableRetry, std::move(extraData), std::move(token));
  co_return co_await send;
}

std::string KivGraphQL::GetErrorMessage(const std::shared_ptr<const MessagePackData>& record) {
  if (!record) return "No error message";
  std::string message;
  // Errors with the messages "a" and "b" give "ab".
  for (const msgpack::object& error : record->Result()->Errors()) {
    if (const msgpack::object* text = FindMessagePackKey(error, "message")) message += MessagePackValueText(*text);
  }
  return message;
}

std::shared_ptr<GraphQLRequestSender> KivGraphQL::GetGraphQlRequestSender() { return g_sender.Get(); }

}  // namespace kiv
