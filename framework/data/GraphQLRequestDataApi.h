#pragma once
// GraphQLRequestDataApi<T>: the data API of one GraphQL operation whose result record is T.
// Each server operation is a subclass: its constructor sets Query, it reports IsMutation,
// and its setters put the variables in through AddVariables. A run sends the operation
// through KivGraphQL, decodes the reply's "data" field into a T, stores it in the data
// model store and keeps it as this run's result (GetResult), and after a successful mutation publishes
// PostServerDataUpdate with the attribute KivFramework once.
//
//   class CatchZavoGraphQLApi : public GraphQLRequestDataApi<CatchZavoResult> {
//    public:
//     CatchZavoGraphQLApi() { Query = "mutation ($hitId: ID!) { catchZavo(hitId: $hitId) { ... } }"; }
//     [[nodiscard]] bool IsMutation() const override { return true; }
//     void SetHitId(std::uint64_t id) { AddVariables("hitId", id); }
//   };
//   co_await KivDataApi::ExecuteAsync(api, token);
//   if (api->ResultType() == DataApiResultType::Success) Use(api->GetResult());
//
// T is a data model (IDataModel, default-constructible) with a msgpack-cxx adaptor keyed by
// the GraphQL field names (MSGPACK_DEFINE_MAP), or with a reader of its own:
//   static std::shared_ptr<T> FromMessagePackDataField(std::span<const std::uint8_t> reply,
//                                                      const MessagePackBounds& bounds);
// which returns the record under the reply's "data" key (null when absent or nil).
//
// Outcomes: Success with a stored result; Success without one (IsSkipParse, or a reply with
// no "data"); Error for a request that failed without retries and for server errors that
// the game's hook answered Cancel (after the alert "Error" with the server's messages). A
// fatal error report, a cancellation or a "data" value that does not fit T fails the run
// and leaves ResultType at Executing. GetResult is the record this object's last run
// stored (kept on the object, so an overlapping run of another operation with the same
// result type cannot replace it), and null whenever that run stored nothing.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "framework/core/Kiv.h"
#include "framework/core/KivEvent.h"
#include "framework/core/KivFrameworkEvent.h"
#include "framework/data/DataApiBase.h"
#include "framework/data/JsonNumberText.h"
#include "framework/data/KivDataModel.h"
#include "framework/data/KivGraphQL.h"
#include "framework/data/MessagePackBounds.h"
#include "framework/data/MessagePackDataHelper.h"
#include "platform/numeric/Decimal.h"
#include "platform/text/DateTimeFormatter.h"
#include "platform/time/DateTime.h"

namespace kiv {

namespace detail {
template <class V>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};
}  // namespace detail

template <StorableDataModel T>
class GraphQLRequestDataApi : public DataApiBase {
 public:
  /// The id of the event that announces changed server data.
  static constexpr std::int64_t PostServerDataUpdate = Kiv::H("PostServerDataUpdate");

  GraphQLRequestDataApi() = default;
  ~GraphQLRequestDataApi() override = default;

  /// The GraphQL operation text; the subclass's constructor sets it.
  std::string Query;
  /// The variables by GraphQL variable name; those never set are not sent.
  nlohmann::ordered_json Variables = nlohmann::ordered_json::object();

  /// True for mutations; each operation reports its own value.
  [[nodiscard]] virtual bool IsMutation() const { return false; }
  /// The response of the last run; null before the first.
  [[nodiscard]] const std::shared_ptr<GraphQLResponse>& Response() const noexcept { return response_; }

  /// Runs the request with retries.
  [[nodiscard]] plat::Task<> ExecuteAsync(plat::CancellationToken token) override { return Request(true, token); }
  /// Runs the request without retries: a transport failure gives Error at once.
  [[nodiscard]] plat::Task<> ExecuteDoNotRetryAsync(plat::CancellationToken token) override {
    return Request(false, token);
  }

  /// The T that this object's last run decoded and stored, whatever later runs of other
  /// operations with the same result type stored since; null when that run stored nothing
  /// (it failed, was cancelled, skipped parsing or got no "data") and before the first run.
  [[nodiscard]] std::shared_ptr<T> GetResult() const { return result_; }

  // --- variables: each sets the entry `key`, replacing an earlier value ----------------------
  /// Text; a null pointer gives JSON null.
  void AddVariables(const std::string& key, const char* value) {
    Variables[key] = value ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
  }
  void AddVariables(const std::string& key, const std::string& value) { Variables[key] = value; }
  void AddVariables(const std::string& key, float value) { Variables[key] = value; }
  void AddVariables(const std::string& key, double value) { Variables[key] = value; }
  void AddVariables(const std::string& key, std::int32_t value) { Variables[key] = value; }
  /// The full unsigned range.
  void AddVariables(const std::string& key, std::uint64_t value) { Variables[key] = value; }
  void AddVariables(const std::string& key, bool value) { Variables[key] = value; }
  /// A JSON number written with the decimal's own digits, exactly (amounts are money): a
  /// JsonNumberText value, which the transport writes as those digits.
  void AddVariables(const std::string& key, const plat::Decimal& value) { Variables[key] = JsonNumberText::Make(value); }
  /// A date-time as the text "yyyy-MM-ddTHH:mm:ssZ" in UTC: a local time is converted
  /// first, a UTC or unspecified one is written as stored.
  void AddVariables(const std::string& key, const plat::DateTime& value) {
    const plat::DateTime utc = value.Kind() == plat::DateTimeKind::Local ? value.ToUniversalTime() : value;
    Variables[key] = plat::FormatDateTime(utc, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'");
  }
  /// An optional of any of the above: the value, or JSON null when it has none.
  template <class V>
  void AddVariables(const std::string& key, const std::optional<V>& value) {
    if (value)
      AddVariables(key, *value);
    else
      Variables[key] = nullptr;
  }
  /// Any other value: its JSON form from its own to_json (records become objects, lists
  /// arrays).
  template <class V>
    requires(!detail::IsOptional<std::decay_t<V>>::value && !std::is_arithmetic_v<std::decay_t<V>> &&
             !std::is_convertible_v<const V&, std::string> && !std::is_same_v<std::decay_t<V>, plat::Decimal> &&
             !std::is_same_v<std::decay_t<V>, plat::DateTime>)
  void AddVariables(const std::string& key, const V& value) {
    Variables[key] = nlohmann::ordered_json(value);
  }

 private:
  plat::Task<> Request(bool isEnableRetry, plat::CancellationToken token) {
    result_.reset();
    auto send = KivGraphQL::SendRequestAsync(Query, Variables, {}, isEnableRetry, ExtraData(), token);
    std::shared_ptr<GraphQLResponse> response = co_await send;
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
          auto alert = sender->DisplayAlertDialogAsyncFunc("Error", response->CancelMessage, token);
          (void)co_await alert;
        }
        SetResultType(DataApiResultType::Error);
        co_return;
      }
      case GraphQLResultType::Success:
        break;
    }
    if (const auto extra = ExtraData(); extra && extra->IsSkipParse()) {
      SetResultType(DataApiResultType::Success);
      co_return;
    }
    std::shared_ptr<T> result;
    if (const auto& record = response->MessagePackData) {
      const auto& bytes = record->Result()->ByteData();
      if (!bytes) throw MessagePackDecodeException("MessagePack: the reply is not a map");
      // A record with a reader of its own reads the reply bytes itself (in one pass);
      // others go through msgpack-cxx's object tree.
      if constexpr (requires(std::span<const std::uint8_t> reply, const MessagePackBounds& bounds) {
                      { T::FromMessagePackDataField(reply, bounds) } -> std::same_as<std::shared_ptr<T>>;
                    })
        result = T::FromMessagePackDataField(*bytes, MessagePackBounds{});
      else
        result = MessagePackDataHelper::DeserializeFromDataField<T>(*bytes);
    }
    if (result) {
      KivDataModel::Set<T>(result);
      result_ = std::move(result);
    }
    if (IsMutation()) KivEvent::Publish(PostServerDataUpdate, KivFrameworkEvent::EventAtt);
    SetResultType(DataApiResultType::Success);
  }

  std::shared_ptr<GraphQLResponse> response_;
  std::shared_ptr<T> result_;  // what this object's last run stored
};

}  // namespace kiv
