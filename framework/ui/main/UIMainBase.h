#pragma once
// UIMainBase: the main UI of a page. The page changer drives it through the page hooks
// below; the base's hooks do nothing but subscribe to and unsubscribe from framework
// events, through which the application's background and foreground notices arrive as
// OnEnterBackGround and OnEnterForeGround. Open and close animation hooks play
// nothing: a page that wants the UI base's protocol calls it from its override.
// Text parameters are page names; `parameter` is the page parameter (may be empty).

#include <any>
#include <memory>
#include <string>

#include "framework/core/event/EventParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/ui/base/UIBase.h"
#include "framework/ui/debug/UIDebugBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class UIMainBase : public plat::Cloneable<UIMainBase, UIBase> {
 public:
  UIMainBase() = default;
  /// A copy for a clone: the page state and the subscription start afresh.
  UIMainBase(const UIMainBase& other);

  /// The page's token, set by the page changer when the page is pushed.
  plat::CancellationToken PageCancelToken;
  /// A parameter kept for the next time the page is shown; empty when none.
  std::any PageParameterCache;
  /// The page's debug panel slot; the framework leaves it alone.
  std::weak_ptr<UIDebugBase> DebugUI;

  /// Stores `parameter` as PageParameterCache.
  void SetPageParameterCache(std::any parameter) { PageParameterCache = std::move(parameter); }
  /// Empties PageParameterCache.
  void ClearPageParameterCache() { PageParameterCache.reset(); }

  /// Subscribes to framework events (attribute KivFrameworkEvent::EventAtt) unless
  /// already subscribed, owned by this component; completes at once.
  virtual plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                             plat::CancellationToken cancelToken);
  /// Ends that subscription (the handle becomes invalid); completes at once.
  virtual plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName,
                                            plat::CancellationToken cancelToken);
  /// The page was pushed; completes at once.
  virtual plat::Task<> OnPushPageAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                       plat::CancellationToken cancelToken);
  /// The page is shown again after the page above it was popped; completes at once.
  virtual plat::Task<> OnPopPageAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                      bool isServerUpdate, plat::CancellationToken cancelToken);
  /// The page change has finished; nothing in the base.
  virtual void StartMainUI() {}
  /// Completes at once.
  virtual plat::Task<> OpenMainUIAnimationAsync(std::string beforePageName, std::string pageName,
                                                std::any parameter, plat::CancellationToken cancelToken);
  /// Completes at once.
  virtual plat::Task<> BackOpenMainUIAnimationAsync(std::string beforePageName, std::string pageName,
                                                    std::any parameter, plat::CancellationToken cancelToken);
  /// Completes at once.
  virtual plat::Task<> CloseMainUIAnimationAsync(std::string nextPageName, std::string pageName,
                                                 plat::CancellationToken cancelToken);
  /// Completes at once.
  virtual plat::Task<> BackCloseMainUIAnimationAsync(std::string nextPageName, std::string pageName,
                                                     plat::CancellationToken cancelToken);
  /// An overlay page now covers this page; completes at once.
  virtual plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName,
                                                plat::CancellationToken cancelToken);
  /// The overlay page above was removed; completes at once.
  virtual plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName,
                                               plat::CancellationToken cancelToken);
  /// The application went to the background; nothing in the base.
  virtual void OnEnterBackGround() {}
  /// The application came back after `backGroundTimeSec` seconds; nothing in the base.
  virtual void OnEnterForeGround(float /*backGroundTimeSec*/) {}

  /// Routes OnAppForeGround and OnAppBackGround to their hooks; other ids are ignored.
  void OnKivFrameworkEvent(const EventParameter& ep);

  /// The framework-event subscription; invalid while not subscribed.
  [[nodiscard]] Handle FrameworkEventHandle() const noexcept { return frameworkEventHandle_; }

 private:
  Handle frameworkEventHandle_;
};

}  // namespace kiv
