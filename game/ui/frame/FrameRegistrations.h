#pragma once
// FrameRegistrations: the page frame's places. In the root scope: the shared player-icon
// view model ("UIPlayerIconBtnViewModel", one per root container, shared by the header,
// the footer and the pages). In the game-play scope: the header's and the footer's view
// models (one each per scope), the in-game settings and, until the fishing deck fills it,
// a deck stand-in with fixed background colours. The client installs them before the
// root scope is built; a place already filled is left as it is.

namespace nerolu {

class FrameRegistrations {
 public:
  static void InstallRootRegistrations();
};

}  // namespace nerolu
