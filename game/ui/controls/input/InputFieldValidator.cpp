/*
 * Marks an input as invalid through its background colour and a message bubble. Both checks start
 * from Reset, so nothing of an earlier error remains, and on failure they go through Error before
 * setting the message. Linked parts are looked up at each use, and a missing one is skipped.
 */
#include "game/ui/controls/input/InputFieldValidator.h"

#include "framework/core/color/ColorUtility.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

InputFieldValidator::InputFieldValidator(const InputFieldValidator& other)
    : Cloneable(other),
      bgImage(kiv::ComponentLink<plat::Graphic>::CopyFor(other.bgImage, other)),
      inputField(kiv::ComponentLink<plat::InputField>::CopyFor(other.inputField, other)),
      errorSpeechBubble(kiv::ComponentLink<UIErrorSpeechBubble>::CopyFor(other.errorSpeechBubble, other)) {}

plat::Color InputFieldValidator::GetColor(std::string_view colorCode) {
  glm::vec4 color;
  if (kiv::ColorUtility::TryParseHtmlString(colorCode, color)) return color;
  return plat::Color{1, 1, 1, 1};
}

void InputFieldValidator::Reset() {
  if (const auto bg = bgImage.Get(*this)) bg->set_color(NormalBgColor);
  if (const auto bubble = errorSpeechBubble.Get(*this)) bubble->gameObject().SetActive(false);
}

void InputFieldValidator::Error(bool isColorOnly) {
  if (const auto bg = bgImage.Get(*this)) bg->set_color(ErrorBgColor);
  // Colour only leaves the bubble as it is; it does not hide one already shown.
  if (isColorOnly) return;
  if (const auto bubble = errorSpeechBubble.Get(*this)) bubble->gameObject().SetActive(true);
}

bool InputFieldValidator::CheckFlag(bool flag, const std::string& message) {
  Reset();
  if (flag) return true;
  Error(false);
  // Error has to switch the bubble on first, because SetMessage shows the close object only while
  // the bubble is active.
  if (const auto bubble = errorSpeechBubble.Get(*this)) bubble->SetMessage(message);
  return false;
}

bool InputFieldValidator::CheckEmpty() {
  Reset();
  const auto field = inputField.Get(*this);
  // A missing field counts as empty.
  if (field && !field->text16().empty()) return true;
  Error(false);
  if (const auto bubble = errorSpeechBubble.Get(*this)) bubble->SetMessage(NoValueMessage);
  return false;
}

}  // namespace nerolu
