#pragma once
// ServerNoticeDialogs: the game UI layer's notices for the server-error reactions. The UI
// layer installs both hooks once its container is built (each dialog's view-model
// registration) and a reboot's reset removes them; the default reactions
// (DefaultServerErrorReactions.h) open the dialog through the hook when it is installed and
// show a plain alert when it is not.

#include <optional>
#include <string>

#include "framework/core/facade/FacadeSlot.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/time/DateTime.h"

namespace nerolu {

struct ServerNoticeDialogs {
  /// Writes the window into the maintenance dialog's view model, opens the dialog ("Maintenance")
  /// and completes when it has closed; a cancelled token ends it without a result.
  using MaintenanceHook = kiv::HookSlot<plat::Task<>(std::optional<plat::DateTime> begin,
                                                     std::optional<plat::DateTime> end, bool isEndTimeDetermined,
                                                     plat::CancellationToken cancelToken)>;
  /// Writes the address (https or empty) into the forced-update dialog's view model, opens the
  /// dialog ("ForcedUpdate") and completes when it has closed (the dialog itself then opens the
  /// address or the store page).
  using ForcedUpdateHook = kiv::HookSlot<plat::Task<>(std::string downloadUrl)>;

  static inline MaintenanceHook Maintenance{"ServerNoticeDialogs.Maintenance"};
  static inline ForcedUpdateHook ForcedUpdate{"ServerNoticeDialogs.ForcedUpdate"};
};

}  // namespace nerolu
