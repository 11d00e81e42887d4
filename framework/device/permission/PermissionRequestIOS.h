#pragma once
// PermissionRequestIOS: asks an Apple device for the authorisation of a kind of device
// use (the camera, the microphone) and reports whether it is authorised. When it is not
// yet, the system's dialog is shown and the routine waits, a frame at a time, for the
// player's answer, at most `AnswerTimeoutSeconds` of real time (after which the kind
// counts as not authorised). Cancelling the token ends the wait without a report. A
// component, so that a scene can hold it; the game does not call it.

#include <functional>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/native/DevicePermissions.h"

namespace kiv {

class PermissionRequestIOS : public plat::Cloneable<PermissionRequestIOS> {
 public:
  using Callback = std::function<void(bool authorised)>;
  static constexpr double AnswerTimeoutSeconds = 10.0;

  PermissionRequestIOS() = default;
  PermissionRequestIOS(const PermissionRequestIOS& other) = default;

  static plat::Task<> PermissionRequest(plat::native::UserAuthorization requestDevice, Callback resultCallback,
                                        plat::CancellationToken token);
};

}  // namespace kiv
