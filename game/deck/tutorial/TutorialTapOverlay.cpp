/*
 * Places a square hole and a finger over a UI element and swings the finger in a loop until
 * hidden. Show converts the target's corners into the overlay canvas's space, sizes the hole,
 * hangs the finger on it and restarts the animation clock, and Update then turns the finger each
 * frame while the content is active. The first instance to wake binds itself to a static slot that
 * Instance reads.
 */
#include "game/deck/tutorial/TutorialTapOverlay.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "framework/core/facade/FacadeSlot.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/layout/RectGeometry.h"
#include "platform/ui/render/Camera.h"

namespace nerolu {

namespace {

// The overlay that woke first while none lived (held weakly: the scene owns it).
kiv::FacadeSlot<TutorialTapOverlay> g_tutorialTapOverlay{"TutorialTapOverlay"};

// Eases in and out between 0 and 1 with zero slope at both ends: 0.25 gives 0.1875 - 0.03125 =
// 0.15625, and 0.5 gives 0.5.
float OverlaySmoothstep(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return 3 * x * x - 2 * x * x * x;
}

// The nearest canvas above the object (itself included).
const plat::Canvas* OverlayCanvasAbove(const plat::Transform& t) {
  for (const plat::Transform* p = &t; p; p = p->parent())
    if (const auto canvas = p->gameObject().GetComponent<plat::Canvas>()) return canvas.get();
  return nullptr;
}

}  // namespace

// The links are made anew for the copy through CopyFor instead of being copied plainly.
// fingerAnimStartTime_ is left at 0, as Show sets it before the finger is seen.
TutorialTapOverlay::TutorialTapOverlay(const TutorialTapOverlay& other)
    : Cloneable(other),
      overlayCanvas(kiv::ComponentLink<plat::Canvas>::CopyFor(other.overlayCanvas, other)),
      contentRoot(kiv::ComponentLink<plat::Transform>::CopyFor(other.contentRoot, other)),
      holeRectTransform(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.holeRectTransform, other)),
      fingerRectTransform(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.fingerRectTransform, other)),
      holePadding(other.holePadding),
      fingerRestAngle(other.fingerRestAngle),
      fingerSwingDuration(other.fingerSwingDuration),
      fingerHoldDuration(other.fingerHoldDuration),
      fingerReturnDuration(other.fingerReturnDuration),
      fingerPauseDuration(other.fingerPauseDuration),
      fingerOffset(other.fingerOffset) {}

std::shared_ptr<TutorialTapOverlay> TutorialTapOverlay::Instance() { return g_tutorialTapOverlay.Get(); }

void TutorialTapOverlay::Awake() {
  // Must come before Bind: a later object destroys its whole game object and returns, leaving the
  // slot with the first one.
  if (Instance()) {
    plat::Object::Destroy(gameObject().SharedSelf());
    return;
  }
  g_tutorialTapOverlay.Bind(std::static_pointer_cast<TutorialTapOverlay>(SharedSelf()), this);
  if (const auto content = contentRoot.Get(*this)) content->gameObject().SetActive(false);
}

void TutorialTapOverlay::OnDestroy() {
  g_tutorialTapOverlay.Unbind(this);
}

void TutorialTapOverlay::Show(const std::shared_ptr<plat::RectTransform>& tapTarget) {
  const auto content = contentRoot.Get(*this);
  // Checked before anything changes, so a missing part leaves the overlay as it was. The finger is
  // not required; without one the hole is shown alone.
  if (!tapTarget || !holeRectTransform.Get(*this) || !overlayCanvas.Get(*this) || !content) return;
  FitHoleTo(*tapTarget);
  // Needs the hole already fitted, because the finger is placed from the hole's anchoredPosition.
  UpdateFingerPosition();
  fingerAnimStartTime_ = plat::Time::unscaledTime();
  content->gameObject().SetActive(true);
}

void TutorialTapOverlay::Hide() {
  if (const auto content = contentRoot.Get(*this)) content->gameObject().SetActive(false);
}

// Prefers the canvas's own camera, then the first enabled camera whose culling mask has the
// target's layer bit (layer 5 tests 1 << 5 = 32), and finally the main camera.
std::shared_ptr<plat::Camera> TutorialTapOverlay::ResolveSourceCamera(const plat::Canvas* srcCanvas, int targetLayer) {
  if (!srcCanvas || srcCanvas->renderMode() == plat::RenderMode::ScreenSpaceOverlay) return nullptr;
  if (auto camera = srcCanvas->worldCamera()) return camera;
  for (const auto& camera : plat::Camera::allCameras())
    if (camera && camera->enabled() && (camera->cullingMask() & (1 << targetLayer)) != 0) return camera;
  return plat::Camera::main();
}

// Takes the bounding box of the target's corners in canvas space and makes a square from its
// longer side. A box of 100 by 60 with a padding of 1.3 gives a hole 130 wide and high, centred on
// the box.
void TutorialTapOverlay::FitHoleTo(const plat::RectTransform& tapTarget) {
  const auto canvas = overlayCanvas.Get(*this);
  const auto hole = holeRectTransform.Get(*this);
  if (!canvas || !hole) return;
  const auto* canvasRect = dynamic_cast<const plat::RectTransform*>(&canvas->transform());
  if (!canvasRect) return;
  const auto targetCamera = ResolveSourceCamera(OverlayCanvasAbove(tapTarget), tapTarget.gameObject().layer());
  const auto overlayCamera =
      canvas->renderMode() == plat::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera();
  glm::vec2 lo(0.0f);
  glm::vec2 hi(0.0f);
  bool first = true;
  for (const glm::vec3& corner : plat::GetWorldCorners(tapTarget)) {
    const glm::vec2 screen = plat::WorldToScreenPoint(targetCamera.get(), corner);
    const auto local = plat::ScreenPointToLocalPointInRectangle(*canvasRect, screen, overlayCamera.get());
    // A corner that cannot be mapped is left out of the box. If none can be, lo and hi stay zero
    // and the hole gets no size.
    if (!local) continue;
    lo = first ? *local : glm::min(lo, *local);
    hi = first ? *local : glm::max(hi, *local);
    first = false;
  }
  // With both anchors on one point, sizeDelta is the hole's full size and not a margin added to
  // its parent's.
  hole->anchorMin = hole->anchorMax = hole->pivot = glm::vec2(0.5f);
  hole->anchoredPosition = (lo + hi) * 0.5f;
  const float side = std::max(hi.x - lo.x, hi.y - lo.y) * holePadding;
  hole->sizeDelta = glm::vec2(side, side);
}

void TutorialTapOverlay::UpdateFingerPosition() {
  const auto finger = fingerRectTransform.Get(*this);
  const auto hole = holeRectTransform.Get(*this);
  if (!finger || !hole) return;
  finger->anchorMin = finger->anchorMax = glm::vec2(0.5f);
  // Lowers the finger by its own height: a hole at y 100 and a finger 80 high give y 20 before
  // fingerOffset.
  finger->anchoredPosition = hole->anchoredPosition + fingerOffset - glm::vec2(0.0f, finger->sizeDelta.y);
  finger->set_localScale(glm::vec3(1.0f));
}

float TutorialTapOverlay::SampleFingerAngle(double elapsed) const {
  // The small lower bounds keep the divisions below from dividing by zero. Hold is never a
  // divisor, so it may be 0.
  const double swing = std::max(fingerSwingDuration, 0.0001f);
  const double hold = std::max(fingerHoldDuration, 0.0f);
  const double back = std::max(fingerReturnDuration, 0.0001f);
  const double pause = std::max(fingerPauseDuration, 0.0001f);
  const double cycle = swing + hold + back + pause;
  // Wraps the time into one cycle. The default durations add up to 1.2 s, so 1.775 s becomes 0.575
  // s, which is 0.125 s into the 0.25 s return: halfway, at 12.5 of 25 degrees.
  const double t = std::clamp(elapsed - cycle * std::floor(elapsed / cycle), 0.0, cycle);
  const float rest = fingerRestAngle;
  if (t < swing) return rest + (0.0f - rest) * OverlaySmoothstep(static_cast<float>(t / swing));
  if (t - swing < hold) return 0.0f;
  const double r = t - swing - hold;
  if (r < back) return rest * OverlaySmoothstep(static_cast<float>(r / back));
  return rest;
}

void TutorialTapOverlay::Update() {
  const auto content = contentRoot.Get(*this);
  const auto finger = fingerRectTransform.Get(*this);
  if (!content || !content->gameObject().activeInHierarchy() || !finger) return;
  const float angle = SampleFingerAngle(plat::Time::unscaledTime() - fingerAnimStartTime_);
  finger->set_localRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
}

}  // namespace nerolu
