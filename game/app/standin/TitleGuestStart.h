#pragma once
// TitleGuestStart: the title page's guest start until the title page has a view of its
// own. A scripted run triggers it on "Title": the server makes a guest player
// (startAsGuest), its user id and access token are stored through LocalUserDataUtil, the
// request headers take the new token, and the title fires its "game_boot" event.

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class TitleGuestStart final {
 public:
  static constexpr const char* EventGameBoot = "game_boot";

  /// Signs in as a new guest and leaves the title for the game boot. Fails (and leaves
  /// the page as it is) when the reply holds no token or no user id.
  static plat::Task<> StartAsGuestAsync(plat::CancellationToken token);
};

}  // namespace nerolu
