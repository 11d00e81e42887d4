#pragma once
// The game's own reactions to the server's "APP_" errors, over the UI and page facades and
// the boot controller: the root installs them once it has started.

#include <functional>

#include "platform/async/Task.h"

namespace nerolu {

/// What only the root knows: the end of the out-of-game lifetime and the way back into a
/// running game. Either may be empty (that reaction is then skipped).
struct ServerErrorRootReactions {
  std::function<void()> publishOutGameEnd;
  std::function<plat::Task<>()> returnToInGameAsync;
};

/// Installs the default reactions with EnvUtil::SetReactions: the loading overlay closed by
/// force, alerts through KivUI (tied to the current page when cancellable), the "Maintenance"
/// notice (shown once the page change under way, if any, has ended, tied to the page then
/// current) and the "ForcedUpdate" notice (the forced update opens its https address when closed),
/// each the UI layer's dialog when it installed ServerNoticeDialogs and an alert otherwise, the
/// current page's name, the common localisation table, and the sign-out: the request headers
/// cleared first, then the stored sign-in and the two sign-in flags (each tried even when an
/// earlier write failed), then the boot controller's reboot, which comes whatever failed; the
/// first failed write then ends the forgotten task, so it reaches the exception handling once.
void InstallDefaultServerErrorReactions(ServerErrorRootReactions root = {});

}  // namespace nerolu
