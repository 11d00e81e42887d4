/*
 * Gives three layout variants one common input, so that the paste button works on whichever is in
 * use.
 */
#include "game/ui/controls/input/UIInputField.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/device/Clipboard.h"

namespace nerolu {

// The click actions and the remembered field are not copied: a copy starts without actions and
// looks up its own field.
UIInputField::UIInputField(const UIInputField& other)
    : Cloneable(other),
      noBtnInputField(kiv::ComponentLink<plat::InputField>::CopyFor(other.noBtnInputField, other)),
      leftBtnInputField(kiv::ComponentLink<plat::InputField>::CopyFor(other.leftBtnInputField, other)),
      rightBtnInputField(kiv::ComponentLink<plat::InputField>::CopyFor(other.rightBtnInputField, other)),
      inputFieldValidator(kiv::ComponentLink<InputFieldValidator>::CopyFor(other.inputFieldValidator, other)) {}

std::shared_ptr<plat::InputField> UIInputField::InputField() {
  // The first answer holds while that field lives, even if another variant is switched on later.
  if (auto remembered = inputField_.lock()) return remembered;
  std::shared_ptr<plat::InputField> found;
  for (const auto* link : {&noBtnInputField, &leftBtnInputField}) {
    const auto field = link->Get(*this);
    // Tests the object's own switch, so the choice also works while a parent is hidden.
    if (field && field->gameObject().activeSelf()) {
      found = field;
      break;
    }
  }
  if (!found) found = rightBtnInputField.Get(*this);
  inputField_ = found;
  return found;
}

void UIInputField::OnClickLeftBtn() {
  // Calling an empty std::function would throw, so a click without an action does nothing.
  if (OnClickLeftButtonAction) OnClickLeftButtonAction();
}

void UIInputField::OnClickRightBtn() {
  if (OnClickRightButtonAction) OnClickRightButtonAction();
}

void UIInputField::OnClickPasteBtn() {
  if (const auto field = InputField()) field->set_text(plat::Clipboard::text());
}

}  // namespace nerolu
