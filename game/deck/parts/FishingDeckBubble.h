#pragma once
// FishingDeckBubble: the go-to-store bubble of a land without a tackle. With a button, the
// bubble finds the nearest canvas at or above it when it starts, gives that canvas the
// first camera that sees its layer when it has none, and keeps the canvas one sorting
// order above the bubble image after every frame, so the button stays above the bubble
// when the cell is raised. A click changes directly to the "Shop" page.

#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "platform/engine/Component.h"
#include "platform/engine/Renderer.h"
#include "platform/ui/canvas/Canvas.h"

namespace nerolu {

class UIButton;

class FishingDeckBubble : public plat::Cloneable<FishingDeckBubble> {
 public:
  /// The page a click opens.
  static constexpr const char* StorePageName = "Shop";

  FishingDeckBubble() = default;
  FishingDeckBubble(const FishingDeckBubble& other);

  kiv::ComponentLink<plat::SpriteRenderer> bubbleImage;
  /// May be absent.
  kiv::ComponentLink<UIButton> goToStoreButton;

  [[nodiscard]] std::shared_ptr<plat::SpriteRenderer> BubbleImage() const { return bubbleImage.Get(*this); }
  /// The button's canvas found at start (null without a button or canvas).
  [[nodiscard]] std::shared_ptr<plat::Canvas> GoToStoreCanvas() const { return _goToStoreCanvas.lock(); }

  /// A canvas without a camera takes the first camera, in the engine's order, whose
  /// culling mask holds the canvas object's layer; none found leaves it unset.
  void SetupCanvasEventCamera();
  void OnClickGoToStore();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  std::weak_ptr<plat::Canvas> _goToStoreCanvas;
};

}  // namespace nerolu
