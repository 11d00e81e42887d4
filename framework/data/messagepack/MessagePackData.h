#pragma once
// MessagePackData: the reply record the GraphQL transport hands to its caller, read-only
// after construction: the query id, the kind of reply, the decoded body (or the failure's
// stand-in), the JSON payload that was sent and the raw reply body.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/graphql/GraphQLMessagePackResult.h"

namespace kiv {

/// The kind of a reply record.
enum class MessageType : std::int32_t {
  GQL_DATA = 0,             ///< status 200, or a status listed as a forced success
  GQL_ERROR = 1,            ///< never produced by the transport
  GQL_COMPLETE = 2,         ///< never produced by the transport
  GQL_EXCEPTION = 3,        ///< any other status, an aborted or unstarted request included
  GQL_FATAL_EXCEPTION = 4,  ///< status 500 to 599
};

class MessagePackData {
 public:
  MessagePackData(std::string id, MessageType type, std::shared_ptr<const GraphQLMessagePackResult> result,
                  nlohmann::ordered_json payLoad, std::vector<std::uint8_t> orgData)
      : MessagePackData(std::move(id), type, std::move(result), std::move(payLoad),
                        std::make_shared<const std::vector<std::uint8_t>>(std::move(orgData))) {}
  /// The same with a body shared with the result (its ByteData); null is an empty body.
  MessagePackData(std::string id, MessageType type, std::shared_ptr<const GraphQLMessagePackResult> result,
                  nlohmann::ordered_json payLoad, std::shared_ptr<const std::vector<std::uint8_t>> orgData)
      : id_(std::move(id)), type_(type), result_(std::move(result)), payLoad_(std::move(payLoad)),
        orgData_(orgData ? std::move(orgData) : std::make_shared<const std::vector<std::uint8_t>>()) {}

  /// The query id.
  [[nodiscard]] const std::string& Id() const noexcept { return id_; }
  [[nodiscard]] MessageType Type() const noexcept { return type_; }
  /// The decoded body, or a GraphQLMessagePackError for a failed status; never null.
  [[nodiscard]] const std::shared_ptr<const GraphQLMessagePackResult>& Result() const noexcept { return result_; }
  /// The JSON request payload {"query", "variables"} that was sent.
  [[nodiscard]] const nlohmann::ordered_json& PayLoad() const noexcept { return payLoad_; }
  /// The raw reply body (also for failures).
  [[nodiscard]] const std::vector<std::uint8_t>& OrgData() const noexcept { return *orgData_; }

 private:
  std::string id_;
  MessageType type_;
  std::shared_ptr<const GraphQLMessagePackResult> result_;
  nlohmann::ordered_json payLoad_;
  std::shared_ptr<const std::vector<std::uint8_t>> orgData_;  // never null
};

}  // namespace kiv
