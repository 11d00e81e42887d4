#pragma once
// UIDebugService: the service (a scene-object service) of the framework's debug
// overlay: a front text line shown over everything, and the runtime debug window,
// made from its template on first opening and kept, on the UI layer "Debug". No
// framework scope registers it; a scope that wants the overlay registers it with the
// window's template (WithParameter) and calls LoadRuntimeDebugUIAsync. KivUIDebug is
// its static facade. Main thread only.

#include <memory>
#include <string>

#include "framework/core/event/EventParameter.h"
#include "framework/core/service/ServiceBase.h"
#include "framework/ui/debug/RuntimeDebugUI.h"
#include "framework/ui/layer/UILayer.h"
#include "platform/assets/AssetReference.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/LifetimeScope.h"
#include "platform/ui/text/Text.h"

namespace kiv {

class UIDebugService : public ServiceMonoBehaviourBase {
 public:
  /// Stores the window's template reference; returns the service (for registration).
  UIDebugService& WithParameter(plat::AssetReference runtimeDebugUIRef) {
    runtimeDebugUIRef_ = std::move(runtimeDebugUIRef);
    return *this;
  }
  /// The label of the front text (editor data).
  void SetFrontDebugText(const std::shared_ptr<plat::Text>& label) { frontDebugTex_ = label; }
  /// The UI layer service and the scope that injects the window (filled by the container).
  void SetUILayer(const std::shared_ptr<UILayer>& layer) { uiLayer_ = layer; }
  void SetLifetimeScope(const std::shared_ptr<plat::di::LifetimeScope>& scope) { lifetimeScope_ = scope; }

  /// Shows the front label with `text`; nothing without a label.
  void DisplayFrontText(const std::string& text);
  /// Hides the front label.
  void UnDisplayFrontText();
  /// Opens the window: made from the template (injected, put on the "Debug" layer,
  /// the template given back at once) the first time, activated later; the "Debug"
  /// layer is shown either way. A failed load or a template without a RuntimeDebugUI
  /// fails the task; a missing "Debug" layer throws std::out_of_range.
  plat::Task<> LoadRuntimeDebugUIAsync(plat::CancellationToken cancelToken);
  /// Does nothing.
  void OnEvent(const EventParameter&) {}

  /// The window once made, else null.
  [[nodiscard]] std::shared_ptr<RuntimeDebugUI> RuntimeDebugUIInstance() const { return runtimeDebugUI_.lock(); }

 private:
  std::weak_ptr<plat::Text> frontDebugTex_;
  std::weak_ptr<UILayer> uiLayer_;
  std::weak_ptr<plat::di::LifetimeScope> lifetimeScope_;
  plat::AssetReference runtimeDebugUIRef_;
  std::weak_ptr<RuntimeDebugUI> runtimeDebugUI_;
  bool isLoading_ = false;
};

/// The static facade of the debug overlay. Its two text operations do nothing: they
/// do not reach the service.
class KivUIDebug : public plat::IDisposable {
 public:
  /// Binds `service` (the container's).
  explicit KivUIDebug(const std::shared_ptr<UIDebugService>& service);
  ~KivUIDebug() override;
  KivUIDebug(const KivUIDebug&) = delete;
  KivUIDebug& operator=(const KivUIDebug&) = delete;
  /// Unbinds the service this instance bound.
  void Dispose() override;

  /// Does nothing.
  static void DisplayFrontText(const std::string&) {}
  /// Does nothing.
  static void UnDisplayFrontText() {}
  /// The bound service (held weakly), or null.
  [[nodiscard]] static std::shared_ptr<UIDebugService> Service();

 private:
  std::weak_ptr<UIDebugService> bound_;
};

}  // namespace kiv
