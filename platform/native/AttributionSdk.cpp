/*
 * Records what is asked of the attribution SDK and passes its answers on to a listener. Each
 * request goes through the native bridge, and the answer given there writes the shared state that
 * the accessors read. InitSdk has to come before StartSdk for the start to count, and before
 * Deliver, which sends to the listener named there.
 */
#include "platform/native/AttributionSdk.h"

#include <utility>

#include "platform/native/CallLog.h"
#include "platform/native/NativeBridge.h"

namespace plat::native {
namespace {

struct State {
  std::deque<AttributionEvent> events;  // the newest CallLogLimit
  std::optional<std::string> devKey;
  bool initialized = false;
  bool started = false;
  std::string listener;
};

State& Recorded() {
  static State state;
  return state;
}

}  // namespace

void AttributionSdk::InitSdk(const std::optional<std::string>& devKey, const std::string& appId,
                             const std::string& listenerObject) {
  NativeBridge::CallPlugin(std::string(ClassName), "initSDK", {devKey.value_or(""), appId, listenerObject},
                           [&](const NativeCall&) -> NativeValue {
                             // The bridge arguments are plain strings, so a missing key is
                             // replaced there. The optional itself is kept here, so DevKey can
                             // still report that none was given.
                             Recorded().devKey = devKey;
                             Recorded().initialized = true;
                             Recorded().listener = listenerObject;
                             return std::nullopt;
                           });
}

void AttributionSdk::StartSdk() {
  NativeBridge::CallPlugin(std::string(ClassName), "startSDK", {}, [](const NativeCall&) -> NativeValue {
    // A start before initSDK leaves this false, and a later initSDK does not make up for it:
    // StartSdk must be called again.
    Recorded().started = Recorded().initialized;
    return std::nullopt;
  });
}

void AttributionSdk::LogEvent(std::string name, AttributionEventParameters parameters) {
  NativeBridge::CallPlugin(std::string(ClassName), "logEvent", {name}, [&](const NativeCall&) -> NativeValue {
    // The bridge's argument list was built from `name` before this answer runs, so moving the
    // string now is fine. The parameters are kept only in this record, as the bridge call carries
    // just the name.
    AppendToCallLog(Recorded().events, AttributionEvent{std::move(name), std::move(parameters)});
    return std::nullopt;
  });
}

// The reference is to the live log, so later events and Reset show through it. Copy the deque to
// keep a snapshot.
const std::deque<AttributionEvent>& AttributionSdk::Events() noexcept { return Recorded().events; }
const std::optional<std::string>& AttributionSdk::DevKey() noexcept { return Recorded().devKey; }
bool AttributionSdk::IsInitialized() noexcept { return Recorded().initialized; }
bool AttributionSdk::IsStarted() noexcept { return Recorded().started; }
const std::string& AttributionSdk::Listener() noexcept { return Recorded().listener; }

void AttributionSdk::Deliver(std::string method, std::string text) {
  NativeBridge::SendMessage(Recorded().listener, std::move(method), std::move(text));
}

// Also forgets the listener, so InitSdk must run again before Deliver has a receiver.
void AttributionSdk::Reset() noexcept { Recorded() = State{}; }

}  // namespace plat::native
