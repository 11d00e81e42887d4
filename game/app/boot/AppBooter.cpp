#include "game/app/boot/AppBooter.h"

#include "framework/page/scene/SceneChanger.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace nerolu {

// forget: ends with the booter's destroy token (destroyed_)
void AppBooter::Start() { BootAsync(destroyed_.Token()).Forget(); }

void AppBooter::OnDestroy() { destroyed_.Cancel(); }

plat::Task<> AppBooter::BootAsync(plat::CancellationToken token) {
  try {
    co_await plat::Delay(BootDelaySeconds, token);
  } catch (const plat::OperationCanceledException&) {
    co_return;
  }
  // A scene built in code by that name, else the scene asset at that address.
  auto& scenes = plat::Engine::Current().scenes();
  if (scenes.HasScene(nextSceneName)) {
    scenes.LoadScene(nextSceneName);
    co_return;
  }
  // Not tied to this object: the load replaces the scene that holds it.
  plat::Task<> load = kiv::SceneChanger::ChangeSceneAsync(nextSceneName);
  co_await load;
}

}  // namespace nerolu
