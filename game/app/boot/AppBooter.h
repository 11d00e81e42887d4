#pragma once
// AppBooter: the first scene's object. When it starts it waits BootDelaySeconds of game
// time and then loads the scene named in `nextSceneName` (single mode): one built in code
// by that name, else the scene asset at that address. An object
// destroyed before the wait ends loads nothing.

#include <memory>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace nerolu {

class AppBooter final : public plat::Cloneable<AppBooter, plat::Behaviour> {
 public:
  AppBooter() = default;
  /// A copy for a clone: the setting, not the wait.
  AppBooter(const AppBooter& other) : Cloneable(other), nextSceneName(other.nextSceneName) {}

  static constexpr double BootDelaySeconds = 0.5;

  std::string nextSceneName;

  void Start() override;
  void OnDestroy() override;

 private:
  plat::Task<> BootAsync(plat::CancellationToken token);

  plat::CancellationTokenSource destroyed_;
};

}  // namespace nerolu
