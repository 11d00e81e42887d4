#pragma once
// UIInputField: three layout variants of one text input (without a button, with a button
// on the left, with one on the right) and a paste button. InputField is the first variant
// whose own object is switched on (the right-button one when neither of the others is).

#include <functional>
#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/input/InputFieldValidator.h"
#include "platform/engine/Component.h"
#include "platform/ui/control/InputField.h"

namespace nerolu {

class UIInputField : public plat::Cloneable<UIInputField> {
 public:
  UIInputField() = default;
  UIInputField(const UIInputField& other);

  kiv::ComponentLink<plat::InputField> noBtnInputField;
  kiv::ComponentLink<plat::InputField> leftBtnInputField;
  kiv::ComponentLink<plat::InputField> rightBtnInputField;
  kiv::ComponentLink<InputFieldValidator> inputFieldValidator;
  std::function<void()> OnClickLeftButtonAction;
  std::function<void()> OnClickRightButtonAction;

  /// The active input, found once and remembered.
  [[nodiscard]] std::shared_ptr<plat::InputField> InputField();
  [[nodiscard]] std::shared_ptr<InputFieldValidator> Validator() const { return inputFieldValidator.Get(*this); }
  void OnClickLeftBtn();
  void OnClickRightBtn();
  /// Replaces the active input's text with the clipboard's (empty clipboard: empty text).
  void OnClickPasteBtn();

 private:
  std::weak_ptr<plat::InputField> inputField_;
};

}  // namespace nerolu
