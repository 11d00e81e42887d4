#pragma once
// PageSceneViewControllerBase: the component on a root object of a page's main scene
// through which code drives that scene. The page changer finds it once the scene has
// loaded, hands it the page parameter, lets it set the scene up (InitializeSceneAsync)
// and tear it down (TerminateScene), plays its close animation before the scene is
// replaced and keeps it as the page's ViewController. The base gives background and
// foreground notices between set-up and tear-down, an optional per-frame update and
// idempotent disposal; game controllers override the hooks. Main thread only.

#include <any>
#include <string>

#include "framework/core/event/CommonParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/service/IService.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace kiv {

class PageSceneViewControllerBase : public plat::Cloneable<PageSceneViewControllerBase, plat::Behaviour>,
                                    public IDisposeObject {
 public:
  PageSceneViewControllerBase() = default;
  /// A copy for a clone starts without subscriptions, cache or disposal.
  PageSceneViewControllerBase(const PageSceneViewControllerBase& other) : Cloneable(other) {}

  /// A parameter the controller wants kept for the page's next showing; the page
  /// record takes it over when the controller's scene is left.
  std::any PageParameterCache;

  /// Set once by Dispose.
  [[nodiscard]] bool IsDisposed() const noexcept final { return isDisposed_; }
  void SetIsDisposed(bool value) noexcept final {
    isDisposed_ = value;
    MirrorDisposed(value);
  }

  /// Stores `parameter` in PageParameterCache.
  void SetPageParameterCache(std::any parameter) { PageParameterCache = std::move(parameter); }

  /// Sets the scene up for the page; the base subscribes to framework events (owner
  /// this component) for the background and foreground notices and completes at once.
  virtual plat::Task<> InitializeSceneAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                            plat::CancellationToken token = {});
  /// Tears the scene down; the base ends the framework-event subscription.
  virtual void TerminateScene();
  /// Called every frame while EnableUpdate(true) holds; nothing in the base.
  virtual void UpdateScene(float deltaTime);
  /// Opening animation; the page changer does not call it. Completes at once in the base.
  virtual plat::Task<> OpenViewControllerAnimationAsync(std::string beforePageName, std::string pageName,
                                                        std::any parameter, plat::CancellationToken token = {});
  /// Closing animation before the scene is replaced. Completes at once in the base.
  virtual plat::Task<> CloseViewControllerAnimationAsync(std::string nextPageName, std::string pageName,
                                                         plat::CancellationToken token = {});
  /// After the page's entry animation. Completes at once in the base.
  virtual plat::Task<> OnAfterPageEntryAnimation(std::string beforePageName, plat::CancellationToken token = {});
  /// The application went to the background; nothing in the base.
  virtual void OnEnterBackGround();
  /// The application came back after `backGroundTimeSec` seconds; nothing in the base.
  virtual void OnEnterForeGround(float backGroundTimeSec);
  /// Sets IsDisposed when not yet set; removes no subscription.
  virtual void Dispose();

  /// true: subscribes UpdateScene to the frame update (priority AppScene, owner this
  /// controller) unless a subscription is in place; false: removes it.
  void EnableUpdate(bool isEnable);

  /// The frame-update subscription (invalid when none).
  [[nodiscard]] Handle UpdaterHandle() const noexcept { return updaterHandle_; }
  /// The framework-event subscription (invalid when none).
  [[nodiscard]] Handle FrameworkEventHandle() const noexcept { return frameworkEventHandle_; }

 protected:
  /// Destroying the component's object disposes the controller.
  void OnDestroy() override;

 private:
  void OnKivFrameworkEvent(const CommonParameter& ep);

  bool isDisposed_ = StartMirroringDisposed();
  Handle updaterHandle_;
  Handle frameworkEventHandle_;
  OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace kiv
