#pragma once
// What the in-game presentation kinds are filled in with, and where it comes from.
//
// RegisterInGamePresentationServices adds to the in-game scope's container what the kinds
// resolve beyond the shared state (the catch cut-scene view model is the root scope's, which
// the page's scope reaches through its parents), made on first resolution: the objects the
// page's start makes after the container is built: the tackle action job, the skill-effect
// job and the hit-sign control from their places in the game-system world, and the in-game
// view model, its zavo counters and point value and the page's count-up display through the
// page view and its loop controller. A kind is made on its first request, once the game has
// started, so these are found by then.
//
// TryResolveKindService is how a kind reads one of them: null when it is not registered,
// and null with a log line naming the kind when the page has not made it (the registration
// finds nothing), so the kind logs and ends its requests instead of failing the frame.

#include <memory>
#include <string>

#include "framework/core/log/KivLog.h"
#include "platform/di/Container.h"

namespace nerolu {

class ProjectGameSystemWorld;
class UIInGame;

/// Registers the kinds' page services in `builder` (see above).
void RegisterInGamePresentationServices(plat::di::ContainerBuilder& builder,
                                        std::weak_ptr<ProjectGameSystemWorld> world, std::weak_ptr<UIInGame> view);

template <class T>
[[nodiscard]] std::shared_ptr<T> TryResolveKindService(plat::di::IObjectResolver& resolver, const char* kindName) {
  try {
    return resolver.TryResolve<T>();
  } catch (const plat::di::ResolveException& e) {
    kiv::KivLog::WarningLog([kindName, what = std::string(e.what())] { return std::string(kindName).append(": ").append(what); });
    return nullptr;
  }
}

}  // namespace nerolu
