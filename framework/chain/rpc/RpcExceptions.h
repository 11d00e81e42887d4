#pragma once
// The failures of a JSON-RPC request: the transport's time-out, any other transport
// failure (unreachable endpoint, TLS, a status outside 2xx, an unreadable reply), and an
// error object in the reply.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kiv {

/// No usable reply: the transport failed or timed out. The request may have reached the
/// node all the same (a reply lost on its way back), so it says nothing of what the node did.
class RpcClientNoReplyException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// No reply within KivRpcClient::ConnectionTimeout: "Rpc timeout after {0} milliseconds".
class RpcClientTimeoutException : public RpcClientNoReplyException {
 public:
  using RpcClientNoReplyException::RpcClientNoReplyException;
};

/// Any other transport failure: "Error occurred when trying to send rpc requests(s): "
/// and the method. The cause is nested (std::rethrow_if_nested).
class RpcClientUnknownException : public RpcClientNoReplyException {
 public:
  using RpcClientNoReplyException::RpcClientNoReplyException;
};

/// An error object in the reply: its code, its message followed by ": " and the method,
/// and its data (JSON text; empty when the reply had none).
class RpcResponseException : public std::runtime_error {
 public:
  RpcResponseException(std::int64_t code, const std::string& message, std::string data)
      : std::runtime_error(message), code_(code), data_(std::move(data)) {}
  [[nodiscard]] std::int64_t code() const noexcept { return code_; }
  [[nodiscard]] const std::string& data() const noexcept { return data_; }

 private:
  std::int64_t code_;
  std::string data_;
};

/// A sent transaction whose receipt did not come within the wait: its hash.
class TransactionReceiptTimeoutException : public std::runtime_error {
 public:
  explicit TransactionReceiptTimeoutException(std::string hash)
      : std::runtime_error("No receipt for the transaction " + hash + " within the wait."), hash_(std::move(hash)) {}
  [[nodiscard]] const std::string& hash() const noexcept { return hash_; }

 private:
  std::string hash_;
};

}  // namespace kiv
