#pragma once
// UILayer: the framework service that owns the UI's canvases in the resident scene:
// named layer rectangles (each a stacking level for UIs), the root and background
// canvases, the boot overlay, the splash canvas group and the UI camera. Providers and
// the page changer put every UI they make under a layer, found by Kiv::H of the layer
// object's name. The layer map is filled once, when the service starts.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/service/ServiceBase.h"
#include "framework/ui/camera/UICamera.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/render/Camera.h"

namespace kiv {

class UIBase;
class ViewBase;

class UILayer : public ServiceMonoBehaviourBase {
 public:
  /// One layer of the scene: its rectangle, whose object's name is the layer's name.
  struct LayerInfo {
    std::weak_ptr<plat::RectTransform> rectTransform;
  };
  /// One registered layer.
  struct LayerData {
    std::string LayerName;
    std::weak_ptr<plat::RectTransform> Rect;
  };

  /// Seconds the splash takes to fade out.
  static constexpr float SplashFadeSeconds = 0.5f;

  // --- scene data (set up with the scene, before the service starts) --------------------------
  [[nodiscard]] std::vector<LayerInfo>& uiLayerList() noexcept { return uiLayerList_; }
  [[nodiscard]] std::vector<LayerInfo>& useDebugLayerList() noexcept { return useDebugLayerList_; }
  void SetBgCanvas(const std::shared_ptr<plat::Canvas>& canvas) { bgCanvas_ = canvas; }
  void SetRootCanvas(const std::shared_ptr<plat::Canvas>& canvas) { rootCanvas_ = canvas; }
  void SetUICamera(const std::shared_ptr<UICamera>& camera) { uiCamera_ = camera; }
  void SetDebugTouchGuardRect(const std::shared_ptr<plat::RectTransform>& rect) { debugTouchGuardRect_ = rect; }
  void SetBootOverlay(const std::shared_ptr<plat::RectTransform>& rect) { bootOverlay_ = rect; }
  void SetSplashCanvasGroup(const std::shared_ptr<plat::CanvasGroup>& group) { splashCanvasGroup_ = group; }

  // --- service hooks ------------------------------------------------------------------------------
  /// Registers every layer of uiLayerList under Kiv::H of its object's name; debug
  /// layers are not registered. Two layers of one name fail with std::invalid_argument.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancelToken) override;

  // --- layers -------------------------------------------------------------------------------------
  /// Makes the layer's rectangle the parent of the UI (local placement kept), as its
  /// last child. An unregistered id throws std::out_of_range.
  void AddLayer(std::int64_t layerId, UIBase& ui);
  void AddLayer(std::int64_t layerId, plat::RectTransform& rect);
  /// Clears the parent of the view's object (local placement kept) while it exists.
  void RemoveLayer(ViewBase& view);
  void RemoveLayer(plat::RectTransform& rect);
  /// Destroys every child object of the layer's rectangle (at the end of the frame).
  void RemoveLayerAllUI(std::int64_t layerId);
  /// The layer's rectangle; an unregistered id throws std::out_of_range.
  [[nodiscard]] std::shared_ptr<plat::RectTransform> GetLayer(std::int64_t layerId) const;
  /// The registered layers.
  [[nodiscard]] const std::unordered_map<std::int64_t, LayerData>& LayerDataMap() const noexcept {
    return layerDataMap_;
  }
  [[nodiscard]] std::shared_ptr<plat::Canvas> GetBgCanvas() const { return bgCanvas_.lock(); }
  [[nodiscard]] std::shared_ptr<plat::Canvas> GetRootCanvas() const { return rootCanvas_.lock(); }
  [[nodiscard]] std::shared_ptr<plat::RectTransform> GetDebugTouchGuardRect() const {
    return debugTouchGuardRect_.lock();
  }

  // --- camera, boot overlay, splash ----------------------------------------------------------------
  /// Appends the UI camera's engine camera to the base camera's stack unless it is
  /// there already; nothing without a UI camera.
  void PushUICamera(plat::Camera& baseCamera);
  /// Deactivates the boot overlay when it is set and exists.
  void DisableBootOverlay();
  /// Opacity 1 and the splash object active (stopping a fade under way).
  void EnableSplash();
  /// Sets the opacity to 1 and fades it to 0 over SplashFadeSeconds of game time
  /// (OutQuad), then deactivates the splash object; returns at once. A later
  /// EnableSplash, DisableSplash or DisableSplashForce stops the fade.
  void DisableSplash();
  /// Opacity 0 and the splash object inactive at once.
  void DisableSplashForce();
  /// Deactivates the object of every debug layer.
  void DeActiveDebugLayer();

 protected:
  void OnDestroy() override;

 private:
  void PlaceUnder(std::int64_t layerId, plat::Transform& transform);
  [[nodiscard]] std::shared_ptr<plat::CanvasGroup> LiveSplash() const;
  void StopSplashFade();
  static plat::Task<> FadeSplashAsync(std::weak_ptr<plat::CanvasGroup> splash, plat::CancellationToken token);

  std::vector<LayerInfo> uiLayerList_;
  std::vector<LayerInfo> useDebugLayerList_;
  std::weak_ptr<plat::Canvas> bgCanvas_;
  std::weak_ptr<plat::Canvas> rootCanvas_;
  std::weak_ptr<UICamera> uiCamera_;
  std::weak_ptr<plat::RectTransform> debugTouchGuardRect_;
  std::weak_ptr<plat::RectTransform> bootOverlay_;
  std::weak_ptr<plat::CanvasGroup> splashCanvasGroup_;
  std::unordered_map<std::int64_t, LayerData> layerDataMap_;
  std::unique_ptr<plat::CancellationTokenSource> splashFade_;
};

}  // namespace kiv
