/*
 * Resolves a weak link to the splash on each call, so an expired or no longer alive splash makes
 * OpenAsync finish without opening anything.
 */
#include "framework/ui/splash/UISplashProvider.h"

namespace kiv {

std::shared_ptr<UISplashBase> UISplashProvider::SplashUI() const {
  auto splash = splashUI_.lock();
  return splash && splash->IsAlive() ? splash : nullptr;
}

plat::Task<> UISplashProvider::OpenAsync(plat::CancellationToken cancelToken) {
  const auto splash = SplashUI();
  if (!splash) co_return;
  plat::Task<> open = splash->OpenAsync(std::move(cancelToken));
  co_await open;
}

}  // namespace kiv
