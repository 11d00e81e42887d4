/*
 * Starts the two boot fades on the objects hashed from "Tips" and "Seagull". A hook that is set
 * takes over its fade entirely, and its task is returned in place of the one from KivUI.
 */
#include "game/app/pages/BootFades.h"

#include <utility>

#include "framework/core/util/Kiv.h"

namespace nerolu {

plat::Task<> BootFades::TipsFadeOutAsync(float startTime, float speed, kiv::KivUI::FadeCallback callback,
                                         plat::CancellationToken token) {
  // The return matters: callback and token are moved into the hook and must not be used again
  // below.
  if (TipsFadeOutHook) return TipsFadeOutHook(startTime, speed, std::move(callback), std::move(token));
  return kiv::KivUI::FadeOutAsync(kiv::Kiv::H("Tips"), {}, startTime, speed, std::move(callback), std::move(token));
}

plat::Task<> BootFades::SeagullFadeInAsync(float startTime, float speed, kiv::KivUI::FadeCallback callback,
                                           plat::CancellationToken token) {
  if (SeagullFadeInHook) return SeagullFadeInHook(startTime, speed, std::move(callback), std::move(token));
  return kiv::KivUI::FadeInAsync(kiv::Kiv::H("Seagull"), {}, startTime, speed, std::move(callback), std::move(token));
}

}  // namespace nerolu
