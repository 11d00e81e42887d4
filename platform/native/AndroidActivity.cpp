#include "platform/native/AndroidActivity.h"

#include <string>

namespace plat::native {

NativeValue AndroidActivity::CurrentActivity() {
  auto activity = NativeBridge::CallPlugin(std::string(PlayerClass), "currentActivity", {},
                                           [](const NativeCall&) -> NativeValue { return "activity#1"; });
  if (activity) NativeBridge::RegisterObject(*activity, std::string(ActivityClass));
  return activity;
}

NativeValue AndroidActivity::ApplicationContext(const std::string& activity) {
  auto context = NativeBridge::CallObject(activity, "getApplicationContext", {},
                                          [](const NativeCall&) -> NativeValue { return "context#1"; });
  if (context) NativeBridge::RegisterObject(*context, std::string(ContextClass));
  return context;
}

}  // namespace plat::native
