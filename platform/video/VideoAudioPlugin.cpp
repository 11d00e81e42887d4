/*
 * Answers the bridge call at once with an empty string and posts the real answer to the
 * main-thread queue. A wrong method or argument count throws before anything is posted.
 */
#include "platform/video/VideoAudioPlugin.h"

#include <memory>
#include <stdexcept>

#include "platform/async/PlayerLoop.h"
#include "platform/native/NativeBridge.h"
#include "platform/ui/device/DeviceState.h"

namespace plat {

void VideoAudioPlugin::Install() {
  native::NativeBridge::SetHandler(std::string(ClassName), [](const native::NativeCall& call) -> std::string {
    if (call.method != IsSilentModeMethod) throw std::invalid_argument("AudioPlugin has no method " + call.method);
    if (call.arguments.size() != 2) throw std::invalid_argument("IsSilentMode takes (activity, objectName)");
    // Read during the call, so the message tells the ringer mode of that moment, not of its
    // delivery.
    const bool silent = DeviceState::ringerMode() != RingerMode::Normal;
    PlayerLoop::Require().Post([name = call.arguments[1], silent] {
      SendNativeMessage(name, "OnChangeSilentMode", silent ? "true" : "false");
    });
    return {};
  });
}

}  // namespace plat
