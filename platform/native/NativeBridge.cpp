#include "platform/native/NativeBridge.h"

#include <map>

namespace plat::native {

namespace {
struct State {
  std::mutex mutex;
  std::vector<NativeCall> calls;
  std::map<std::string, NativeBridge::Handler> handlers;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

std::string NativeBridge::CallStatic(const std::string& className, const std::string& method,
                                     std::vector<std::string> arguments) {
  NativeCall call{className, method, std::move(arguments)};
  Handler handler;
  {
    std::lock_guard lock(S().mutex);
    S().calls.push_back(call);
    auto it = S().handlers.find(className);
    if (it != S().handlers.end()) handler = it->second;
  }
  return handler ? handler(call) : std::string();
}

void NativeBridge::SetHandler(const std::string& className, Handler handler) {
  std::lock_guard lock(S().mutex);
  S().handlers[className] = std::move(handler);
}

std::vector<NativeCall> NativeBridge::Calls() {
  std::lock_guard lock(S().mutex);
  return S().calls;
}

void NativeBridge::Reset() {
  std::lock_guard lock(S().mutex);
  S().calls.clear();
  S().handlers.clear();
}

}  // namespace plat::native
