#pragma once
// FrameRegistrations: the page frame's places in the game's root scope: the shared
// player-icon view model ("UIPlayerIconBtnViewModel", one instance per root container,
// shared by the header, the footer and the pages). The client installs it before the
// root scope is built; a place already filled is left as it is.

namespace nerolu {

class FrameRegistrations {
 public:
  static void InstallRootRegistrations();
};

}  // namespace nerolu
