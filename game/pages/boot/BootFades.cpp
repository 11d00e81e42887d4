/*
 * Picks, at each call, between the game's fade facade and the framework's fades by name. Neither
 * method is a coroutine: it hands back the callee's task, which the caller awaits.
 */
#include "game/pages/boot/BootFades.h"

#include <utility>

#include "framework/core/util/Kiv.h"
#include "game/ui/facade/UIUtil.h"

namespace nerolu {

plat::Task<> BootFades::TipsFadeOutAsync(float startTime, float speed, kiv::KivUI::FadeCallback callback,
                                         plat::CancellationToken token) {
  // The callback and the token are moved in one branch only, so the fallback below still receives
  // them whole when there is no provider.
  if (UIUtil::FadeProvider()) return UIUtil::TipsFadeOutAsync(startTime, speed, std::move(callback), std::move(token));
  return kiv::KivUI::FadeOutAsync(kiv::Kiv::H("Tips"), {}, startTime, speed, std::move(callback), std::move(token));
}

plat::Task<> BootFades::SeagullFadeInAsync(float startTime, float speed, kiv::KivUI::FadeCallback callback,
                                           plat::CancellationToken token) {
  if (UIUtil::FadeProvider())
    return UIUtil::SeagullFadeInAsync(startTime, speed, std::move(callback), std::move(token));
  return kiv::KivUI::FadeInAsync(kiv::Kiv::H("Seagull"), {}, startTime, speed, std::move(callback), std::move(token));
}

}  // namespace nerolu
