#include "game/app/boot/AppBooter.h"

#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace nerolu {

void AppBooter::Start() { BootAsync(destroyed_.Token()).Forget(); }

void AppBooter::OnDestroy() { destroyed_.Cancel(); }

plat::Task<> AppBooter::BootAsync(plat::CancellationToken token) {
  try {
    co_await plat::Delay(BootDelaySeconds, token);
  } catch (const plat::OperationCanceledException&) {
    co_return;
  }
  plat::Engine::Current().scenes().LoadScene(nextSceneName);
}

}  // namespace nerolu
