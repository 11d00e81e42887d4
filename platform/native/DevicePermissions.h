#pragma once
// DevicePermissions: the stand-in for the phone's runtime permissions, behind the native
// bridge. Android (class AndroidClassName): "checkSelfPermission" (answers "true" when the
// permission is held) and "requestPermissions" (shows the system's dialog); Apple devices
// (class AppleClassName): "hasAuthorization" and "requestAuthorization" for a kind of
// device use ("WebCam", "Microphone").
//
// The player's answer to a dialog is what the bridge answers the request call:
// "granted", "denied" or "deniedDontAskAgain" (Android; Apple: "granted" or "denied"),
// delivered to the request's handlers on the next frame through the main-thread queue;
// no answer (null or empty, the built-in behaviour: nobody is in front of a headless
// device) leaves the dialog open until Answer. A granted permission is held from then
// on (Grant holds one up front; Reset forgets them all). Main thread.

#include <functional>
#include <string>
#include <string_view>

namespace plat::native {

/// The handlers of one Android permission request; each gets the permission's name.
/// Missing handlers are skipped.
struct PermissionCallbacks {
  std::function<void(const std::string&)> PermissionGranted;
  std::function<void(const std::string&)> PermissionDenied;
  std::function<void(const std::string&)> PermissionDeniedAndDontAskAgain;
};

/// Kinds of device use an Apple device authorises.
enum class UserAuthorization : int { WebCam = 1, Microphone = 2 };

class DevicePermissions {
 public:
  static constexpr std::string_view AndroidClassName = "android.app.Activity.permissions";
  static constexpr std::string_view AppleClassName = "AVFoundation.AVCaptureDevice";
  static constexpr std::string_view Granted = "granted";
  static constexpr std::string_view Denied = "denied";
  static constexpr std::string_view DeniedDontAskAgain = "deniedDontAskAgain";

  // --- Android -----------------------------------------------------------------------------
  [[nodiscard]] static bool HasUserAuthorizedPermission(const std::string& permission);
  /// Shows the dialog for `permission`; its answer reaches one of the handlers.
  static void RequestUserPermission(const std::string& permission, PermissionCallbacks callbacks);

  // --- Apple devices -------------------------------------------------------------------------
  [[nodiscard]] static bool HasUserAuthorization(UserAuthorization kind);
  /// Shows the dialog for `kind`; `done` gets whether it was granted.
  static void RequestUserAuthorization(UserAuthorization kind, std::function<void(bool)> done);

  // --- the scripted player ---------------------------------------------------------------------
  /// The name a kind goes by on the bridge and in Grant ("WebCam", "Microphone").
  [[nodiscard]] static std::string NameOf(UserAuthorization kind);
  /// Holds `permission` (an Android name or an Apple kind's name) from now on.
  static void Grant(const std::string& permission);
  /// The player answers every open dialog of `permission` now (one of the three answer
  /// texts), delivered on the next frame; false when none is open.
  static bool Answer(const std::string& permission, std::string_view answer);
  /// The dialogs open now.
  [[nodiscard]] static int OpenDialogs() noexcept;
  /// Nothing held, no dialog open.
  static void Reset();
};

}  // namespace plat::native
