/*
 * Supplies the default behaviour of a scene controller: hooks that do nothing or complete at once,
 * and two subscriptions whose handles the controller keeps. InitializeSceneAsync opens the
 * framework-event subscription and TerminateScene ends it, so an override that skips the base call
 * loses the background and foreground notices or leaves them running. The frame update is
 * separate: EnableUpdate alone starts and stops it, and neither TerminateScene nor Dispose touches
 * it.
 */
#include "framework/page/scene/PageSceneViewControllerBase.h"

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/update/KivUpdate.h"
#include "framework/core/update/UpdatePriority.h"

namespace kiv {

plat::Task<> PageSceneViewControllerBase::InitializeSceneAsync(std::string, std::string, std::any,
                                                               plat::CancellationToken) {
  // The lambda holds a bare this, so the weak owner passed beside it is what ties the subscription
  // to the component's lifetime.
  frameworkEventHandle_ = KivEvent::Subscribe(
      KivWeakOwner(this), [this](const EventParameter& ep) { OnKivFrameworkEvent(ep); }, KivFrameworkEvent::EventAtt);
  return plat::Task<>::CompletedTask();
}

void PageSceneViewControllerBase::TerminateScene() { KivEvent::UnSubscribe(frameworkEventHandle_); }

void PageSceneViewControllerBase::UpdateScene(float) {}

plat::Task<> PageSceneViewControllerBase::OpenViewControllerAnimationAsync(std::string, std::string, std::any,
                                                                           plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> PageSceneViewControllerBase::CloseViewControllerAnimationAsync(std::string, std::string,
                                                                            plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> PageSceneViewControllerBase::OnAfterPageEntryAnimation(std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

void PageSceneViewControllerBase::OnEnterBackGround() {}

void PageSceneViewControllerBase::OnEnterForeGround(float) {}

void PageSceneViewControllerBase::Dispose() {
  SetIsDisposed(true);
}

void PageSceneViewControllerBase::EnableUpdate(bool isEnable) {
  if (isEnable) {
    // A valid handle counts as a running subscription; without this return a repeated enable would
    // run UpdateScene twice per frame.
    if (updaterHandle_.IsValid()) return;
    // Through the virtual slot, so that a derived controller's UpdateScene runs.
    updaterHandle_ = KivUpdate::Subscribe(
        UpdatePriority::AppScene, [this](float deltaTime) { UpdateScene(deltaTime); }, KivWeakOwner(this), 0);
    return;
  }
  if (updaterHandle_.IsValid()) KivUpdate::UnSubscribe(updaterHandle_);
}

// Dispose is virtual, so a derived override runs here too, possibly after an explicit Dispose; it
// must tolerate a second call.
void PageSceneViewControllerBase::OnDestroy() { Dispose(); }

void PageSceneViewControllerBase::OnKivFrameworkEvent(const CommonParameter& ep) {
  if (ep.Id == KivFrameworkEvent::OnAppForeGround) {
    OnEnterForeGround(ep.F(KivFrameworkEventParameterId::BackGroundTimeSec));
  } else if (ep.Id == KivFrameworkEvent::OnAppBackGround) {
    OnEnterBackGround();
  }
}

}  // namespace kiv
