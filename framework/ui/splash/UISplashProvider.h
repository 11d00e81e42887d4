#pragma once
// UISplashProvider: the service that opens the splash UI through the UI base's open
// protocol ("OpenUI").

#include <memory>

#include "framework/core/service/ServiceBase.h"
#include "framework/ui/splash/UISplashBase.h"

namespace kiv {

class UISplashProvider : public ServiceMonoBehaviourBase {
 public:
  /// The splash UI (scene data), or null.
  [[nodiscard]] std::shared_ptr<UISplashBase> SplashUI() const;
  void SetSplashUI(const std::shared_ptr<UISplashBase>& splashUI) { splashUI_ = splashUI; }

  /// Awaits the splash UI's OpenAsync; completes at once without a splash UI.
  plat::Task<> OpenAsync(plat::CancellationToken cancelToken);

 private:
  std::weak_ptr<UISplashBase> splashUI_;
};

}  // namespace kiv
