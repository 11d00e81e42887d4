/*
 * Asks for the authorisation if it is missing, polls until an answer or the deadline, then reads
 * the state afresh, so both endings share one report.
 */
#include "framework/device/permission/PermissionRequestIOS.h"

#include <memory>
#include <optional>

#include "platform/async/Awaitables.h"
#include "platform/engine/Time.h"

namespace kiv {

plat::Task<> PermissionRequestIOS::PermissionRequest(plat::native::UserAuthorization requestDevice,
                                                     Callback resultCallback, plat::CancellationToken token) {
  using plat::native::DevicePermissions;
  if (!DevicePermissions::HasUserAuthorization(requestDevice)) {
    // Shared with the handler, so an answer after the deadline still writes to live memory.
    auto answered = std::make_shared<bool>(false);
    DevicePermissions::RequestUserAuthorization(requestDevice, [answered](bool) { *answered = true; });
    const double deadline = plat::Time::realtimeSinceStartup() + AnswerTimeoutSeconds;
    co_await plat::WaitUntil(
        [&answered, &deadline] { return *answered || plat::Time::realtimeSinceStartup() >= deadline; },
        plat::PlayerLoopTiming::Update, token);
  }
  // The handler's own bool is ignored; this second query decides the result.
  const bool authorised = DevicePermissions::HasUserAuthorization(requestDevice);
  if (resultCallback) resultCallback(authorised);
}

}  // namespace kiv
