#pragma once
// Messages from native plug-ins to scene objects: a plug-in names one of the game's scene
// objects and later sends it "method(text)" on the main thread.

#include <string>
#include <string_view>

namespace plat {

/// A component that takes messages sent by name from native plug-ins.
class NativeMessageReceiver {
 public:
  virtual ~NativeMessageReceiver() = default;
  virtual void OnNativeMessage(std::string_view method, const std::string& text) = 0;
};

/// Sends `method(text)` to the first active scene object named `objectName` (every loaded
/// scene, the kept objects included), now; false when there is none. Main thread.
bool SendNativeMessage(std::string_view objectName, std::string_view method, const std::string& text);

}  // namespace plat
