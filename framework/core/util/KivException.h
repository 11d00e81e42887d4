#pragma once
// KivException: the framework's failure, with an error id beside its message.

#include <stdexcept>
#include <string>

#include "platform/async/Task.h"

namespace kiv {

class KivException : public std::runtime_error {
 public:
  /// The id with which KivEvent.OnError aborts its caller; the exception handler lets
  /// failures whose text holds it pass (the error has been reported already).
  static constexpr const char* CancelExceptionHandler = "Cancel Eexception handler";

  /// Base message "<errorId>:<message>"; ErrorId and Message kept apart.
  KivException(std::string errorId, std::string message)
      : std::runtime_error(errorId + ":" + message), errorId_(std::move(errorId)), message_(std::move(message)) {}
  /// Base message, ErrorId and Message are all `errorId`.
  explicit KivException(std::string errorId)
      : std::runtime_error(errorId), errorId_(errorId), message_(std::move(errorId)) {}

  [[nodiscard]] const std::string& ErrorId() const noexcept { return errorId_; }
  /// The message part alone (what() gives the composed base message).
  [[nodiscard]] const std::string& Message() const noexcept { return message_; }

 private:
  std::string errorId_;
  std::string message_;
};

/// Awaiting helpers that turn a task's cancellation into normal completion.
class KivExceptionAsyncExtention {
 public:
  /// Completes normally when the task completes or is cancelled; other failures pass unchanged.
  static plat::Task<> IgnoreCancelException(plat::Task<> task);
  /// The task's result, or T's default value when it was cancelled.
  template <class T>
  static plat::Task<T> IgnoreCancelException(plat::Task<T> task) {
    T result{};
    try {
      result = co_await task;
    } catch (const plat::OperationCanceledException&) {
    }
    co_return result;
  }
};

}  // namespace kiv
