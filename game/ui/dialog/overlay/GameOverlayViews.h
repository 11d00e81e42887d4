#pragma once
// The component names of the game's basic loading overlay and notification banner and of the
// six template samples (a cut scene, a dialog, a fade, a loading overlay, a notification
// banner and a page-common area), each under its class name with its base's template fields.
// No game code asks for any of them by key: whether one shows depends on the UI settings.

namespace nerolu {

class GameOverlayViews {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
