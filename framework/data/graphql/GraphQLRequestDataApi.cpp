/*
 * Runs one GraphQL data API call: variables are collected into a JSON object, sent with the query
 * through KivGraphQL, and the outcome is reduced to Success or Error. Both execute methods share
 * Request and differ only in whether retry is enabled. On success the reply bytes go to
 * StoreResult, and a mutation then publishes an event.
 */
#include "framework/data/graphql/GraphQLRequestDataApi.h"

#include <nlohmann/json.hpp>

#include "framework/data/graphql/GraphQLResponse.h"
#include "framework/data/json/JsonNumberText.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/messagepack/MessagePackBounds.h"
#include "platform/text/DateTimeFormatter.h"

namespace kiv {

GraphQLRequestDataApiBase::GraphQLRequestDataApiBase()
    : variables_(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())), Variables(*variables_) {}

GraphQLRequestDataApiBase::~GraphQLRequestDataApiBase() = default;

plat::Task<> GraphQLRequestDataApiBase::ExecuteAsync(plat::CancellationToken token) { return Request(true, token); }

plat::Task<> GraphQLRequestDataApiBase::ExecuteDoNotRetryAsync(plat::CancellationToken token) {
  return Request(false, token);
}

void GraphQLRequestDataApiBase::AddVariables(const std::string& key, const char* value) {
  // A null pointer is stored as JSON null, since building a JSON string from it would be
  // undefined.
  Variables[key] = value ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
}
void GraphQLRequestDataApiBase::AddVariables(const std::string& key, const std::string& value) { Variables[key] = value; }
void GraphQLRequestDataApiBase::AddVariables(const std::string& key, float value) { Variables[key] = value; }
void GraphQLRequestDataApiBase::AddVariables(const std::string& key, double value) { Variables[key] = value; }
void GraphQLRequestDataApiBase::AddVariables(const std::string& key, std::int32_t value) { Variables[key] = value; }
void GraphQLRequestDataApiBase::AddVariables(const std::string& key, std::uint64_t value) { Variables[key] = value; }
void GraphQLRequestDataApiBase::AddVariables(const std::string& key, bool value) { Variables[key] = value; }
void GraphQLRequestDataApiBase::AddVariables(const std::string& key, const plat::Decimal& value) {
  Variables[key] = JsonNumberText::Make(value);
}
void GraphQLRequestDataApiBase::AddVariables(const std::string& key, const plat::DateTime& value) {
  // Only local times are shifted: 09:00 at UTC+9 is written as 00:00:00Z. Other kinds keep their
  // clock time and still get the "Z"; fractions of a second are dropped.
  const plat::DateTime utc = value.Kind() == plat::DateTimeKind::Local ? value.ToUniversalTime() : value;
  Variables[key] = plat::FormatDateTime(utc, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'");
}
void GraphQLRequestDataApiBase::AddNullVariable(const std::string& key) { Variables[key] = nullptr; }

const MessagePackBounds& GraphQLRequestDataApiBase::ReplyBounds() noexcept {
  static const MessagePackBounds bounds{};
  return bounds;
}

plat::Task<> GraphQLRequestDataApiBase::Request(bool isEnableRetry, plat::CancellationToken token) {
  ClearResult();
  auto send = KivGraphQL::SendRequestAsync(Query, Variables, {}, isEnableRetry, ExtraData(), token);
  std::shared_ptr<GraphQLResponse> response = co_await send;
  // Kept before the outcome is examined, so the response is stored for failed requests too.
  response_ = response;
  if (!response) {  // no sender
    SetResultType(DataApiResultType::Error);
    co_return;
  }
  switch (response->ResultType) {
    case GraphQLResultType::Error:
    case GraphQLResultType::AlreadyExecuted:
      SetResultType(DataApiResultType::Error);
      co_return;
    case GraphQLResultType::Cancel: {
      const auto sender = KivGraphQL::GetGraphQlRequestSender();
      if (sender && sender->DisplayAlertDialogAsyncFunc) {
        // The dialog is awaited first, so the Error outcome is set only after it has ended.
        auto alert = sender->DisplayAlertDialogAsyncFunc("Error", response->CancelMessage, token);
        (void)co_await alert;
      }
      SetResultType(DataApiResultType::Error);
      co_return;
    }
    case GraphQLResultType::Success:
      break;
  }
  // Skipping the parse also skips the mutation event below.
  if (const auto extra = ExtraData(); extra && extra->IsSkipParse()) {
    SetResultType(DataApiResultType::Success);
    co_return;
  }
  if (const auto& record = response->MessagePackData) {
    const auto& bytes = record->Result()->ByteData();
    // No bytes means the reply's root was not a map. The exception leaves through the task before
    // this method sets a result type.
    if (!bytes) throw MessagePackDecodeException("MessagePack: the reply is not a map");
    StoreResult(*bytes);
  }
  // Published after the result is stored but before the outcome becomes Success, so a handler that
  // runs at once does not see Success yet.
  if (IsMutation()) KivEvent::Publish(PostServerDataUpdate, KivFrameworkEvent::EventAtt);
  SetResultType(DataApiResultType::Success);
}

}  // namespace kiv
