#pragma once
// Canvas: the root of a UI tree and its place in the drawing order.
//
// A root canvas in a screen mode drives its own rectangle: in ScreenSpaceOverlay it
// covers the screen in pixels (lower-left corner at the world origin, one world unit a
// pixel); in ScreenSpaceCamera with a camera it faces that camera at `planeDistance`,
// scaled to fill the camera's view; without a camera it behaves as an overlay. It does
// so when it is enabled, when its mode, camera or distance change, and at every late
// update. WorldSpace canvases, and canvases under another canvas, are placed by their
// transform alone.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace plat {

class Camera;

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Cloneable<Canvas> {
 public:
  Canvas() = default;
  Canvas(const Canvas& other) = default;

  [[nodiscard]] RenderMode renderMode() const noexcept { return renderMode_; }
  void set_renderMode(RenderMode mode);

  /// The camera that renders the canvas in ScreenSpaceCamera and WorldSpace modes; null
  /// when unset or destroyed.
  [[nodiscard]] std::shared_ptr<Camera> worldCamera() const { return worldCamera_.lock(); }
  void set_worldCamera(const std::shared_ptr<Camera>& camera);

  /// Distance from the camera in ScreenSpaceCamera mode (100 by default).
  [[nodiscard]] float planeDistance() const noexcept { return planeDistance_; }
  void set_planeDistance(float distance);

  /// Order within the sorting layer; higher draws later (on top).
  [[nodiscard]] int sortingOrder() const noexcept { return sortingOrder_; }
  void set_sortingOrder(int order) noexcept { sortingOrder_ = order; }
  /// Whether a nested canvas sorts by its own layer and order instead of its parent's.
  [[nodiscard]] bool overrideSorting() const noexcept { return overrideSorting_; }
  void set_overrideSorting(bool value) noexcept { overrideSorting_ = value; }
  /// The sorting layer by id (0 is "Default"; see SortingLayer).
  [[nodiscard]] int sortingLayerID() const noexcept { return sortingLayerID_; }
  void set_sortingLayerID(int id) noexcept { sortingLayerID_ = id; }
  /// The sorting layer by name; an unknown name selects "Default".
  [[nodiscard]] std::string sortingLayerName() const;
  void set_sortingLayerName(const std::string& name);

  /// True when no enabled canvas is above this one.
  [[nodiscard]] bool isRootCanvas() const;
  /// The topmost enabled canvas of this canvas's chain (itself when it is a root).
  [[nodiscard]] Canvas* rootCanvas() const;
  /// The canvas whose layer and order this one draws with: itself when it is a root or
  /// overrides sorting, else that of the canvas above.
  [[nodiscard]] Canvas* sortingCanvas() const;

  /// The camera that pointer events on this canvas are seen through: null for overlay
  /// (and ScreenSpaceCamera without a camera); the canvas's camera, or else the main
  /// camera, in WorldSpace.
  [[nodiscard]] std::shared_ptr<Camera> eventCamera() const;

  /// The nearest enabled canvas on `object` or above it, or null.
  [[nodiscard]] static Canvas* FindCanvasAbove(const GameObject& object);
  /// Places every enabled root canvas in a screen mode now (after a screen or camera change).
  static void ForceUpdateCanvases();
  /// Places this canvas's rectangle now, as its mode says (see above).
  void UpdatePlacement();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  std::weak_ptr<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  int sortingLayerID_ = 0;
};

}  // namespace plat
