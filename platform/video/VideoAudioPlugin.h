#pragma once
// VideoAudioPlugin: the stand-in for the phone's audio plug-in of the video player,
// behind the native bridge. Install() answers
//
//   "com.kiv.video.AudioPlugin"  IsSilentMode(activity, objectName)  -> ""
//
// later, as the plug-in does: through the main-thread queue it sends the message
// OnChangeSilentMode with "true" while the ringer (DeviceState) is anything but normal
// and "false" otherwise to the scene object named objectName. Messages go to every
// component of the first active object of that name that is a NativeMessageReceiver.
//
//   plat::VideoAudioPlugin::Install();
//   NativeBridge::CallStatic(VideoAudioPlugin::ClassName, "IsSilentMode", {"activity", "VideoPlayer"});

#include <string>
#include <string_view>

#include "platform/native/NativeMessage.h"

namespace plat {

class VideoAudioPlugin {
 public:
  static constexpr std::string_view ClassName = "com.kiv.video.AudioPlugin";
  static constexpr std::string_view IsSilentModeMethod = "IsSilentMode";

  /// Registers the bridge handler of the plug-in class.
  static void Install();
};

}  // namespace plat
