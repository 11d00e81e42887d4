#pragma once
// AppBooter: the first scene's object. When it starts it waits BootDelaySeconds of game
// time and then loads the scene named in `nextSceneName` (single mode). An object
// destroyed before the wait ends loads nothing.

#include <memory>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace nerolu {

class AppBooter final : public plat::Behaviour {
 public:
  static constexpr double BootDelaySeconds = 0.5;

  std::string nextSceneName;

  void Start() override;
  void OnDestroy() override;

 private:
  plat::Task<> BootAsync(plat::CancellationToken token);

  plat::CancellationTokenSource destroyed_;
};

}  // namespace nerolu
