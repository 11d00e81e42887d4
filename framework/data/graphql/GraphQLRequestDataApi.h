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
// T is a data model (IDataModel, default-constructible) with a reader of its own:
//   static std::shared_ptr<T> FromMessagePackDataField(std::span<const std::uint8_t> reply,
//                                                      const MessagePackBounds& bounds);
// which returns the record under the reply's "data" key (null when absent or nil), or with a
// msgpack-cxx adaptor keyed by the GraphQL field names (MSGPACK_DEFINE_MAP), read through
// MessagePackDataHelper (the file that runs such an API includes MessagePackDataHelper.h).
//
// Outcomes: Success with a stored result; Success without one (IsSkipParse, or a reply with
// no "data"); Error for a request that failed without retries and for server errors that
// the game's hook answered Cancel (after the alert "Error" with the server's messages). A
// fatal error report, a cancellation or a "data" value that does not fit T fails the run
// and leaves ResultType at Executing. GetResult is the record this object's last run
// stored (kept on the object, so an overlapping run of another operation with the same
// result type cannot replace it), and null whenever that run stored nothing.
//
// The request itself is GraphQLRequestDataApiBase's, out of line (GraphQLRequestDataApi.cpp),
// so this header holds no JSON or MessagePack header: `Variables` is a JSON object whose type
// is only declared here (include <nlohmann/json.hpp> to read or change it directly).

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/data/api/DataApiBase.h"
#include "framework/data/model/KivDataModel.h"
#include "platform/numeric/Decimal.h"
#include "platform/time/DateTime.h"

namespace kiv {

class GraphQLResponse;
class MessagePackDataHelper;
struct MessagePackBounds;

namespace detail {
template <class V>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};
/// `Type`, named through V so that a template body names it only where it is instantiated.
template <class V, class Type>
struct Dependent {
  using type = Type;
};
}  // namespace detail

/// What every GraphQL data API shares: the query, the variables and the request.
class GraphQLRequestDataApiBase : public DataApiBase {
 private:
  std::unique_ptr<nlohmann::ordered_json> variables_;  // before Variables, which refers to it

 public:
  /// The id of the event that announces changed server data.
  static constexpr std::int64_t PostServerDataUpdate = Kiv::H("PostServerDataUpdate");

  GraphQLRequestDataApiBase();
  ~GraphQLRequestDataApiBase() override;
  GraphQLRequestDataApiBase(const GraphQLRequestDataApiBase&) = delete;
  GraphQLRequestDataApiBase& operator=(const GraphQLRequestDataApiBase&) = delete;

  /// The GraphQL operation text; the subclass's constructor sets it.
  std::string Query;
  /// The variables by GraphQL variable name (a JSON object); those never set are not sent.
  nlohmann::ordered_json& Variables;

  /// True for mutations; each operation reports its own value.
  [[nodiscard]] virtual bool IsMutation() const { return false; }
  /// The response of the last run; null before the first.
  [[nodiscard]] const std::shared_ptr<GraphQLResponse>& Response() const noexcept { return response_; }

  /// Runs the request with retries.
  [[nodiscard]] plat::Task<> ExecuteAsync(plat::CancellationToken token) override;
  /// Runs the request without retries: a transport failure gives Error at once.
  [[nodiscard]] plat::Task<> ExecuteDoNotRetryAsync(plat::CancellationToken token) override;

  // --- variables: each sets the entry `key`, replacing an earlier value ----------------------
  /// Text; a null pointer gives JSON null.
  void AddVariables(const std::string& key, const char* value);
  void AddVariables(const std::string& key, const std::string& value);
  void AddVariables(const std::string& key, float value);
  void AddVariables(const std::string& key, double value);
  void AddVariables(const std::string& key, std::int32_t value);
  /// The full unsigned range.
  void AddVariables(const std::string& key, std::uint64_t value);
  void AddVariables(const std::string& key, bool value);
  /// A JSON number written with the decimal's own digits, exactly (amounts are money): a
  /// JsonNumberText value, which the transport writes as those digits.
  void AddVariables(const std::string& key, const plat::Decimal& value);
  /// A date-time as the text "yyyy-MM-ddTHH:mm:ssZ" in UTC: a local time is converted
  /// first, a UTC or unspecified one is written as stored.
  void AddVariables(const std::string& key, const plat::DateTime& value);
  /// An optional of any of the above: the value, or JSON null when it has none.
  template <class V>
  void AddVariables(const std::string& key, const std::optional<V>& value) {
    if (value)
      AddVariables(key, *value);
    else
      AddNullVariable(key);
  }
  /// Any other value: its JSON form from its own to_json (records become objects, lists
  /// arrays). The calling file includes <nlohmann/json.hpp>.
  template <class V>
    requires(!detail::IsOptional<std::decay_t<V>>::value && !std::is_arithmetic_v<std::decay_t<V>> &&
             !std::is_convertible_v<const V&, std::string> && !std::is_same_v<std::decay_t<V>, plat::Decimal> &&
             !std::is_same_v<std::decay_t<V>, plat::DateTime>)
  void AddVariables(const std::string& key, const V& value) {
    using Json = typename detail::Dependent<V, nlohmann::ordered_json>::type;
    static_cast<Json&>(Variables)[key] = Json(value);
  }
  /// Sets the entry `key` to JSON null.
  void AddNullVariable(const std::string& key);

 protected:
  /// The MessagePack bounds replies are read with.
  [[nodiscard]] static const MessagePackBounds& ReplyBounds() noexcept;
  /// Forgets the result of an earlier run (at the start of every run).
  virtual void ClearResult() = 0;
  /// Decodes the reply's "data" into the result and stores it; nothing for no "data".
  virtual void StoreResult(std::span<const std::uint8_t> reply) = 0;

 private:
  plat::Task<> Request(bool isEnableRetry, plat::CancellationToken token);

  std::shared_ptr<GraphQLResponse> response_;
};

template <StorableDataModel T>
class GraphQLRequestDataApi : public GraphQLRequestDataApiBase {
 public:
  GraphQLRequestDataApi() = default;
  ~GraphQLRequestDataApi() override = default;

  /// The T that this object's last run decoded and stored, whatever later runs of other
  /// operations with the same result type stored since; null when that run stored nothing
  /// (it failed, was cancelled, skipped parsing or got no "data") and before the first run.
  [[nodiscard]] std::shared_ptr<T> GetResult() const { return result_; }

 protected:
  void ClearResult() override { result_.reset(); }

  void StoreResult(std::span<const std::uint8_t> reply) override {
    std::shared_ptr<T> result;
    // A record with a reader of its own reads the reply bytes itself (in one pass); others
    // go through msgpack-cxx's object tree.
    if constexpr (requires(std::span<const std::uint8_t> bytes, const MessagePackBounds& bounds) {
                    { T::FromMessagePackDataField(bytes, bounds) } -> std::same_as<std::shared_ptr<T>>;
                  }) {
      result = T::FromMessagePackDataField(reply, ReplyBounds());
    } else {
      using Helper = typename detail::Dependent<T, MessagePackDataHelper>::type;
      result = Helper::template DeserializeFromDataField<T>(reply, ReplyBounds());
    }
    if (result) {
      KivDataModel::Set<T>(result);
      result_ = std::move(result);
    }
  }

 private:
  std::shared_ptr<T> result_;  // what this object's last run stored
};

}  // namespace kiv
