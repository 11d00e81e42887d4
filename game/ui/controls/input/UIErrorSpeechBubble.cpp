/*
 * Fills and dismisses the error bubble of an input. The close object has its own on/off state, so
 * the bubble must be shown before SetMessage for a tap outside to be caught.
 */
#include "game/ui/controls/input/UIErrorSpeechBubble.h"

#include "platform/engine/GameObject.h"

namespace nerolu {

UIErrorSpeechBubble::UIErrorSpeechBubble(const UIErrorSpeechBubble& other)
    : Cloneable(other),
      myCanvas(kiv::ComponentLink<plat::Canvas>::CopyFor(other.myCanvas, other)),
      inputFieldBg(kiv::ComponentLink<plat::Graphic>::CopyFor(other.inputFieldBg, other)),
      closeButton(kiv::ComponentLink<plat::Transform>::CopyFor(other.closeButton, other)),
      messageText(kiv::ComponentLink<UIText>::CopyFor(other.messageText, other)),
      sortingLayerName(other.sortingLayerName) {}

void UIErrorSpeechBubble::Awake() {
  ViewBase::Awake();
  if (const auto canvas = myCanvas.Get(*this)) canvas->set_sortingLayerName(sortingLayerName);
}

void UIErrorSpeechBubble::SetMessage(const std::string& message) {
  if (const auto text = messageText.Get(*this)) text->SetText(message);
  // Also false while a parent is switched off; the text is then set, but the close object keeps
  // its state.
  if (gameObject().activeInHierarchy()) {
    if (const auto close = closeButton.Get(*this)) close->gameObject().SetActive(true);
  }
}

void UIErrorSpeechBubble::OnClickOut() {
  if (const auto close = closeButton.Get(*this)) close->gameObject().SetActive(false);
  // The same white as the validator's NormalBgColor, so dismissing the bubble also clears the
  // error colour.
  if (const auto bg = inputFieldBg.Get(*this)) bg->set_color({1, 1, 1, 1});
  gameObject().SetActive(false);
}

}  // namespace nerolu
