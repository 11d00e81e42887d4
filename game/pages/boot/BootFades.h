#pragma once
// BootFades: the two fades of the boot pages: the app-boot page covers the screen with
// the tips fade after an asset-download restart, the asset-download page lifts the
// seagull fade. Both go through the game's UI facade (UIUtil: its own checks of the
// fade's class and the seagull fade's preparation); while the facade has no fade
// provider, the framework's named fades run as they are (nothing when the fade is not
// loaded).

#include "framework/ui/facade/KivUI.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class BootFades {
 public:
  /// Covers the screen with the tips fade.
  static plat::Task<> TipsFadeOutAsync(float startTime, float speed, kiv::KivUI::FadeCallback callback,
                                       plat::CancellationToken token);
  /// Lifts the seagull fade.
  static plat::Task<> SeagullFadeInAsync(float startTime, float speed, kiv::KivUI::FadeCallback callback,
                                         plat::CancellationToken token);
};

}  // namespace nerolu
