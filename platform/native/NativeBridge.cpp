/*
 * Routes static, plug-in, constructor and object calls into Dispatch, which logs the call and
 * looks for a failure, an answer, a handler and the built-in behaviour in turn. The log, scripts
 * and object table share one mutex. It is not recursive, so each method releases it before calling
 * Dispatch, and Dispatch releases it before running a handler, which may therefore call the bridge
 * again. The object table maps ids to classes, so that CallObject can find whose scripts and
 * handler apply. SendMessage uses none of this state, only the player loop.
 */
#include "platform/native/NativeBridge.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/async/PlayerLoop.h"
#include "platform/native/CallLog.h"
#include "platform/native/NativeMessage.h"

namespace plat::native {

namespace {

using Key = std::pair<std::string, std::string>;

struct Failure {
  int remaining;  // calls still to pass before this one fails
  std::string message;
};

struct NativeBridgeState {
  std::mutex mutex;
  std::deque<NativeCall> calls;  // the newest NativeBridge::CallLogLimit

  // Takes no lock itself: the caller must already hold the mutex.
  void Log(NativeCall call) { AppendToCallLog(calls, std::move(call)); }
  std::map<std::string, NativeBridge::Handler> handlers;
  std::map<Key, NativeValue> answers;
  std::map<Key, std::vector<Failure>> failures;
  std::map<std::string, std::string> objects;  // id -> class
  std::int64_t nextObject = 1;
};

NativeBridgeState& NativeBridgeShared() {
  static NativeBridgeState state;
  return state;
}

/// Logs the call and picks its answer under the lock; the handler runs outside it.
NativeValue Dispatch(NativeCall call, const NativeBridge::Handler* builtIn = nullptr) {
  NativeBridge::Handler handler;
  {
    std::lock_guard lock(NativeBridgeShared().mutex);
    // Logging comes before the failure check, so a call that throws still appears in the log.
    NativeBridgeShared().Log(call);
    const Key key{call.className, call.method};
    if (auto it = NativeBridgeShared().failures.find(key); it != NativeBridgeShared().failures.end()) {
      std::string failure;
      bool fails = false;
      // The loop goes on after a hit so that every script of this method counts this call. With n
      // of 2, the first call takes the counter to 1 and passes, the second takes it to 0 and
      // throws. If two scripts reach 0 together, both are removed and the one added first gives
      // the message.
      for (auto f = it->second.begin(); f != it->second.end();) {
        if (--f->remaining == 0) {
          if (!fails) {
            fails = true;
            failure = f->message;
          }
          f = it->second.erase(f);
        } else {
          ++f;
        }
      }
      if (fails) throw NativeBridgeException(failure);
    }
    // Finding the key is what counts, not the value: a canned null is returned as the answer and
    // keeps the handler and built-in from running.
    if (auto it = NativeBridgeShared().answers.find(key); it != NativeBridgeShared().answers.end()) return it->second;
    // The handler is copied out so that it can run after the lock is released, even if SetHandler
    // replaces it meanwhile.
    if (auto it = NativeBridgeShared().handlers.find(call.className); it != NativeBridgeShared().handlers.end()) handler = it->second;
  }
  // A handler's null is final too; it does not fall through to the built-in.
  if (handler) return handler(call);
  if (builtIn != nullptr && *builtIn) return (*builtIn)(call);
  return std::nullopt;
}

}  // namespace

std::string NativeBridge::CallStatic(const std::string& className, const std::string& method,
                                     std::vector<std::string> arguments) {
  return CallStaticValue(className, method, std::move(arguments)).value_or(std::string());
}

NativeValue NativeBridge::CallStaticValue(const std::string& className, const std::string& method,
                                          std::vector<std::string> arguments) {
  return Dispatch(NativeCall{className, method, std::move(arguments), {}});
}

NativeValue NativeBridge::CallPlugin(const std::string& className, const std::string& method,
                                     std::vector<std::string> arguments, const Handler& builtIn) {
  return Dispatch(NativeCall{className, method, std::move(arguments), {}}, &builtIn);
}

NativeValue NativeBridge::NewObject(const std::string& className, std::vector<std::string> arguments,
                                    const Handler& builtIn) {
  // Dispatch returns null both for a deliberate null and for no answer at all, so whether anything
  // can answer is worked out separately. Only the second case gets a made-up id.
  bool answered = static_cast<bool>(builtIn);
  {
    std::lock_guard lock(NativeBridgeShared().mutex);
    answered = answered || NativeBridgeShared().handlers.contains(className) ||
               NativeBridgeShared().answers.contains(Key{className, std::string(ConstructorMethod)});
  }
  NativeValue id = Dispatch(NativeCall{className, std::string(ConstructorMethod), std::move(arguments), {}}, &builtIn);
  std::lock_guard lock(NativeBridgeShared().mutex);
  // The counter is shared by all classes: after a Reset, an unanswered "A" becomes "A#1" and a
  // following "B" becomes "B#2".
  if (!answered) id = className + "#" + std::to_string(NativeBridgeShared().nextObject++);
  // A null construction leaves no object behind; an id already in the table is rebound to this
  // class.
  if (id) NativeBridgeShared().objects[*id] = className;
  return id;
}

NativeValue NativeBridge::CallObject(const std::string& object, const std::string& method,
                                     std::vector<std::string> arguments, const Handler& builtIn) {
  std::string className;
  {
    std::lock_guard lock(NativeBridgeShared().mutex);
    const auto it = NativeBridgeShared().objects.find(object);
    if (it == NativeBridgeShared().objects.end()) {
      // The class of an unknown id cannot be told, so the call is logged with an empty class name.
      // It never reaches Dispatch, so no scripted failure counts it.
      NativeBridgeShared().Log(NativeCall{{}, method, arguments, object});
      throw NativeBridgeException("java.lang.NullPointerException: no native object " + object);
    }
    className = it->second;
  }
  return Dispatch(NativeCall{std::move(className), method, std::move(arguments), object}, &builtIn);
}

// Only makes the id. It becomes callable once NewObject records it as a constructor's answer or
// RegisterObject is called.
std::string NativeBridge::NextObjectId(const std::string& className) {
  std::lock_guard lock(NativeBridgeShared().mutex);
  return className + "#" + std::to_string(NativeBridgeShared().nextObject++);
}

void NativeBridge::RegisterObject(const std::string& object, const std::string& className) {
  std::lock_guard lock(NativeBridgeShared().mutex);
  NativeBridgeShared().objects[object] = className;
}

void NativeBridge::SetHandler(const std::string& className, Handler handler) {
  std::lock_guard lock(NativeBridgeShared().mutex);
  // An empty handler is erased rather than stored, since NewObject takes the mere presence of an
  // entry as a sign that the class answers.
  if (handler) {
    NativeBridgeShared().handlers[className] = std::move(handler);
  } else {
    NativeBridgeShared().handlers.erase(className);
  }
}

void NativeBridge::SetAnswer(const std::string& className, const std::string& method, NativeValue answer) {
  std::lock_guard lock(NativeBridgeShared().mutex);
  NativeBridgeShared().answers[Key{className, method}] = std::move(answer);
}

void NativeBridge::ClearAnswer(const std::string& className, const std::string& method) {
  std::lock_guard lock(NativeBridgeShared().mutex);
  NativeBridgeShared().answers.erase(Key{className, method});
}

void NativeBridge::FailCall(const std::string& className, const std::string& method, int n, std::string message) {
  // The counter is lowered before it is compared with 0, so a start of 0 would go to -1 and never
  // fire.
  if (n < 1) throw std::invalid_argument("NativeBridge::FailCall: n counts from 1");
  std::lock_guard lock(NativeBridgeShared().mutex);
  NativeBridgeShared().failures[Key{className, method}].push_back(Failure{n, std::move(message)});
}

void NativeBridge::SendMessage(std::string objectName, std::string method, std::string text, int frames) {
  PlayerLoop& loop = PlayerLoop::Require();
  // The due frame is fixed when sending: at frame 10, 3 frames gives 13, while 0 or a negative
  // count gives 11.
  const std::int64_t due = loop.FrameCount() + (frames < 1 ? 1 : frames);
  loop.Post([objectName = std::move(objectName), method = std::move(method), text = std::move(text), due]() mutable {
    PlayerLoop& main = PlayerLoop::Require();
    if (main.FrameCount() >= due) {
      SendNativeMessage(objectName, method, text);
      return;
    }
    // The posted action has run before the due frame, so a check on each Update takes over: true
    // keeps it waiting, false ends it once the message is sent.
    main.AddAction(PlayerLoopTiming::Update, [objectName, method, text, due] {
      if (PlayerLoop::Require().FrameCount() < due) return true;
      SendNativeMessage(objectName, method, text);
      return false;
    });
  });
}

// Returns a copy made under the lock, so the caller can walk it while further calls are logged.
std::vector<NativeCall> NativeBridge::Calls() {
  std::lock_guard lock(NativeBridgeShared().mutex);
  return {NativeBridgeShared().calls.begin(), NativeBridgeShared().calls.end()};
}

std::vector<NativeCall> NativeBridge::CallsOf(const std::string& className, const std::string& method) {
  std::lock_guard lock(NativeBridgeShared().mutex);
  std::vector<NativeCall> out;
  for (const auto& call : NativeBridgeShared().calls) {
    if (call.className == className && call.method == method) out.push_back(call);
  }
  return out;
}

void NativeBridge::Reset() {
  std::lock_guard lock(NativeBridgeShared().mutex);
  // The members are cleared one by one because the state holds a mutex and cannot be assigned as a
  // whole.
  NativeBridgeShared().calls.clear();
  NativeBridgeShared().handlers.clear();
  NativeBridgeShared().answers.clear();
  NativeBridgeShared().failures.clear();
  NativeBridgeShared().objects.clear();
  NativeBridgeShared().nextObject = 1;
}

}  // namespace plat::native
