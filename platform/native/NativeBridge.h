#pragma once
// NativeBridge: the stand-in for the phone's native bridge. A call to a static
// operation of a native class is recorded (class, operation, arguments) and answered
// by a handler that tests or stand-ins register; without one it returns an empty text.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace plat::native {

struct NativeCall {
  std::string className;
  std::string method;
  std::vector<std::string> arguments;
};

class NativeBridge {
 public:
  using Handler = std::function<std::string(const NativeCall&)>;

  /// Calls a static operation of a native class; returns what its handler answers.
  static std::string CallStatic(const std::string& className, const std::string& method,
                                std::vector<std::string> arguments = {});
  /// Answers the calls of one class.
  static void SetHandler(const std::string& className, Handler handler);
  /// The calls made so far, oldest first.
  [[nodiscard]] static std::vector<NativeCall> Calls();
  /// Forgets the recorded calls and handlers.
  static void Reset();
};

}  // namespace plat::native
