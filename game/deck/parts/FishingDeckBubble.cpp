/*
 * Wires the bubble's button at start and then keeps its canvas drawn just above the bubble image.
 * Start finds the canvas that the camera setup and LateUpdate both depend on; without one, both do
 * nothing, while the click still works.
 */
#include "game/deck/parts/FishingDeckBubble.h"

#include "framework/page/facade/KivPage.h"
#include "game/ui/controls/button/UIButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/render/Camera.h"

namespace nerolu {

// The canvas reference isn't copied, so a copy has none until its own Start finds it.
FishingDeckBubble::FishingDeckBubble(const FishingDeckBubble& other)
    : Cloneable(other),
      bubbleImage(kiv::ComponentLink<plat::SpriteRenderer>::CopyFor(other.bubbleImage, other)),
      goToStoreButton(kiv::ComponentLink<UIButton>::CopyFor(other.goToStoreButton, other)) {}

void FishingDeckBubble::Start() {
  const auto button = goToStoreButton.Get(*this);
  if (!button) return;
  for (plat::Transform* at = &button->transform(); at != nullptr; at = at->parent()) {
    if (auto canvas = at->gameObject().GetComponent<plat::Canvas>()) {
      _goToStoreCanvas = canvas;
      break;
    }
  }
  if (const auto click = button->button.Get(*button)) {
    // The listener holds a weak reference, so the button doesn't keep the bubble alive.
    const std::weak_ptr<FishingDeckBubble> weak = std::static_pointer_cast<FishingDeckBubble>(SharedSelf());
    click->onClick().AddListener([weak] {
      if (const auto self = weak.lock()) self->OnClickGoToStore();
    });
  }
  SetupCanvasEventCamera();
}

void FishingDeckBubble::SetupCanvasEventCamera() {
  const auto canvas = _goToStoreCanvas.lock();
  if (!canvas || canvas->worldCamera()) return;
  const int layer = canvas->gameObject().layer();
  for (const auto& camera : plat::Camera::allCameras()) {
    // Layer 5 tests bit value 32: a mask of 33 matches, a mask of 1 doesn't.
    if ((camera->cullingMask() & (1 << layer)) != 0) {
      canvas->set_worldCamera(camera);
      return;
    }
  }
}

void FishingDeckBubble::LateUpdate() {
  const auto canvas = _goToStoreCanvas.lock();
  const auto image = bubbleImage.Get(*this);
  if (!canvas || !image) return;
  canvas->set_sortingLayerID(image->sortingLayerID());
  canvas->set_sortingOrder(image->sortingOrder + 1);
}

void FishingDeckBubble::OnClickGoToStore() {
  kiv::KivPage::ChangePageName(StorePageName, nullptr, true, false, false, "Color");
}

}  // namespace nerolu
