#pragma once
// NativeBridge: the stand-in for the engine's bridge to the phone's native classes.
// Every call goes through it and is logged: static operations (CallStatic), the
// construction of native objects (NewObject, logged as the method "<init>") and
// operations of those objects (CallObject, logged with the object's id). A call is
// answered, in this order, by
//   1. a failure scripted for it (FailCall: the n-th call of that method from now on
//      throws NativeBridgeException, the exception a failed native call raises),
//   2. a canned answer (SetAnswer; an answer may be null, as a native null),
//   3. the handler of its class (SetHandler; some plug-in stand-ins install theirs),
//   4. the plug-in stand-in's built-in behaviour (the typed plug-in interfaces of this
//      folder call through CallPlugin, so they work without an install),
// and without any of them by null (an empty text for CallStatic).
//
// Native plug-ins answer asynchronously by sending "method(text)" to a scene object by
// name: SendMessage posts it through the main-thread queue, so it arrives on a later
// frame, on the main thread, at every NativeMessageReceiver component of the first active
// object of that name (NativeMessage.h).
//
// Tests call Reset() per case; the log, the handlers and the scripts are process state.
// The log keeps the newest CallLogLimit calls: a test's case makes far fewer, while a
// running client makes some every game (its analytics, the screen's sleep), which a log
// without an end would keep for the process's life.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plat::native {

/// A native call that failed on the phone's side (the bridge's exception).
class NativeBridgeException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One logged call.
struct NativeCall {
  std::string className;
  std::string method;
  std::vector<std::string> arguments;
  /// The id of the native object an instance call went to; empty for static calls and
  /// constructions.
  std::string object;
};

/// A native answer: a text, or null.
using NativeValue = std::optional<std::string>;

class NativeBridge {
 public:
  using Handler = std::function<NativeValue(const NativeCall&)>;

  /// The most calls the log keeps; a call beyond it drops the oldest.
  static constexpr std::size_t CallLogLimit = 1000;

  /// The method name under which constructions are logged and answered.
  static constexpr std::string_view ConstructorMethod = "<init>";

  /// Calls a static operation of a native class; a null answer reads as "".
  static std::string CallStatic(const std::string& className, const std::string& method,
                                std::vector<std::string> arguments = {});
  /// Calls a static operation and keeps a null answer null.
  static NativeValue CallStaticValue(const std::string& className, const std::string& method,
                                     std::vector<std::string> arguments = {});
  /// Constructs a native object; answers its id (a handler, answer or built-in may
  /// answer one of its own; without any a fresh "ClassName#N"), or null when the class
  /// answers null. `builtIn`, as for CallPlugin, also serves later CallObject calls.
  static NativeValue NewObject(const std::string& className, std::vector<std::string> arguments = {},
                               const Handler& builtIn = {});
  /// Calls an operation of a native object made by NewObject (or named by a handler's
  /// answer). The object's class answers it; an id the bridge does not know throws
  /// NativeBridgeException, as a call on a released object does.
  static NativeValue CallObject(const std::string& object, const std::string& method,
                                std::vector<std::string> arguments = {}, const Handler& builtIn = {});
  /// A plug-in stand-in's own call: logged and scripted like CallStatic, answered by
  /// `builtIn` (the stand-in's headless behaviour) when no answer or handler is set.
  static NativeValue CallPlugin(const std::string& className, const std::string& method,
                                std::vector<std::string> arguments, const Handler& builtIn);
  /// A fresh object id "ClassName#N" (for built-in constructors).
  [[nodiscard]] static std::string NextObjectId(const std::string& className);
  /// Records `object` as an instance of `className` (for ids that handlers make up).
  static void RegisterObject(const std::string& object, const std::string& className);

  /// Answers the calls of one class (replacing its handler; empty removes it).
  static void SetHandler(const std::string& className, Handler handler);
  /// Answers every later call of className.method with `answer` until Reset or another
  /// SetAnswer; ClearAnswer removes it.
  static void SetAnswer(const std::string& className, const std::string& method, NativeValue answer);
  static void ClearAnswer(const std::string& className, const std::string& method);
  /// The `n`-th call (1 = the next) of className.method from now on throws
  /// NativeBridgeException with `message`. Several may be scripted for one method.
  static void FailCall(const std::string& className, const std::string& method, int n,
                       std::string message = "java.lang.Exception: scripted failure");

  /// Sends "method(text)" to the scene object `objectName` through the main-thread
  /// queue, delivered `frames` frames later (at least 1); dropped when no active object
  /// of that name exists then. Any thread; needs a running player loop.
  static void SendMessage(std::string objectName, std::string method, std::string text, int frames = 1);

  /// The calls made so far (the newest CallLogLimit), oldest first.
  [[nodiscard]] static std::vector<NativeCall> Calls();
  /// The calls of one method, oldest first.
  [[nodiscard]] static std::vector<NativeCall> CallsOf(const std::string& className, const std::string& method);
  /// Forgets the log, the handlers, the answers, the scripted failures and the objects.
  static void Reset();
};

}  // namespace plat::native
