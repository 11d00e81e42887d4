#pragma once
// GraphQL: the base of the GraphQL transport objects (scene components): a name for log
// lines, the last logged failure with its time, and the operations every transport
// offers. GraphQLHttp is the HTTP transport.

#include <exception>
#include <string>

#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace kiv {

/// One request header.
struct Header {
  std::string key;
  std::string value;
  friend bool operator==(const Header&, const Header&) = default;
};

/// The transport's own failure type (nothing in the framework throws it).
class GraphQLException : public std::runtime_error {
 public:
  GraphQLException() : std::runtime_error("GraphQL failure") {}
  explicit GraphQLException(const std::string& message) : std::runtime_error(message) {}
  GraphQLException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), inner_(std::move(inner)) {}
  /// The failure this one wraps, if any.
  [[nodiscard]] const std::exception_ptr& Inner() const noexcept { return inner_; }

 private:
  std::exception_ptr inner_;
};

class GraphQL : public plat::Behaviour {
 public:
  /// Name used in log lines.
  std::string Name;
  /// Message of the last failure the transport logged, and its local time.
  std::string Exception;
  std::string Timestamp;
  /// Writes request and reply lines to the engine log (the text mode only, which this
  /// transport leaves out).
  bool LogMessages = false;
  /// Also writes logged failures to the engine log.
  bool LogExceptions = true;

  /// Always true.
  [[nodiscard]] bool IsReady() const noexcept { return true; }
  /// A completed task with the result false; stopping a query is not supported.
  [[nodiscard]] plat::Task<bool> StopQuery(const std::string& id);
  /// Stores the failure's message in Exception and the local time in Timestamp, and writes
  /// the message to the engine log as an error when LogExceptions is set.
  void LogException(const std::exception& failure);
};

}  // namespace kiv
