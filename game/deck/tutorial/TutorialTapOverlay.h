#pragma once
// TutorialTapOverlay: the overlay of the tutorial's hit: a square hole over the element to
// tap (the cell's tap gauge) and a finger that keeps pressing down on it (swing from the
// rest angle to 0, hold, lift, pause; on the unscaled clock). One instance, reached
// through Instance(); a second object removes itself.

#include <memory>

#include <glm/vec2.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace plat {
class Camera;
class Canvas;
}

namespace nerolu {

class TutorialTapOverlay : public plat::Cloneable<TutorialTapOverlay> {
 public:
  TutorialTapOverlay() = default;
  TutorialTapOverlay(const TutorialTapOverlay& other);

  kiv::ComponentLink<plat::Canvas> overlayCanvas;
  kiv::ComponentLink<plat::Transform> contentRoot;
  kiv::ComponentLink<plat::RectTransform> holeRectTransform;
  kiv::ComponentLink<plat::RectTransform> fingerRectTransform;
  float holePadding = 1.3f;
  float fingerRestAngle = 25.0f;
  float fingerSwingDuration = 0.35f;
  float fingerHoldDuration = 0.1f;
  float fingerReturnDuration = 0.25f;
  float fingerPauseDuration = 0.5f;
  glm::vec2 fingerOffset{0.0f};

  [[nodiscard]] static std::shared_ptr<TutorialTapOverlay> Instance();

  void Show(const std::shared_ptr<plat::RectTransform>& tapTarget);
  void Hide();
  void FitHoleTo(const plat::RectTransform& tapTarget);
  void UpdateFingerPosition();
  /// The finger's angle in degrees `elapsed` seconds into its cycle.
  [[nodiscard]] float SampleFingerAngle(double elapsed) const;
  /// The camera that draws `srcCanvas` for an object on layer `targetLayer`, or null for
  /// no canvas or a screen-space overlay canvas.
  [[nodiscard]] static std::shared_ptr<plat::Camera> ResolveSourceCamera(const plat::Canvas* srcCanvas,
                                                                        int targetLayer);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  double fingerAnimStartTime_ = 0;
};

}  // namespace nerolu
