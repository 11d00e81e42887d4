#pragma once
// The reader of one JSON-RPC 2.0 reply body: the result (as JSON text) or the error
// object. It takes outside bytes: anything that is not a reply object is a failure,
// never a crash, and nesting is bounded.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kiv::chain {

struct RpcError {
  std::int64_t code = 0;
  std::string message;
  std::string data;  ///< JSON text of "data", empty when absent
};

struct RpcReply {
  std::string resultJson;          ///< JSON text of "result" ("null" when it is null)
  std::optional<RpcError> error;   ///< set when the reply carries an error object
};

/// Reads a reply body; throws std::runtime_error for a body that is not one JSON-RPC
/// reply object (not JSON, nested deeper than 64 levels, neither "result" nor "error").
[[nodiscard]] RpcReply ReadRpcReply(std::string_view body);

}  // namespace kiv::chain
