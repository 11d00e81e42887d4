#pragma once
// UIErrorSpeechBubble: the error bubble of an input field. When it wakes it puts its own
// canvas on `sortingLayerName`, so that it draws above neighbouring parts; a tap outside
// (OnClickOut) hides it and whitens the field's background.

#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphic/Graphic.h"

namespace nerolu {

class UIErrorSpeechBubble : public plat::Cloneable<UIErrorSpeechBubble, kiv::ViewBase> {
 public:
  UIErrorSpeechBubble() = default;
  UIErrorSpeechBubble(const UIErrorSpeechBubble& other);

  kiv::ComponentLink<plat::Canvas> myCanvas;
  kiv::ComponentLink<plat::Graphic> inputFieldBg;
  /// Catches a tap outside the bubble.
  kiv::ComponentLink<plat::Transform> closeButton;
  kiv::ComponentLink<UIText> messageText;
  std::string sortingLayerName;

  /// Sets the message; shows the close object while the bubble is active.
  void SetMessage(const std::string& message);
  /// Hides the close object and the bubble; the field's background turns white.
  void OnClickOut();

 protected:
  void Awake() override;
};

}  // namespace nerolu
