#pragma once
// RaycastResult: one UI graphic under a pointer, as the event system's raycast lists it.

#include <glm/glm.hpp>
#include <memory>

namespace plat {

class Camera;
class GameObject;
class Graphic;

struct RaycastResult {
  /// The object hit (the graphic's object).
  std::weak_ptr<GameObject> gameObject;
  std::weak_ptr<Graphic> graphic;
  /// The camera the canvas is seen through; empty for screen-overlay canvases.
  std::weak_ptr<Camera> eventCamera;
  /// Distance from the camera to the hit point (0 without a camera).
  float distance = 0.0f;
  /// The pointer's screen position.
  glm::vec2 screenPosition{0.0f};
  /// The hit point on the graphic's plane.
  glm::vec3 worldPosition{0.0f};
  /// Drawing order of the graphic's canvas: its sorting layer (by id) and order.
  int sortingLayer = 0;
  int sortingOrder = 0;
  /// Drawing order of the graphic within its canvas (later draws on top).
  int depth = 0;
};

}  // namespace plat
