#pragma once
// AndroidActivity: the stand-in for the engine's current Android activity and its
// application context, read through the native bridge:
//
//   PlayerClass  "currentActivity"            -> the activity's object id, or null
//   activity     "getApplicationContext"      -> the context's object id, or null
//
// Headless there is one activity ("activity#1") with one context ("context#1"). Tests
// script "no activity" with NativeBridge::SetAnswer(PlayerClass, "currentActivity",
// std::nullopt), and "no context" likewise on ActivityClass.

#include <string_view>

#include "platform/native/NativeBridge.h"

namespace plat::native {

class AndroidActivity {
 public:
  static constexpr std::string_view PlayerClass = "com.kiv.engine.Player";
  static constexpr std::string_view ActivityClass = "android.app.Activity";
  static constexpr std::string_view ContextClass = "android.content.Context";

  /// The current activity, or null.
  [[nodiscard]] static NativeValue CurrentActivity();
  /// The activity's application context, or null.
  [[nodiscard]] static NativeValue ApplicationContext(const std::string& activity);
};

}  // namespace plat::native
